// A provider of movement speed on a fighter's object: speed is the base
// speed times (1 + the sum of the providers).
#pragma once

class IMovementBonus {
public:
    virtual ~IMovementBonus() = default;
    virtual float GetSpeedBonus() = 0;
};
