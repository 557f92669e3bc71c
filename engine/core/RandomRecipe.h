// The generator's recipe: xoshiro128** seeded through splitmix64, two fixed
// integer recipes, so a seed replays the same everywhere. Shared by the
// game's one generator (Random) and the generators that must not move it
// (each simulated service has its own).
#pragma once

#include <array>
#include <cstdint>

namespace eng::random_recipe {

using Words = std::array<uint32_t, 4>;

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
constexpr Words SeedWords(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    return {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
}

constexpr uint32_t Next(Words& s) {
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

}  // namespace eng::random_recipe
