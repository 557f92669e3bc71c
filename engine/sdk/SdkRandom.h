// A service's own seeded generator, so one service's draws never move
// another's or the game's (the same recipe as eng::Random, but an instance).
// Not locked: its service draws under its own lock.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace eng {

class SdkRandom {
public:
    using State = std::array<uint32_t, 4>;

    // Seeded from the run's seed and the service's name, so each service has its own sequence.
    SdkRandom(uint32_t seed, std::string_view service);

    void Seed(uint32_t seed, std::string_view service);
    const State& state() const { return words; }

    uint32_t NextUInt();
    // [0, 1).
    double Value();
    // [low, high]; low when high <= low.
    double Range(double low, double high);
    // True with probability p (0 never, 1 always).
    bool Chance(double p);
    // [0, count); 0 when count <= 0.
    int Index(int count);

private:
    State words{};
};

}  // namespace eng
