/*
 * Derives the health bar's maximum and recovery from base values plus summed bonuses, and ties
 * emptying to the entity's death.
 */
#include "game/entities/Health.h"

#include "engine/core/Numeric.h"
#include "game/entities/Entity.h"

int32_t Health::max() const {
    const int32_t base = baseHealth.Get(level ? level->healthLevel() : 1);
    // Summed in 64 bits, then saturated, so large bonuses cannot wrap the maximum.
    return eng::SaturateToInt(base + _bonusComponents.Sum<int64_t>(*this, [base](IHealthBonus& b) -> int64_t {
        return b.GetHealthBonus(base);
    }));
}

float Health::recoveryRate() const {
    return _bonusComponents.Sum<float>(*this, [](IHealthBonus& b) { return b.GetHealthRecoveryBonus(); }) +
           baseRecoveryRate;
}

void Health::Start() {
    Energy::Start();
    eng::Ref<Entity> owner = entity;
    onEmpty.AddListener([owner] {
        if (Entity* e = owner.Get()) e->OnDeath();
    });
}
