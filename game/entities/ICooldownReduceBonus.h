// A provider of cooldown reduction on a fighter's object; the entity sums
// them for every skill's cooldown.
#pragma once

class ICooldownReduceBonus {
public:
    virtual ~ICooldownReduceBonus() = default;
    virtual float GetCoolDownReduceBonus() = 0;
};
