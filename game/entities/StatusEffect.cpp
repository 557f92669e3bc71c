/*
 * Gives a status effect its end time and its bonus values. The end is fixed once, at construction,
 * as the current frame time plus the definition's length. The bonuses are read from the shared
 * definition at every call, through one null-tolerant helper.
 */
#include "game/entities/StatusEffect.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {
// Reads one member of the definition through a member pointer. An effect without a definition
// yields zero, so sums over effects need no check of their own.
template <class T, class F>
T Field(const eng::Ref<StatusEffectData>& data, F field) {
    const StatusEffectData* d = data.Get();
    return d ? d->*field : T{};
}
}  // namespace

StatusEffect::StatusEffect(StatusEffectData* data, eng::SpawnHandle particle, uint64_t serial)
    : effectTimeEnd(eng::Time::time() + (data ? data->lifeTime : 0.0f)),
      data(data),
      effectParticle(particle),
      serial(serial) {}

int32_t StatusEffect::healthMaxBonus() const {
    return Field<int32_t>(data, &StatusEffectData::healthMaxBonus);
}
int32_t StatusEffect::manaMaxBonus() const {
    return Field<int32_t>(data, &StatusEffectData::manaMaxBonus);
}
float StatusEffect::damageBonus() const {
    return Field<float>(data, &StatusEffectData::damageBonus);
}
float StatusEffect::defenseBonus() const {
    return Field<float>(data, &StatusEffectData::defenseBonus);
}
float StatusEffect::speedBonus() const {
    return Field<float>(data, &StatusEffectData::speedBonus);
}
float StatusEffect::healthPercentPerSecondBonus() const {
    return Field<float>(data, &StatusEffectData::healthPercentPerSecondBonus);
}
float StatusEffect::manaPercentPerSecondBonus() const {
    return Field<float>(data, &StatusEffectData::manaPercentPerSecondBonus);
}

float StatusEffect::RemainingTime() const {
    return static_cast<float>(std::max(effectTimeEnd - eng::Time::time(), 0.0));
}
