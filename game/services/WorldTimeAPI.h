// The game's clock for every reward timer: a base time plus the real seconds
// since the application started. The save facade's computed defaults read it;
// fetching the base from the world-time service comes with the network clock.
#pragma once

#include "engine/core/DateTime.h"

class WorldTimeAPI {
public:
    // Year 1 until a fetch sets it.
    static inline eng::DateTime _currentDateTime{};
    static inline bool IsTimeLoaded = false;

    static eng::DateTime GetCurrentDateTime();
    static eng::DateTime Today();
};
