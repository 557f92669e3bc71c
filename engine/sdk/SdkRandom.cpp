/*
 * Draws repeatable numbers for one simulated service. Seeding combines the run's seed with a hash
 * of the service's name into the state words; each draw advances them, and the other draws are
 * built on NextUInt.
 */
#include "engine/sdk/SdkRandom.h"

#include "engine/core/RandomRecipe.h"

namespace eng {

namespace {

// FNV-1a of the name: fixed on every platform, unlike std::hash.
uint64_t NameHash(std::string_view name) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

SdkRandom::SdkRandom(uint32_t seed, std::string_view service) {
    Seed(seed, service);
}

void SdkRandom::Seed(uint32_t seed, std::string_view service) {
    words = random_recipe::SeedWords((static_cast<uint64_t>(seed) << 32) ^ NameHash(service));
}

uint32_t SdkRandom::NextUInt() {
    return random_recipe::Next(words);
}

double SdkRandom::Value() {
    return static_cast<double>(NextUInt()) / 4294967296.0;
}

double SdkRandom::Range(double low, double high) {
    if (high <= low) return low;
    return low + (high - low) * Value();
}

// The certain cases return without drawing, so they leave the sequence where it was.
bool SdkRandom::Chance(double p) {
    if (p <= 0) return false;
    if (p >= 1) return true;
    return Value() < p;
}

int SdkRandom::Index(int count) {
    if (count <= 0) return 0;
    // Scales the draw into the range: with count 3, a draw of 0x80000000 gives 1.
    return static_cast<int>((static_cast<uint64_t>(NextUInt()) * static_cast<uint64_t>(count)) >> 32);
}

}  // namespace eng
