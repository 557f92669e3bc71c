#include "engine/core/Random.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/RandomRecipe.h"

namespace eng {

namespace {

// Every distribution below is built by hand on the recipe, so a seed replays identically anywhere.
constexpr Random::State SeedState(uint32_t seed) {
    return {random_recipe::SeedWords(seed)};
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
    return random_recipe::Next(g_state.words);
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
