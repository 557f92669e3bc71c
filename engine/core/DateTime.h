// Calendar date and time of day as 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian,
// no time zone), plus TimeSpan, the signed distance between two of them. Nothing here throws.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace detail {

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) noexcept {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}

constexpr int64_t SaturatingSub(int64_t a, int64_t b) noexcept {
    if (b < 0 && a > std::numeric_limits<int64_t>::max() + b) return std::numeric_limits<int64_t>::max();
    if (b > 0 && a < std::numeric_limits<int64_t>::min() + b) return std::numeric_limits<int64_t>::min();
    return a - b;
}

// value * ticksPerUnit truncated toward zero, saturated to the int64 range; NaN gives 0.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) noexcept;

}  // namespace detail

class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(int64_t value) noexcept : ticks(value) {}

    static constexpr TimeSpan Zero() noexcept { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t value) noexcept { return TimeSpan(value); }
    // Fractions truncate toward zero at tick precision; out-of-range values saturate, NaN gives Zero.
    static TimeSpan FromMilliseconds(double value) noexcept;
    static TimeSpan FromSeconds(double value) noexcept;
    static TimeSpan FromMinutes(double value) noexcept;
    static TimeSpan FromHours(double value) noexcept;
    static TimeSpan FromDays(double value) noexcept;

    constexpr int64_t Ticks() const noexcept { return ticks; }

    // Components share the sign of the span: -90 minutes is Hours() -1, Minutes() -30.
    constexpr int Days() const noexcept { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const noexcept { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const noexcept { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const noexcept { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const noexcept {
        return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
    }

    double TotalDays() const noexcept { return static_cast<double>(ticks) / kTicksPerDay; }
    double TotalHours() const noexcept { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalMinutes() const noexcept { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalSeconds() const noexcept { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const noexcept { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) noexcept = default;

    // Arithmetic saturates at the int64 tick range instead of wrapping.
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) noexcept {
        return TimeSpan(detail::SaturatingAdd(a.ticks, b.ticks));
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) noexcept {
        return TimeSpan(detail::SaturatingSub(a.ticks, b.ticks));
    }
    constexpr TimeSpan operator-() const noexcept { return TimeSpan(detail::SaturatingSub(0, ticks)); }

private:
    int64_t ticks = 0;
};

class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // MinValue, which the game treats as "no date set".
    constexpr DateTime() noexcept = default;
    // Ticks outside [MinValue, MaxValue] clamp to the nearer end.
    constexpr explicit DateTime(int64_t value) noexcept
        : ticks(value < 0 ? 0 : (value > kMaxTicks ? kMaxTicks : value)) {}
    // An invalid calendar value gives MinValue; use TryCreate when the input is not trusted.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) noexcept;

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0) noexcept;

    static constexpr DateTime MinValue() noexcept { return DateTime(); }
    static constexpr DateTime MaxValue() noexcept { return DateTime(kMaxTicks); }

    static bool IsLeapYear(int year) noexcept;
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month) noexcept;

    // Seconds since 1970-01-01 UTC, clamped to the representable range; NaN gives MinValue.
    static DateTime FromUnixSeconds(double seconds) noexcept;
    // Wall-clock time in the device's local zone; MinValue if the zone lookup fails.
    static DateTime FromLocalTimeT(std::time_t time) noexcept;

    constexpr int64_t Ticks() const noexcept { return ticks; }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int DayOfYear() const noexcept;
    constexpr int Hour() const noexcept { return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24); }
    constexpr int Minute() const noexcept { return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60); }
    constexpr int Second() const noexcept { return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60); }
    constexpr DateTime Date() const noexcept { return DateTime(ticks - ticks % TimeSpan::kTicksPerDay); }
    constexpr TimeSpan TimeOfDay() const noexcept { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }

    // All additions clamp to [MinValue, MaxValue]. Fractions truncate toward zero at tick
    // precision; NaN leaves the value unchanged.
    constexpr DateTime AddTicks(int64_t delta) const noexcept {
        if (delta > kMaxTicks - ticks) return MaxValue();
        // ticks >= 0, so this cannot overflow downward; the constructor clamps at MinValue.
        return DateTime(ticks + delta);
    }
    DateTime AddSeconds(double value) const noexcept;
    DateTime AddMinutes(double value) const noexcept;
    DateTime AddHours(double value) const noexcept;
    DateTime AddDays(double value) const noexcept;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) noexcept = default;

    friend constexpr TimeSpan operator-(DateTime a, DateTime b) noexcept {
        return TimeSpan(a.ticks - b.ticks);
    }
    friend constexpr DateTime operator+(DateTime a, TimeSpan b) noexcept { return a.AddTicks(b.Ticks()); }
    friend constexpr DateTime operator-(DateTime a, TimeSpan b) noexcept { return a.AddTicks((-b).Ticks()); }

    // "yyyy-MM-dd HH:mm:ss", whole seconds, independent of locale.
    std::string ToString() const;
    // Reads the ToString form, with 'T' also allowed between date and time and surrounding
    // whitespace ignored. Leaves `out` untouched and returns false on anything else.
    static bool TryParse(std::string_view text, DateTime& out) noexcept;
    static std::optional<DateTime> Parse(std::string_view text) noexcept;

private:
    int64_t ticks = 0;
};

}  // namespace eng
