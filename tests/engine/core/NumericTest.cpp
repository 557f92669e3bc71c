/*
 * Checks the numeric helpers against tables of inputs and exact expected results, with most rows
 * placed at ties, range limits, infinities and NaN. Rounding is also compared with the standard
 * library across many magnitudes, and angle differences are swept for leaving their range. Results
 * are compared with exact equality, not a tolerance, so even a last-bit difference fails. Failing
 * rows print their inputs, since many share one assertion.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/Numeric.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kQuietNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();

// Usable in constant expressions (tables and static data rely on it).
static_assert(eng::RoundHalfEven(2.5) == 2.0 && eng::RoundToInt(-1.5) == -2);
static_assert(eng::TruncToInt(-2.9) == -2 && eng::SaturatingAdd(kIntMax, 1) == kIntMax);
static_assert(eng::Lerp(0.0f, 10.0f, 2.0f) == 10.0f && eng::Approximately(1.0f, 1.0f));

TEST(Numeric, RoundHalfEven) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {3.2, 3.0},
        {3.7, 4.0},
        {-3.7, -4.0},
        {-0.2, -0.0},
        {0.49999999999999994, 0.0},                // floor(x + 0.5) gets this one wrong
        {4503599627370495.5, 4503599627370496.0},  // 2^52 - 0.5: odd below, so up
        {4503599627370497.0, 4503599627370497.0},
        {1e300, 1e300},
        {-0.0, -0.0},
        {kInfinity, kInfinity},
        {-kInfinity, -kInfinity},
    };
    for (const Case& c : cases) {
        const double got = eng::RoundHalfEven(c.in);
        EXPECT_EQ(got, c.out) << c.in;
        // Zero and negative zero compare equal, so the sign bit is checked separately; otherwise
        // -0.5 could give 0.0 instead of -0.0 unnoticed.
        EXPECT_EQ(std::signbit(got), std::signbit(c.out)) << c.in;
    }
    // NaN is unequal to itself and so cannot be a row in the table.
    EXPECT_TRUE(std::isnan(eng::RoundHalfEven(kQuietNaN)));
}

TEST(Numeric, RoundHalfEvenAgreesWithNearbyint) {
    // Halves and near-halves across magnitudes, both signs.
    for (double base = 0.25; base < 1e17; base *= 3.1) {
        for (double x : {base, std::floor(base) + 0.5, std::nextafter(std::floor(base) + 0.5, 0.0),
                         std::nextafter(std::floor(base) + 0.5, kInfinity)}) {
            // nearbyint follows the current rounding mode, so this comparison relies on the
            // default, to nearest with ties to even.
            EXPECT_EQ(eng::RoundHalfEven(x), std::nearbyint(x)) << x;
            EXPECT_EQ(eng::RoundHalfEven(-x), std::nearbyint(-x)) << -x;
        }
    }
}

TEST(Numeric, RoundToIntAndLongSaturate) {
    struct IntCase {
        double in;
        int32_t out;
    };
    // Rounding comes before the range check: 2147483646.5 is a tie and goes to the even
    // 2147483646, while 2147483647.4 rounds to the largest int itself. Infinities saturate by
    // sign, and NaN gives 0.
    const IntCase ints[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {-0.5, 0},
        {2147483646.5, 2147483646},
        {2147483647.4, kIntMax},
        {2147483647.5, kIntMax},  // rounds to 2^31, one past the top
        {-2147483648.5, kIntMin},
        {3e9, kIntMax},
        {-3e9, kIntMin},
        {kInfinity, kIntMax},
        {-kInfinity, kIntMin},
        {kQuietNaN, 0},
    };
    for (const IntCase& c : ints) EXPECT_EQ(eng::RoundToInt(c.in), c.out) << c.in;

    // The float arguments must follow the same tie, saturation and NaN rules as the doubles above.
    EXPECT_EQ(eng::RoundToInt(2.5f), 2);
    EXPECT_EQ(eng::RoundToInt(-3.5f), -4);
    EXPECT_EQ(eng::RoundToInt(1e10f), kIntMax);
    EXPECT_EQ(eng::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);

    struct LongCase {
        double in;
        int64_t out;
    };
    // 9223372036854774784 is 2^63 - 1024, the largest double below 2^63, so it must come through
    // unchanged, while the next double up already saturates.
    const LongCase longs[] = {
        {2.5, 2},
        {-2.5, -2},
        {3e9, 3000000000},
        {9223372036854775807.0, kLongMax},  // the literal is 2^63 as a double
        {9223372036854774784.0, 9223372036854774784},
        {-9223372036854775808.0, kLongMin},
        {1e19, kLongMax},
        {-1e19, kLongMin},
        {kInfinity, kLongMax},
        {-kInfinity, kLongMin},
        {kQuietNaN, 0},
    };
    for (const LongCase& c : longs) EXPECT_EQ(eng::RoundToLong(c.in), c.out) << c.in;
}

TEST(Numeric, TruncationGoesTowardZeroAndSaturates) {
    struct Case {
        double in;
        int32_t out;
    };
    // The fraction is dropped before the limits matter: -2147483647.9 becomes -2147483647, one
    // above the minimum, and 2147483647.9 lands on the maximum.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.999, 0},
        {-0.999, 0},
        {2147483647.9, kIntMax},
        {-2147483648.9, kIntMin},
        {-2147483647.9, -2147483647},
        {3e9, kIntMax},
        {-3e9, kIntMin},
        {kInfinity, kIntMax},
        {-kInfinity, kIntMin},
        {kQuietNaN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::TruncToInt(c.in), c.out) << c.in;

    struct LongCase {
        double in;
        int64_t out;
    };
    const LongCase longs[] = {
        {-7.99, -7},
        {1e18 + 0.0, 1000000000000000000},
        {9223372036854774784.0, 9223372036854774784},
        {9223372036854775808.0, kLongMax},
        {-9223372036854775808.0, kLongMin},
        {-1e19, kLongMin},
        {kInfinity, kLongMax},
        {kQuietNaN, 0},
    };
    for (const LongCase& c : longs) EXPECT_EQ(eng::TruncToLong(c.in), c.out) << c.in;
}

TEST(Numeric, SaturatingIntegerArithmetic) {
    struct Case {
        int32_t a, b, out;
    };
    // Operands of opposite sign cannot overflow, so the largest plus the smallest int must give a
    // plain -1 and not a limit.
    const Case adds[] = {
        {kIntMax, 1, kIntMax},
        {kIntMax, kIntMax, kIntMax},
        {kIntMin, -1, kIntMin},
        {kIntMin, kIntMin, kIntMin},
        {kIntMax, kIntMin, -1},
        {kIntMax - 1, 1, kIntMax},
        {-5, 3, -2},
    };
    for (const Case& c : adds) EXPECT_EQ(eng::SaturatingAdd(c.a, c.b), c.out) << c.a << " + " << c.b;

    // 0 - kIntMin is 2^31, one too many, and saturates, whereas -1 - kIntMin is exactly kIntMax
    // and needs no clamping. Both rows expect the same value for different reasons.
    const Case subs[] = {
        {kIntMin, 1, kIntMin},  {0, kIntMin, kIntMax},  {-1, kIntMin, kIntMax},
        {kIntMax, -1, kIntMax}, {-2, kIntMax, kIntMin}, {5, 7, -2},
    };
    for (const Case& c : subs) EXPECT_EQ(eng::SaturatingSub(c.a, c.b), c.out) << c.a << " - " << c.b;

    // 46340 is the largest int whose square fits: 46340 * 46340 is 2147395600, while 46341 * 46341
    // is 2147488281 and saturates. Negating kIntMin gives 2^31, which does not fit either.
    const Case muls[] = {
        {kIntMin, -1, kIntMax},
        {65536, 65536, kIntMax},
        {-65536, 65536, kIntMin},
        {46341, 46341, kIntMax},
        {46340, 46340, 2147395600},
        {kIntMin, 1, kIntMin},
        {-7, 6, -42},
    };
    for (const Case& c : muls) EXPECT_EQ(eng::SaturatingMul(c.a, c.b), c.out) << c.a << " * " << c.b;

    struct LongCase {
        int64_t a, b, out;
    };
    // The 3000000000 rows exceed 32 bits, so they also show that 64-bit operands are not narrowed
    // on the way.
    const LongCase longAdds[] = {
        {kLongMax, 1, kLongMax},  {kLongMin, -1, kLongMin},     {kLongMin, kLongMin, kLongMin},
        {kLongMax, kLongMin, -1}, {kLongMax, -1, kLongMax - 1}, {3000000000, 3000000000, 6000000000},
    };
    for (const LongCase& c : longAdds) EXPECT_EQ(eng::SaturatingAdd(c.a, c.b), c.out) << c.a << " + " << c.b;

    struct NarrowCase {
        int64_t in;
        int32_t out;
    };
    // The first two rows lie one step outside the int range; kIntMin itself must pass unchanged.
    const NarrowCase narrows[] = {
        {int64_t{kIntMax} + 1, kIntMax},
        {int64_t{kIntMin} - 1, kIntMin},
        {kIntMin, kIntMin},
        {kLongMax, kIntMax},
        {kLongMin, kIntMin},
        {-12, -12},
    };
    for (const NarrowCase& c : narrows) EXPECT_EQ(eng::SaturateToInt(c.in), c.out) << c.in;
}

TEST(Numeric, WrappingArithmeticMatchesTwosComplement) {
    EXPECT_EQ(eng::WrappingAdd(kIntMax, 1), kIntMin);
    EXPECT_EQ(eng::WrappingAdd(kIntMin, -1), kIntMax);
    // The product is 2^32, whose low 32 bits are all zero; kIntMax * 2 below is 2^32 - 2, which
    // reads as -2.
    EXPECT_EQ(eng::WrappingMul(65536, 65536), 0);
    EXPECT_EQ(eng::WrappingMul(kIntMax, 2), -2);
    EXPECT_EQ(eng::WrappingMul(kIntMin, -1), kIntMin);

    // The classic 31-multiplier string hash; this text overflows many times.
    int32_t hash = 0;
    // Each character does hash * 31 + c. The wrapping helpers are needed because overflow of plain
    // signed arithmetic is undefined in C++.
    for (char c : std::string_view("the quick brown fox jumps over the lazy dog"))
        hash = eng::WrappingAdd(eng::WrappingMul(hash, 31), c);
    EXPECT_EQ(hash, -2082818701);
}

TEST(Numeric, ClampLerpAndInverseLerp) {
    struct Case {
        float a, b, t, out;
    };
    // The fraction is clamped to 0..1, so -1 gives the first end and 2 the second. The ends may
    // run downwards: from 10 to 0 at 0.25 is 7.5.
    const Case lerps[] = {
        {0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}, {-4, 4, 1, 4},
    };
    for (const Case& c : lerps)
        EXPECT_EQ(eng::Lerp(c.a, c.b, c.t), c.out) << c.a << ", " << c.b << ", " << c.t;

    // Here t is the value to locate and out its fraction of the way: (2.5 - 10) / (0 - 10) = 0.75.
    // Equal ends give 0 for whatever value, where the division would be by zero.
    const Case inverses[] = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0}, {3, 3, 100, 0},
    };
    for (const Case& c : inverses)
        EXPECT_EQ(eng::InverseLerp(c.a, c.b, c.t), c.out) << c.a << ", " << c.b << ", " << c.t;

    EXPECT_EQ(eng::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(eng::Clamp01(1.1f), 1.0f);
    EXPECT_EQ(eng::Clamp01(0.3f), 0.3f);
}

TEST(Numeric, MoveTowardsLandsExactlyOnTarget) {
    struct Case {
        float current, target, maxDelta, out;
    };
    // A step longer than the distance left returns the target itself: from 9 towards 10 by 3 gives
    // 10, not 12. That is why 0.3f can be compared exactly.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {0.1f, 0.3f, 1, 0.3f}, {5, 5, 0, 5}, {-2, -2, 1, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::MoveTowards(c.current, c.target, c.maxDelta), c.out)
            << c.current << " -> " << c.target;
}

TEST(Numeric, RepeatAndDeltaAngle) {
    struct Case {
        float a, b, out;
    };
    // The result lies from 0 up to but not including the length, also for negative input: -10 over
    // 360 gives 350, and 720 gives 0.
    const Case repeats[] = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {2.5f, 1, 0.5f}, {-0.5f, 2, 1.5f}, {0, 5, 0},
    };
    for (const Case& c : repeats) EXPECT_EQ(eng::Repeat(c.a, c.b), c.out) << c.a << " % " << c.b;

    // The shortest signed turn from a to b: 10 to 350 differs by 340, which is -20 the other way
    // round. An exact half turn is +180 whichever direction it is asked in, so 0 to -180 gives 180
    // too.
    const Case deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180}, {180, 0, 180},
        {0, 540, 180},  {0, 720, 0},   {-90, 90, 180}, {0, 181, -179}, {45, 40, -5},
    };
    for (const Case& c : deltas) EXPECT_EQ(eng::DeltaAngle(c.a, c.b), c.out) << c.a << " -> " << c.b;

    // Rounding near whole turns must not escape (-180, 180].
    for (float b = -1000.0f; b <= 1000.0f; b += 0.37f) {
        for (float nudge : {0.0f, 1e-6f, -1e-6f}) {
            const float d = eng::DeltaAngle(0.0f, b + nudge);
            // ASSERT ends the test at the first bad angle; the sweep has thousands of them and
            // would otherwise flood the output.
            ASSERT_GT(d, -180.0f) << b + nudge;
            ASSERT_LE(d, 180.0f) << b + nudge;
        }
    }
}

TEST(Numeric, Approximately) {
    struct Case {
        float a, b;
        bool equal;
    };
    // Near 1 a difference of 1e-7 passes and 1e-5 does not; at 1e6 the allowance has grown with
    // the values, so 0.5 passes and 2 fails. NaN is not close even to itself.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {0.0f, 1e-7f, true},  // the absolute floor near zero
        {0.0f, 1e-5f, false},
        {-1e-7f, 1e-7f, true},
        {1e6f, 1e6f + 0.5f, true},  // relative tolerance is 1 here
        {1e6f, 1e6f + 2.0f, false},
        {-3.0f, 3.0f, false},
        {std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::Approximately(c.a, c.b), c.equal) << c.a << " ~ " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(eng::Approximately(c.b, c.a), c.equal) << c.b << " ~ " << c.a;
    }
}

}  // namespace
