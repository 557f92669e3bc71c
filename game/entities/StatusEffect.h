// One status effect on a fighter: its definition, its end on the frame clock
// and the particle spawned for it.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/pool/SpawnHandle.h"
#include "game/entities/StatusEffectData.h"

struct StatusEffect {
    double effectTimeEnd = 0;
    eng::Ref<StatusEffectData> data;
    eng::SpawnHandle effectParticle;
    // Tells two applications of the same definition apart.
    uint64_t serial = 0;

    StatusEffect(StatusEffectData* data, eng::SpawnHandle particle, uint64_t serial);

    int32_t healthMaxBonus() const;
    int32_t manaMaxBonus() const;
    float damageBonus() const;
    float defenseBonus() const;
    float speedBonus() const;
    float healthPercentPerSecondBonus() const;
    float manaPercentPerSecondBonus() const;
    // Seconds to the end, 0 once it has come.
    float RemainingTime() const;

    bool operator==(const StatusEffect& other) const { return serial == other.serial; }
};
