/*
 * Builds the text from the span's parts, after raising a negative span to zero so that no part
 * comes out negative.
 */
#include "game/ui/Countdown.h"

#include "game/framework/Utils.h"

namespace Countdown {

std::string Text(eng::TimeSpan left, Hours hours) {
    if (left < eng::TimeSpan()) left = eng::TimeSpan();
    // A span of 2 days and 5 hours gives 53 with WithDays and 5 with OfDay.
    const long long h =
        hours == Hours::WithDays ? static_cast<long long>(left.Days()) * 24 + left.Hours() : left.Hours();
    return Utils::TimeFormat(static_cast<double>(h)) + ":" + Utils::TimeFormat(left.Minutes()) + ":" +
           Utils::TimeFormat(left.Seconds());
}

}  // namespace Countdown
