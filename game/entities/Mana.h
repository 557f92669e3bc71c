// The mana bar that skills spend: its maximum grows with the melee, sword and
// fruit levels and the mana bonuses of the fighter's object.
#pragma once

#include "game/entities/BonusProviders.h"
#include "game/entities/Energy.h"
#include "game/entities/IManaBonus.h"
#include "game/entities/Level.h"
#include "game/entities/LinearInt.h"

class Level;

class Mana : public Energy {
    ENG_TYPE(Mana, Energy)
public:
    eng::Ref<Level> level;
    LinearInt baseMana{100, 0};
    float baseRecoveryRate = 0.01f;

    template <class V>
    void Visit(V& v) {
        Energy::Visit(v);
        v("level", level);
        v("baseMana", baseMana);
        v("baseRecoveryRate", baseRecoveryRate);
    }

    int32_t max() const override;
    float recoveryRate() const override;

private:
    mutable BonusProviders<IManaBonus> _bonusComponents;
};
