// The "HH:MM:SS" text of the reward timers. The boosts count their days
// into the hours (27:00:00); the calendar and the online rewards show the
// span's hour of the day only (a 25-hour wait reads 01:00:00). A span
// already run out reads 00:00:00.
#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace Countdown {

enum class Hours { WithDays, OfDay };

std::string Text(eng::TimeSpan left, Hours hours);

}  // namespace Countdown
