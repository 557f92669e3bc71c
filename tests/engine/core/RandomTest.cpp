/*
 * Pins down the random generator from its raw 32-bit outputs up to ranges, unit shapes and element
 * picks. The generator is one static state, so each draw moves it on for whoever draws next, and a
 * test that compares sequences must reseed or restore the state first. Each test therefore opens a
 * RandomScope, which seeds the state and puts the former one back when it ends. With fixed seeds
 * the statistical checks give the same result on every run. Edge results are reached by forcing a
 * state whose next output is known.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Random.h"

namespace {

using eng::Random;
using eng::RandomScope;

// States whose very first output is 0 and 0xFFFFFFFF: the second word alone decides it.
constexpr Random::State kFirstOutputZero{{1, 0, 0, 0}};
// xoshiro128** outputs rotl(s1 * 5, 7) * 9. Here s1 * 5 wraps to 0x8f8e38e3, the rotation gives
// 0xc71c71c7, and times 9 wraps to 0xffffffff. The 1 in the first word keeps the state above from
// being all zeros, which the generator could not leave.
constexpr Random::State kFirstOutputAllOnes{{1, 0x831c71c7u, 0, 0}};

std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(Random, RawOutputFollowsTheFixedGenerator) {
    RandomScope scope(0);
    // Published xoshiro128** output for state {1, 2, 3, 4}.
    Random::SetState({{1, 2, 3, 4}});
    // By hand for the first value: 2 * 5 = 10, rotated left 7 is 1280, times 9 is 11520. The step
    // then turns the second word into 2 ^ (3 ^ 1) = 0, hence the 0 that follows.
    EXPECT_EQ(Draw(4), (std::vector<uint32_t>{11520u, 0u, 5927040u, 70819200u}));

    // Seeding is part of the replay contract too: saves and replays store only the seed.
    Random::InitState(12345);
    EXPECT_EQ(Draw(4), (std::vector<uint32_t>{0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u}));
}

TEST(Random, SameSeedSameSequence) {
    RandomScope scope(0);
    Random::InitState(42);
    const auto first = Draw(64);
    Random::InitState(42);
    EXPECT_EQ(Draw(64), first);
    Random::InitState(43);
    EXPECT_NE(Draw(64), first);

    // A saved state holds the position in the sequence, not just the seed: restoring it after 10
    // draws replays draws 11 to 30.
    Random::InitState(42);
    Draw(10);
    const Random::State middle = Random::GetState();
    const auto rest = Draw(20);
    Random::SetState(middle);
    EXPECT_EQ(Draw(20), rest);
}

TEST(Random, DegenerateIntRanges) {
    RandomScope scope(1);
    struct Case {
        int min, max, expected;
    };
    // A half-open range that is empty or reversed gives min back. INT_MAX to INT_MIN is such a
    // case, and there max - min would overflow an int.
    const Case halfOpen[] = {
        {5, 5, 5},
        {5, 3, 5},
        {INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1},
        {INT_MIN, INT_MIN + 1, INT_MIN},
        {-1, 0, -1},
    };
    for (const Case& c : halfOpen)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << ", " << c.max;

    // Turning an inclusive range into a half-open one by adding 1 to max would overflow for
    // INT_MAX.
    const Case inclusive[] = {{7, 7, 7}, {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const Case& c : inclusive)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::RangeInclusive(c.min, c.max), c.expected);

    // An empty or negative count still gives 0, so callers must check for an empty list themselves
    // before using the index.
    EXPECT_EQ(Random::Index(0), 0);
    EXPECT_EQ(Random::Index(-4), 0);
}

TEST(Random, SmallSpansHitEveryValueAndStayInBounds) {
    RandomScope scope(2);
    std::map<int, int> halfOpen, forward, backward;
    for (int i = 0; i < 2000; ++i) {
        ++halfOpen[Random::Range(-3, 4)];
        ++forward[Random::RangeInclusive(-2, 2)];
        // Reversed bounds are swapped for the inclusive form, unlike the half-open form, which
        // returns min.
        ++backward[Random::RangeInclusive(2, -2)];
    }
    // std::map is ordered: first/last key are the extremes seen.
    EXPECT_EQ(halfOpen.size(), 7u);
    EXPECT_EQ(halfOpen.begin()->first, -3);
    EXPECT_EQ(halfOpen.rbegin()->first, 3);
    for (const auto* seen : {&forward, &backward}) {
        EXPECT_EQ(seen->size(), 5u);
        EXPECT_EQ(seen->begin()->first, -2);
        EXPECT_EQ(seen->rbegin()->first, 2);
    }
}

// The half-open span here is 2^32 - 1, too big for an int. The inclusive one is 2^32, which wraps
// to 0 even in 32 unsigned bits and so needs its own handling.
TEST(Random, ExtremeIntBounds) {
    RandomScope scope(3);
    bool negative = false, positive = false, inclusiveNegative = false, inclusivePositive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        const int w = Random::RangeInclusive(INT_MAX, INT_MIN);
        inclusiveNegative |= w < 0;
        inclusivePositive |= w > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_TRUE(inclusiveNegative && inclusivePositive);
}

TEST(Random, WideIntRangeHasNoVisibleBias) {
    // A span of 3 * 2^30 is where shortcuts show: plain multiply-shift favours offsets that are
    // multiples of 3 (1/2 instead of 1/3), modulo favours the lowest 2^30 (1/2 instead of 1/3).
    RandomScope scope(4);
    const int max = 1 << 30;  // INT_MIN + 3 * 2^30
    const int draws = 20000;
    int multipleOfThree = 0, lowQuarter = 0;
    for (int i = 0; i < draws; ++i) {
        const int v = Random::Range(INT_MIN, max);
        ASSERT_LT(v, max);
        // Widened before subtracting, since offsets run up to 3 * 2^30 - 1, beyond INT_MAX.
        const int64_t offset = int64_t{v} - INT_MIN;
        multipleOfThree += offset % 3 == 0;
        lowQuarter += offset < (int64_t{1} << 30);
    }
    // With 20000 draws the standard deviation is about 0.0033, so 0.02 leaves room for chance yet
    // is far below the 0.167 error of a biased method.
    EXPECT_NEAR(multipleOfThree / double(draws), 1.0 / 3.0, 0.02);
    EXPECT_NEAR(lowQuarter / double(draws), 1.0 / 3.0, 0.02);
}

TEST(Random, ValueCoversTheClosedUnitInterval) {
    RandomScope scope(5);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 5000, 0.5, 0.02);

    // Both ends of the interval are too rare to wait for, so they are forced.
    Random::SetState(kFirstOutputZero);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::SetState(kFirstOutputAllOnes);
    EXPECT_EQ(Random::Value(), 1.0f);
}

TEST(Random, FloatRangeStaysInsideInEitherOrder) {
    RandomScope scope(6);
    struct Case {
        float a, b;
    };
    // The last two pairs have a width of 2 * FLT_MAX, which is infinite in float, so computing
    // high - low directly would fail.
    const Case cases[] = {{3, 5}, {5, 3}, {-1, 1}, {-0.25f, -0.5f}, {-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}};
    for (const Case& c : cases) {
        const float low = std::fmin(c.a, c.b), high = std::fmax(c.a, c.b);
        for (int i = 0; i < 500; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, low) << c.a << ", " << c.b;
            ASSERT_LE(v, high) << c.a << ", " << c.b;
        }
        // The extreme draws land exactly on the bounds.
        Random::SetState(kFirstOutputZero);
        // The smallest draw maps to the lower bound whatever the argument order: for {5, 3} it
        // gives 3, not 5.
        EXPECT_EQ(Random::Range(c.a, c.b), low);
        Random::SetState(kFirstOutputAllOnes);
        EXPECT_EQ(Random::Range(c.a, c.b), high);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, RangeHalfOpenNeverReturnsHigh) {
    RandomScope scope(7);
    // One float wide: any draw past the middle rounds onto high unless clamped.
    const float high = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(Random::RangeHalfOpen(1.0f, high), 1.0f);

    for (int i = 0; i < 5000; ++i) {
        const float v = Random::RangeHalfOpen(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LT(v, 3.0f);
    }

    // The largest draw on [1, 2) rounds to 2 in float; it must come back as the float below 2.
    Random::SetState(kFirstOutputAllOnes);
    EXPECT_EQ(Random::RangeHalfOpen(1.0f, 2.0f), std::nextafter(2.0f, 0.0f));
    Random::SetState(kFirstOutputZero);
    EXPECT_EQ(Random::RangeHalfOpen(1.0f, 2.0f), 1.0f);

    EXPECT_EQ(Random::RangeHalfOpen(4.0f, 4.0f), 4.0f);
    // Empty and reversed ranges return the first argument, as the int version does.
    EXPECT_EQ(Random::RangeHalfOpen(4.0f, -1.0f), 4.0f);
}

TEST(Random, UnitShapesAreFilledUniformly) {
    RandomScope scope(8);
    const int draws = 8000;
    int sphereInner = 0, circleInner = 0;
    glm::vec3 sphereSum(0);
    glm::vec2 circleSum(0);
    for (int i = 0; i < draws; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        const glm::vec2 q = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f);
        ASSERT_LE(glm::length(q), 1.0f);
        sphereInner += glm::length(p) < 0.5f;
        circleInner += glm::length(q) < 0.5f;
        sphereSum += p;
        circleSum += q;
    }
    // Uniform by volume / area: the inner half radius holds 1/8 of a ball and 1/4 of a disc.
    // A random direction times a random radius would put half of the points there.
    EXPECT_NEAR(sphereInner / double(draws), 0.125, 0.02);
    EXPECT_NEAR(circleInner / double(draws), 0.25, 0.02);
    // A mean near the origin shows that no direction is favoured, which the radius counts alone
    // would miss.
    EXPECT_LT(glm::length(sphereSum / float(draws)), 0.05f);
    EXPECT_LT(glm::length(circleSum / float(draws)), 0.05f);
}

TEST(Random, PickReachesEveryElementByReference) {
    RandomScope scope(9);
    std::vector<int> values{10, 20, 30};
    const std::array<int, 4> fixed{1, 2, 3, 4};
    int plain[2] = {0, 0};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[Random::Pick(values)];
        const int& f = Random::Pick(fixed);
        // A returned copy would have an address outside the array.
        ASSERT_GE(&f, fixed.data());
        ASSERT_LT(&f, fixed.data() + fixed.size());
        ++Random::Pick(plain);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The 300 increments land in the array itself only if Pick returns a reference to the element.
    EXPECT_EQ(plain[0] + plain[1], 300);
    EXPECT_GT(plain[0], 0);
    EXPECT_GT(plain[1], 0);
}

TEST(Random, ScopeForcesASequenceAndRestoresTheOuterOne) {
    RandomScope outer(10);
    const auto outerSequence = Draw(6);

    // Seeding by hand restarts the very sequence that RandomScope outer(10) began, so the two can
    // be compared.
    Random::InitState(10);
    auto outerSeen = Draw(3);
    std::vector<uint32_t> forcedSeen;
    {
        RandomScope forced(77);
        forcedSeen = Draw(4);
        {
            // When this scope closes, the forced sequence must go on at its fifth draw, so that
            // both halves together equal eight draws from seed 77.
            RandomScope nested(5);
            Draw(3);
        }
        const auto more = Draw(4);
        forcedSeen.insert(forcedSeen.end(), more.begin(), more.end());
    }
    const auto more = Draw(3);
    outerSeen.insert(outerSeen.end(), more.begin(), more.end());

    // Each scope's draws are invisible to the sequence around it.
    EXPECT_EQ(outerSeen, outerSequence);
    Random::InitState(77);
    EXPECT_EQ(forcedSeen, Draw(8));
}

}  // namespace
