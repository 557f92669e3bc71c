// The heavy sand the sand power drops where its caster stands: it hurts what
// is within `range` of the point above it, on every layer, at once and then
// every `lifeTime / releaseDamageCount` seconds, `releaseDamageCount` ticks in
// all (a tick that would fall due with its end is one too many and does not
// land), and goes back to the pool after `lifeTime`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "game/services/SoundManager.h"

class Entity;

class HeavySandExplode : public eng::Behaviour {
    ENG_TYPE(HeavySandExplode, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    float range = 0;
    // Damage fraction of each tick.
    float damage = 0;
    // Each tick hits every victim (true) or the first one found (false).
    bool isAoe = false;
    std::vector<eng::Ref<Entity>> triggerEntities;
    float lifeTime = 1;
    int32_t releaseDamageCount = 1;
    eng::Ref<eng::ParticleSystem> explosionEffect;
    SoundManager::Clip impactAudio;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("explosionEffect", explosionEffect);
    }

    void HeavySandExplodeInfo(Entity* caster, float range, float damage, bool isAoe, float lifeTime,
                              int32_t releaseDamageCount, SoundManager::Clip impactAudio);
    void StartReleaseDame();
    void ReleaseDamage();
    void KillHeavySandExplode();
    void OnDisable() override;

private:
    int32_t ticksDone = 0;
};
