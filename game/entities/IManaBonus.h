// A provider of maximum mana and mana regeneration on a fighter's object;
// the mana bar sums them.
#pragma once

class IManaBonus {
public:
    virtual ~IManaBonus() = default;
    // A flat amount; the providers ignore the base.
    virtual int GetManaBonus(int baseMana) = 0;
    // A fraction of the maximum per second.
    virtual float GetManaRecoveryBonus() = 0;
};
