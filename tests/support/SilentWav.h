// WAV files of silence for sound tests: PCM of any rate, channel count and
// sample width, so tests need no sound files on disk.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> SilentWav(int rate, int channels, int bits, int frames) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<uint32_t>(channels * bits / 8), 2);
    put(static_cast<uint32_t>(bits), 2);
    tag("data");
    put(dataBytes, 4);
    out.resize(out.size() + dataBytes, bits == 8 ? 0x80 : 0);
    return out;
}

// Mono 16-bit at 8000 Hz.
inline std::vector<uint8_t> SilentWav(int frames) {
    return SilentWav(8000, 1, 16, frames);
}
