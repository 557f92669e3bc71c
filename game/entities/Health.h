// The health bar: its maximum grows with the defence level and the health
// bonuses of the fighter's object; empty means death (its start joins the
// entity's death sequence to the empty event).
#pragma once

#include "game/entities/BonusProviders.h"
#include "game/entities/Energy.h"
#include "game/entities/IHealthBonus.h"
#include "game/entities/Level.h"
#include "game/entities/LinearInt.h"

class Level;

class Health : public Energy {
    ENG_TYPE(Health, Energy)
public:
    eng::Ref<Level> level;
    LinearInt baseHealth{100, 0};
    float baseRecoveryRate = 0.01f;

    template <class V>
    void Visit(V& v) {
        Energy::Visit(v);
        v("level", level);
        v("baseHealth", baseHealth);
        v("baseRecoveryRate", baseRecoveryRate);
    }

    int32_t max() const override;
    float recoveryRate() const override;
    void Start() override;

private:
    mutable BonusProviders<IHealthBonus> _bonusComponents;
};
