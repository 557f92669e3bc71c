// The rumble power's thunder bomb: a fireball gathers above the caster's
// target while the caster's pose holds for `holdTime` seconds, then is driven
// into the target, following it as it moves, and bursts where it hits into a
// blast that ticks `releaseDamageCount` times over `explodeDuration`. Without
// a target only the cast sound. A tick count below 1 is refused when the
// skill loads.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/GameEnums.h"
#include "game/skills/DamageSkill.h"

class ThunderBombSkill : public DamageSkill {
    ENG_TYPE(ThunderBombSkill, DamageSkill)
public:
    // A FlamdeDestroyerFireball with its explosion.
    eng::Ref<eng::GameObject> flamdeDestroyerFireball;
    // On each hand for the cast.
    eng::Ref<eng::GameObject> onHandEffect;
    float speed = 10;
    float explodeDuration = 2;
    bool isAoe = true;
    int32_t releaseDamageCount = 4;
    // Whole seconds the fireball hangs, and the pose holds.
    int32_t holdTime = 1;
    float fireBallHeight = 4;
    float explodeRange = 3;
    // The fireball of the last cast has hit.
    bool impacted = false;
    // The last cast's flight.
    eng::TweenHandle moveBallTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("flamdeDestroyerFireball", flamdeDestroyerFireball);
        v("onHandEffect", onHandEffect);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("releaseDamageCount", releaseDamageCount);
        v("holdTime", holdTime);
        v("fireBallHeight", fireBallHeight);
        v("explodeRange", explodeRange);
    }
    static void Operations(eng::OpTable<ThunderBombSkill>& ops) {
        ops("turnAnimOn", &ThunderBombSkill::turnAnimOn);
    }
    void OnFieldsRead();

    void StartReleaseDamage() override;
    void OnDestroy() override;
    // The caster's pose moves again.
    void turnAnimOn();

private:
    void HandEffect(const Entity& owner, EquipmentPosition hand);
    // A pose held by this skill when it goes is let go with it.
    bool poseHeld = false;
};
