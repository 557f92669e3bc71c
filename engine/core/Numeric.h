// Number rules the game relies on: half-to-even rounding, saturating float-to-int conversion
// and integer sums, wrapping hash arithmetic, and the small float helpers gameplay code uses.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

namespace detail {

constexpr float AbsF(float v) {
    return v < 0.0f ? -v : v;
}
constexpr double AbsD(double v) {
    return v < 0.0 ? -v : v;
}

}  // namespace detail

// Nearest whole number, halves to the even neighbour (2.5 -> 2, -0.5 -> -0). Done by hand so it
// is constexpr and does not depend on the current floating-point rounding mode.
constexpr double RoundHalfEven(double x) {
    // NaN, infinities, zeros and anything from 2^52 up are already whole.
    if (!(detail::AbsD(x) < 4503599627370496.0) || x == 0.0) return x;
    double whole = static_cast<double>(static_cast<int64_t>(x));
    const double frac = detail::AbsD(x - whole);  // exact: just the low bits of x
    const double away = whole + (x < 0.0 ? -1.0 : 1.0);
    if (frac > 0.5 || (frac == 0.5 && static_cast<int64_t>(whole) % 2 != 0)) whole = away;
    if (whole == 0.0) return x < 0.0 ? -0.0 : 0.0;
    return whole;
}

// Whole-valued or not, out-of-range values saturate and NaN gives 0; the cast itself truncates.
constexpr int32_t TruncToInt(double x) {
    if (x != x) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

constexpr int64_t TruncToLong(double x) {
    if (x != x) return 0;
    // INT64_MAX is not a double; 2^63 is, and every double below it fits.
    if (x >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

constexpr int32_t RoundToInt(double x) {
    return TruncToInt(RoundHalfEven(x));
}
constexpr int32_t RoundToInt(float x) {
    return RoundToInt(static_cast<double>(x));
}
constexpr int64_t RoundToLong(double x) {
    return TruncToLong(RoundHalfEven(x));
}

constexpr int32_t SaturateToInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return SaturateToInt(int64_t{a} + b);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return SaturateToInt(int64_t{a} - b);
}
constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return SaturateToInt(int64_t{a} * b);
}

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    if (b > 0 && a > max - b) return max;
    if (b < 0 && a < min - b) return min;
    return a + b;
}

// Two's-complement wrap-around, done unsigned so overflow is defined.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrappingMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// NaN passes through the float helpers unchanged rather than being clamped.
constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Where v sits between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Steps current toward target by at most maxDelta, landing exactly on target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (detail::AbsF(target - current) <= maxDelta) return target;
    return current + (target - current >= 0.0f ? maxDelta : -maxDelta);
}

// t wrapped into [0, length] (length itself only through rounding). length must be positive.
inline float Repeat(float t, float length) {
    const float v = t - std::floor(t / length) * length;
    return v < 0.0f ? 0.0f : (v > length ? length : v);
}

// Shortest signed turn from angle a to angle b, in degrees, within (-180, 180].
inline float DeltaAngle(float a, float b) {
    const float delta = Repeat(b - a, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// Equal within a relative 1e-6, or an absolute 8 epsilons near zero.
constexpr bool Approximately(float a, float b) {
    const float larger = detail::AbsF(a) > detail::AbsF(b) ? detail::AbsF(a) : detail::AbsF(b);
    const float relative = 1e-6f * larger;
    return detail::AbsF(b - a) < (relative > 8.0f * FLT_EPSILON ? relative : 8.0f * FLT_EPSILON);
}

}  // namespace eng
