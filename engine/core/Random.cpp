#include "engine/core/Random.h"

#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

// xoshiro128**, seeded through splitmix64. Both are fixed integer recipes, and every
// distribution below is built on them by hand, so a seed replays identically anywhere.
constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Two distinct splitmix outputs are never both zero, so the state is always usable.
constexpr Random::State SeedState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    return {{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)}};
}

// The only copy of the generator. Constant-initialised, so it is valid even for code that
// draws during static initialisation, before the game seeds it.
constinit Random::State g_state = SeedState(0x5eed1e5u);

// Uniform in [0, range) for range >= 1, without modulo bias (multiply-shift with rejection).
uint32_t Bounded(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(Random::NextUInt()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Offsets past INT_MAX wrap back into int; the 64-bit sum is always inside int's range.
int OffsetFrom(int base, uint32_t offset) {
    return static_cast<int>(static_cast<int64_t>(base) + static_cast<int64_t>(offset));
}

// Squared length in double: float products are exact there, so the accept test cannot be
// changed by a compiler fusing multiply-adds.
bool InsideUnit(double x, double y, double z) {
    return x * x + y * y + z * z <= 1.0;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    g_state = SeedState(seed);
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    assert((state.words[0] | state.words[1] | state.words[2] | state.words[3]) != 0);
    g_state = state;
}

uint32_t Random::NextUInt() {
    auto& s = g_state.words;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto width = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return OffsetFrom(min, Bounded(width));
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) std::swap(min, max);
    const int64_t width = static_cast<int64_t>(max) - min + 1;
    if (width > std::numeric_limits<uint32_t>::max()) return OffsetFrom(min, NextUInt());
    return OffsetFrom(min, Bounded(static_cast<uint32_t>(width)));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by the top value makes 1 reachable. The
    // division is correctly rounded, so it is the same everywhere.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    // Double keeps high - low from overflowing for huge bounds; the clamp absorbs rounding.
    const double t = Value();
    const auto v = static_cast<float>(low + (static_cast<double>(high) - low) * t);
    return v < low ? low : (v > high ? high : v);
}

float Random::RangeHalfOpen(float low, float high) {
    if (!(high > low)) return low;
    const double t = static_cast<double>(NextUInt() >> 8) * 0x1p-24;  // [0, 1)
    const auto v = static_cast<float>(low + (static_cast<double>(high) - low) * t);
    // Rounding to float can land on high even though t < 1.
    if (v >= high) return std::nextafter(high, low);
    return v < low ? low : v;
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (InsideUnit(x, y, z)) return {x, y, z};
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (InsideUnit(x, y, 0.0)) return {x, y};
    }
}

RandomScope::RandomScope(uint32_t seed) : saved(Random::GetState()) {
    Random::InitState(seed);
}

RandomScope::~RandomScope() {
    Random::SetState(saved);
}

}  // namespace eng
