/*
 * Turns tick counts into calendar fields and text, and back. TicksFromFields counts the whole days
 * before a date and scales them to ticks; CivilFromTicks undoes this by dividing the day count
 * into groups of 400, 100, 4 and 1 years. Calendar fields, local time and parsed text all go
 * through TryCreate, which checks them before TicksFromFields indexes the month table. Fractional
 * amounts pass through detail::UnitsToTicks, which saturates, and AddTicks then clamps the date.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Leap days are included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1. Groups are counted from
// year 1, so a leap year comes last in its group of four.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;

// Days before the first of each month; index 12 is the length of the year.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;
};

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Year 1 gives 0. For 2001, y is 2000: 730000 + 500 - 20 + 5 = 730485, which is exactly five
// 400-year cycles.
int64_t DaysBeforeYear(int year) {
    const int64_t y = year - 1;
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400;
}

// Ticks must lie in 0..kMaxTicks, as the DateTime constructors ensure. Example: 1970-01-01 is day
// 719162, which divides into 4, 3, 17 and 1 groups with 0 days left, so the year is 1600 + 300 +
// 68 + 1 + 1 = 1970.
CivilDate CivilFromTicks(int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n %= kDaysPer400Years;
    // The last day of a 400-year cycle and of a 4-year group would otherwise spill into a
    // fifth century or year.
    const int y100 = std::min(n / kDaysPer100Years, 3);
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n %= kDaysPer4Years;
    // On the last day of year 4, n is 1460 and 1460 / 365 is 4; capped at 3 it leaves 365, the
    // 366th day of the leap year.
    const int y1 = std::min(n / kDaysPerYear, 3);
    n -= y1 * kDaysPerYear;

    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const int* before = kDaysBeforeMonth[Leap(date.year) ? 1 : 0];
    // n counts from 0 and is below before[12], so the loop ends by month 12. With n = 59, a leap
    // year stops at month 2, day 59 - 31 + 1 = 29; a common year goes on to month 3, day 1.
    int month = 1;
    while (n >= before[month]) ++month;
    date.month = month;
    date.day = n - before[month - 1] + 1;
    return date;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

// Caller has validated the fields.
int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysBeforeYear(year) + kDaysBeforeMonth[Leap(year) ? 1 : 0][month - 1] + day - 1;
    return days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
}

// Fills from the right, so short values get leading zeros: 7 with width 2 becomes 07. The value
// must not be negative, and digits beyond the width are dropped.
void PutDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Plain ASCII checks: std::isdigit and std::isspace depend on the C locale.
bool ReadDigits(std::string_view text, size_t pos, int width, int& value) {
    // pos + width must lie within text, because the length is not checked here.
    value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

int64_t detail::UnitsToTicks(double value, int64_t ticksPerUnit) noexcept {
    if (std::isnan(value)) return 0;
    // Below this many whole units, whole * ticksPerUnit plus the fractional ticks fits in int64.
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / ticksPerUnit);
    // Infinity stays infinite here and returns at one of the two limit tests, before the
    // subtraction below could give NaN.
    const double whole = std::trunc(value);
    if (whole >= limit) return std::numeric_limits<int64_t>::max();
    if (whole <= -limit) return std::numeric_limits<int64_t>::min();
    // Splitting keeps large values from losing their fraction in a single multiply.
    const double fraction = value - whole;
    // Both parts carry the sign of value: -1.5 seconds is -10000000 + -5000000 = -15000000 ticks.
    return static_cast<int64_t>(whole) * ticksPerUnit + static_cast<int64_t>(fraction * ticksPerUnit);
}

TimeSpan TimeSpan::FromMilliseconds(double value) noexcept {
    return TimeSpan(detail::UnitsToTicks(value, kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) noexcept {
    return TimeSpan(detail::UnitsToTicks(value, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double value) noexcept {
    return TimeSpan(detail::UnitsToTicks(value, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double value) noexcept {
    return TimeSpan(detail::UnitsToTicks(value, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double value) noexcept {
    return TimeSpan(detail::UnitsToTicks(value, kTicksPerDay));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) noexcept
    : DateTime(TryCreate(year, month, day, hour, minute, second).value_or(MinValue())) {}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute,
                                            int second) noexcept {
    if (!ValidFields(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(TicksFromFields(year, month, day, hour, minute, second));
}

bool DateTime::IsLeapYear(int year) noexcept {
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) noexcept {
    if (month < 1 || month > 12) return 0;
    // Adjacent entries differ by the month's length: February of a leap year is 60 - 31 = 29.
    const int* before = kDaysBeforeMonth[Leap(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

DateTime DateTime::FromUnixSeconds(double seconds) noexcept {
    // UnitsToTicks turns NaN into 0, so without this test the result would be 1970-01-01.
    if (std::isnan(seconds)) return MinValue();
    return DateTime(kUnixEpochTicks).AddSeconds(seconds);
}

DateTime DateTime::FromLocalTimeT(std::time_t time) noexcept {
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &time) != 0) return MinValue();
#else
    if (localtime_r(&time, &local) == nullptr) return MinValue();
#endif
    // Widened first because a tm_year near the top of int would overflow when 1900 is added. The
    // range tests must precede the constructor, which would turn a year above 9999 into MinValue.
    const int64_t year = int64_t{local.tm_year} + 1900;
    if (year < 1) return MinValue();
    if (year > 9999) return MaxValue();
    // A leap second stays in its own minute rather than rolling the date over.
    const int second = std::min(local.tm_sec, 59);
    return DateTime(static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    second);
}

int DateTime::Year() const noexcept {
    return CivilFromTicks(ticks).year;
}
int DateTime::Month() const noexcept {
    return CivilFromTicks(ticks).month;
}
int DateTime::Day() const noexcept {
    return CivilFromTicks(ticks).day;
}
int DateTime::DayOfYear() const noexcept {
    return CivilFromTicks(ticks).dayOfYear;
}

DateTime DateTime::AddSeconds(double value) const noexcept {
    return AddTicks(detail::UnitsToTicks(value, TimeSpan::kTicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const noexcept {
    return AddTicks(detail::UnitsToTicks(value, TimeSpan::kTicksPerMinute));
}
DateTime DateTime::AddHours(double value) const noexcept {
    return AddTicks(detail::UnitsToTicks(value, TimeSpan::kTicksPerHour));
}
DateTime DateTime::AddDays(double value) const noexcept {
    return AddTicks(detail::UnitsToTicks(value, TimeSpan::kTicksPerDay));
}

std::string DateTime::ToString() const {
    const CivilDate date = CivilFromTicks(ticks);
    std::string text = "0000-00-00 00:00:00";
    PutDigits(&text[0], date.year, 4);
    PutDigits(&text[5], date.month, 2);
    PutDigits(&text[8], date.day, 2);
    PutDigits(&text[11], Hour(), 2);
    PutDigits(&text[14], Minute(), 2);
    PutDigits(&text[17], Second(), 2);
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) noexcept {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // The fixed length makes every index used below valid.
    if (text.size() != 19) return false;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':')
        return false;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return false;
    // Digits alone do not make a date: 2023-02-29 gets this far but is refused here, before out is
    // written.
    const std::optional<DateTime> parsed = TryCreate(year, month, day, hour, minute, second);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) noexcept {
    DateTime result;
    if (!TryParse(text, result)) return std::nullopt;
    return result;
}

}  // namespace eng
