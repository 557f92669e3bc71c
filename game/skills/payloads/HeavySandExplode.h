// The heavy sand the sand power drops where its caster stands: a burning
// patch without a status effect (FlameDestroyerExplosion) that hurts what is
// within `range` of the point above it, on every layer, at once and then
// every `lifeTime / releaseDamageCount` seconds, `releaseDamageCount` ticks in
// all (a tick that would fall due with its end is one too many and does not
// land), with its sound at the start, and goes back to the pool at its end.
#pragma once

#include <cstdint>

#include "game/services/SoundManager.h"
#include "game/skills/payloads/FlameDestroyerExplosion.h"

class HeavySandExplode : public FlameDestroyerExplosion {
    ENG_TYPE(HeavySandExplode, FlameDestroyerExplosion)
public:
    SoundManager::Clip impactAudio;

    template <class V>
    void Visit(V& v) {
        FlameDestroyerExplosion::Visit(v);
    }

    void HeavySandExplodeInfo(Entity* caster, float range, float damage, bool isAoe, float lifeTime,
                              int32_t releaseDamageCount, SoundManager::Clip impactAudio);
    void StartReleaseDame();
    void KillHeavySandExplode();
    void KillFireColumn() override;
};
