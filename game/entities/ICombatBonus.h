// A provider of damage and defence bonuses on a fighter's object (the
// equipment, the status effects); the combat part sums them.
#pragma once

class ICombatBonus {
public:
    virtual ~ICombatBonus() = default;
    // Fractions: 0.1 is 10 %.
    virtual float GetDamageBonus() = 0;
    virtual float GetDefenseBonus() = 0;
};
