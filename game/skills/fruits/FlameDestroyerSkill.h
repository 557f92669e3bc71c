// The flame power's great fireball: raised above the caster while its casting
// pose holds for `holdTime` seconds, then hurled at the target (or the cast
// range ahead), where it burns the ground around it in ticks of the skill's
// whole damage with the burn. A cancelled cast takes the fireball back, so
// nothing burns. The dark power's bomb is this skill with more at its start.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/StatusEffectData.h"
#include "game/skills/DamageSkill.h"
#include "game/skills/payloads/FlamdeDestroyerFireball.h"

class FlameDestroyerSkill : public DamageSkill {
    ENG_TYPE(FlameDestroyerSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> flamdeDestroyerFireball;
    // The fireball of the cast in progress, and its raise or flight.
    eng::Ref<FlamdeDestroyerFireball> tempFireball;
    eng::TweenHandle fireballTween;
    float speed = 10;
    // Seconds the patch burns, and the fireball lingers after landing.
    float explodeDuration = 2;
    bool isAoe = true;
    // Burn ticks over explodeDuration; at least 1.
    int32_t releaseDamageCount = 4;
    // Whole seconds the casting pose holds.
    int32_t holdTime = 1;
    float fireBallHeight = 3;
    float explodeRange = 3;
    eng::Ref<StatusEffectData> burnData;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("flamdeDestroyerFireball", flamdeDestroyerFireball);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("releaseDamageCount", releaseDamageCount);
        v("holdTime", holdTime);
        v("fireBallHeight", fireBallHeight);
        v("explodeRange", explodeRange);
        v("burnData", burnData);
    }
    static void Operations(eng::OpTable<FlameDestroyerSkill>& ops) {
        ops("turnAnimOn", &FlameDestroyerSkill::turnAnimOn);
    }
    // A tick count below 1 is logged, naming the resource and the field; such
    // a skill hurls nothing.
    void OnFieldsRead();

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
    // The caster's pose moves again.
    void turnAnimOn();

private:
    void Hurl(FlamdeDestroyerFireball& ball, const glm::vec3& raise, float flightSeconds);
};
