// The burning patch a flame destroyer's fireball leaves where it lands: once
// started it burns what stands within `range` of the point above it, on every
// layer, at once and then every `lifeTime / releaseDamageCount` seconds, each
// tick dealing `damage` with the status effect, for `lifeTime` seconds:
// `releaseDamageCount` ticks in all. Taken back to the pool, it stops. The
// sand power's heavy sand is one too.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "game/entities/StatusEffectData.h"

class Entity;

class FlameDestroyerExplosion : public eng::Behaviour {
    ENG_TYPE(FlameDestroyerExplosion, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    float range = 0;
    // Damage fraction of each tick.
    float damage = 0;
    // Each tick burns every victim (true) or the first one found (false).
    bool isAoe = false;
    // Victims of the tick in progress.
    std::vector<eng::Ref<Entity>> triggerEntities;
    float lifeTime = 1;
    int32_t releaseDamageCount = 1;
    eng::Ref<eng::ParticleSystem> explosionEffect;
    eng::Ref<StatusEffectData> statusEffect;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("explosionEffect", explosionEffect);
    }

    void SetFireColumnInfo(Entity* caster, float range, float damage, bool isAoe, float lifeTime,
                           int32_t releaseDamageCount, StatusEffectData* statusEffect);
    // The patch's flames and its first tick now, the others after.
    void StartReleaseDame();
    void ReleaseDamage();
    // The end of the burn, after `lifeTime`.
    virtual void KillFireColumn();

    void OnDisable() override;

private:
    int32_t ticksDone = 0;
};
