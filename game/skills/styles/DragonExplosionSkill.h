// Dragon Breath's explosion: fire gathers in both hands, an orb leaves from
// above the caster's head at the release and homes onto the target for
// 0.5 s; where it lands everyone within 4 is stunned for a second (the flat
// damage only), and a second later the same ground blows up, hitting each
// fighter once. The landing and the blast run on after the cast's end; a
// cancel before the landing stops the orb. Its cast should last at least
// until the landing (releaseDamageTime + 0.5), so that one orb flies at a time.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/StatusEffectData.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class DragonExplosionSkill : public DamageSkill {
    ENG_TYPE(DragonExplosionSkill, DamageSkill)
public:
    // On both hands for the length of the cast.
    eng::Ref<eng::GameObject> handEffect;
    // The orb.
    eng::Ref<eng::GameObject> holdEffect;
    eng::Ref<eng::GameObject> explodeEffect;
    // Stands where the orb landed until the blast.
    eng::Ref<eng::GameObject> tornadoEffect;
    // Seconds the blast effect stays.
    float explodeLifeTime = 1.5f;
    // Optional; put on every fighter stunned or blasted.
    eng::Ref<StatusEffectData> statusEffect;
    SoundManager::Clip explodeAudio;
    // The orb's flight and the orb of the cast under way.
    eng::TweenHandle moveTween;
    eng::SpawnHandle newHoldEffect;
    // This cast's orb has landed.
    bool exploded = false;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("handEffect", handEffect);
        v("holdEffect", holdEffect);
        v("explodeEffect", explodeEffect);
        v("tornadoEffect", tornadoEffect);
        v("explodeLifeTime", explodeLifeTime);
        v("statusEffect", statusEffect);
        v("explodeAudio", explodeAudio);
    }

    void OnCastingStarted() override;
    // Launches the orb at the target (without one, at the aim point ahead).
    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;
    // The orb's landing at `point`: once per cast.
    void OnExplode(const glm::vec3& point);

private:
    // Where the orb heads now: the living target, else the last point aimed at.
    glm::vec3 AimPoint();
    void Stun(const glm::vec3& point);
    void Blast(const glm::vec3& point);
    // Each collider within the blast radius whose fighter the caster may
    // attack; colliders tagged "Monster" are spared.
    template <class F>
    void ForEachVictim(const glm::vec3& point, F&& hit);

    glm::vec3 aim{0};
};
