#include "game/services/WorldTimeAPI.h"

#include "engine/core/Time.h"

eng::DateTime WorldTimeAPI::GetCurrentDateTime() {
    return _currentDateTime.AddSeconds(eng::Time::realtimeSinceStartup());
}

eng::DateTime WorldTimeAPI::Today() {
    return GetCurrentDateTime().Date();
}
