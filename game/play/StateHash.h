// One number for the state that decides how the game goes on: every fighter
// (kind, name, shown, position, rotation, bars, level, experience, target,
// stun and freeze, its own clock, the skill it casts, its movement, a
// monster's state machine, death and respawn, a rival fighter's hunt, kill
// goal and time on the island), the player's stick, movement, jump and
// camera yaw, the wallet and the boosts' ends, the player's inventory, the
// loaded scenes (the island), the frame clocks, the random generator and the
// simulated services (their generators and pending callbacks). Two
// runs of the same script and seed give the same number at every frame; the
// play session prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class StateHash {
public:
    // Of the current world.
    static uint64_t Compute();
    // Sixteen hex digits.
    static std::string Hex(uint64_t hash);

    // The parts, for tests and for hashing more than the game's own state.
    void Add(const void* bytes, size_t size);
    void Add(std::string_view text);
    template <class T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    uint64_t value() const { return state; }

private:
    uint64_t state = 14695981039346656037ull;  // FNV-1a, 64 bits
};
