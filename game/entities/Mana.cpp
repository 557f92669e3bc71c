/*
 * Derives the mana cap and the recovery rate from base values plus the bonus providers' sums.
 */
#include "game/entities/Mana.h"

#include "engine/core/Numeric.h"
#include "game/entities/Entity.h"

int32_t Mana::max() const {
    const int32_t base = baseMana.Get(level ? level->manaLevel() : 1);
    // Each bonus is worked out from the unboosted base, so bonuses add up without compounding.
    return eng::SaturateToInt(base + _bonusComponents.Sum<int64_t>(*this, [base](IManaBonus& b) -> int64_t {
        return b.GetManaBonus(base);
    }));
}

float Mana::recoveryRate() const {
    return _bonusComponents.Sum<float>(*this, [](IManaBonus& b) { return b.GetManaRecoveryBonus(); }) +
           baseRecoveryRate;
}
