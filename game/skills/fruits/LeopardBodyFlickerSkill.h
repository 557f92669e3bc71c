// The Leopard fruit's body flicker: at the release the caster flickers to
// 1.5 units behind its target, facing it, and lands a run of light punches
// (one per releaseHitTime entry, alternating hands from the right, sharing
// half the damage, each stunning) and then a main punch with the other half.
// The punches come on calls of their own that a cancel does not stop.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/GameEnums.h"
#include "game/skills/DamageSkill.h"

class LeopardBodyFlickerSkill : public DamageSkill {
    ENG_TYPE(LeopardBodyFlickerSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> castEffectTemplate;
    eng::Ref<eng::GameObject> hitEffectTemplate;
    eng::Ref<eng::GameObject> mainHitEffectTemplate;
    // Seconds after the release at which each light punch lands.
    std::vector<float> releaseHitTime;
    // Seconds after the release of the main punch.
    float mainHitTime = 1;
    SoundManager::Clip mainHitAudio;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("castEffectTemplate", castEffectTemplate);
        v("hitEffectTemplate", hitEffectTemplate);
        v("mainHitEffectTemplate", mainHitEffectTemplate);
        v("releaseHitTime", releaseHitTime);
        v("mainHitTime", mainHitTime);
        v("mainHitAudio", mainHitAudio);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // A light punch from the right hand (true) or the left.
    void SendHit(bool whatIsHand, float damage);
    void SendMainHit();

private:
    // A light punch plays its sound softly first.
    void Punch(eng::GameObject* effect, EquipmentPosition hand, float damage, bool light);
    void PlayAt(const SoundManager::Clip& clip, float volume) const;
};
