// A provider of maximum health and health regeneration on a fighter's
// object; the health bar sums them.
#pragma once

class IHealthBonus {
public:
    virtual ~IHealthBonus() = default;
    // A flat amount; the providers ignore the base.
    virtual int GetHealthBonus(int baseHealth) = 0;
    // A fraction of the maximum per second.
    virtual float GetHealthRecoveryBonus() = 0;
};
