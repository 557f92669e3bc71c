// The game's one random generator: seeded once, shared by every system, and giving the same
// sequence for a seed on every platform and standard library. Main thread only.
#pragma once

#include <array>
#include <cassert>
#include <climits>
#include <cstdint>
#include <glm/glm.hpp>
#include <iterator>

namespace eng {

class Random {
public:
    // The whole generator. Copy it out to snapshot a run, SetState to resume it.
    struct State {
        std::array<uint32_t, 4> words;
        bool operator==(const State&) const = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    // The state must not be all zero (the generator would only ever return 0).
    static void SetState(const State& state);

    // Raw 32 bits.
    static uint32_t NextUInt();

    // [min, max); min when max <= min.
    static int Range(int min, int max);
    // [min, max] with the bounds in either order.
    static int RangeInclusive(int min, int max);
    // [0, count); 0 when count <= 0.
    static int Index(int count) { return Range(0, count); }

    // [0, 1], both ends reachable.
    static float Value();
    // Between the two bounds inclusive, in either order. Bounds must be finite.
    static float Range(float a, float b);
    // [low, high), never high itself; low when high <= low. Bounds must be finite.
    static float RangeHalfOpen(float low, float high);

    // Uniform over the volume / area, length <= 1.
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();

    // An element at a uniform index. The container must not be empty.
    template <class C>
    static auto& Pick(C& container) {
        const auto size = std::size(container);
        assert(size > 0 && size <= static_cast<decltype(size)>(INT_MAX));
        return *std::next(std::begin(container), Index(static_cast<int>(size)));
    }
};

// Swaps in a freshly seeded generator for its lifetime (tests forcing a sequence) and puts the
// previous state back on destruction, so the surrounding sequence carries on as if untouched.
class RandomScope {
public:
    explicit RandomScope(uint32_t seed);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    Random::State saved;
};

}  // namespace eng
