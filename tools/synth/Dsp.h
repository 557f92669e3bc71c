// The building blocks every clip is made of: a seeded noise source,
// oscillators, envelopes and simple filters, all on mono float samples.
// Everything is deterministic: the same recipe always gives the same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Samples = std::vector<float>;

inline int SamplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
inline double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// xorshift32: small, fast and the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextUInt() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // [0, 1)
    double Unit() { return (NextUInt() >> 8) * (1.0 / 16777216.0); }
    // [-1, 1)
    double Next() { return Unit() * 2 - 1; }
    int Index(int count) { return static_cast<int>(Unit() * count); }

private:
    uint32_t state;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Square and saw are summed from their partials below the Nyquist limit, so
// high notes stay clean at the low sample rate.
inline double Oscillate(Wave wave, double phase, double freq) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle: {
            double p = phase - std::floor(phase);
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        }
        case Wave::Square:
        case Wave::Saw: {
            const bool odd = wave == Wave::Square;
            double sum = 0;
            for (int k = 1; k <= 24 && k * freq < kRate * 0.45; k += odd ? 2 : 1)
                sum += std::sin(kTwoPi * phase * k) / k;
            return sum * (odd ? 4 / kPi : 2 / kPi) * 0.8;
        }
    }
    return 0;
}

// Linear rise over `attack`, then exponential fall with time constant `decay`.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, hold at 1, then linear release; zero outside [0, length].
inline double Gate(double t, double attack, double length, double release) {
    if (t < 0 || t > length) return 0;
    double level = t < attack ? t / attack : 1;
    if (t > length - release) level = std::min(level, (length - t) / release);
    return level;
}

// One-pole low-pass; the cutoff may change every sample.
class LowPass {
public:
    double Process(double x, double cutoffHz) {
        double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
        z += a * (x - z);
        return z;
    }

private:
    double z = 0;
};

class HighPass {
public:
    double Process(double x, double cutoffHz) { return x - low.Process(x, cutoffHz); }

private:
    LowPass low;
};

// State-variable filter: band-pass for whooshes, low-pass with resonance for pads.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q) {
        double f = 2 * std::sin(kPi * std::min(cutoffHz, kRate * 0.2) / kRate);
        double damp = 1 / std::max(q, 0.5);
        low += f * band;
        double high = x - low - damp * band;
        band += f * high;
        return {low, band, high};
    }

private:
    double low = 0, band = 0;
};

// A tone whose pitch glides exponentially from `from` to `to` over its length.
struct Tone {
    Wave wave = Wave::Sine;
    double from = 440, to = 440;
    double start = 0, length = 0.2;
    double attack = 0.005, decay = 0.1;
    double volume = 0.5;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

// Adds the tone into `out` (wrapping past the end when `wrap`, for loops).
inline void AddTone(Samples& out, const Tone& tone, bool wrap = false) {
    const int first = SamplesFor(tone.start);
    const int count = SamplesFor(tone.length);
    const int size = static_cast<int>(out.size());
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double glide = tone.length > 0 ? t / tone.length : 0;
        double freq = tone.from * std::pow(tone.to / tone.from, glide);
        if (tone.vibratoDepth > 0)
            freq *= std::pow(2.0, tone.vibratoDepth / 12 * std::sin(kTwoPi * tone.vibratoHz * t));
        phase += freq / kRate;
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[at] += static_cast<float>(tone.volume * Pluck(t, tone.attack, tone.decay) *
                                      Oscillate(tone.wave, phase, freq));
    }
}

// A struck bell: two-operator frequency modulation, bright at first and mellowing.
inline void AddBell(Samples& out, double start, double freq, double decay, double volume, double ratio = 3.5,
                    bool wrap = false) {
    const int first = SamplesFor(start);
    const int count = SamplesFor(decay * 6);
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double index = 2.5 * std::exp(-t / (decay * 0.4));
        double mod = std::sin(kTwoPi * freq * ratio * t) * index;
        double s = std::sin(kTwoPi * freq * t + mod) * Pluck(t, 0.002, decay);
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[at] += static_cast<float>(volume * s);
    }
}

// A burst of filtered noise: low-pass and band-pass cutoffs glide
// exponentially over the burst; `swell` shapes it as one smooth rise and fall.
struct Burst {
    double start = 0, length = 0.1, attack = 0.001, decay = 0.05, volume = 0.5;
    double lowFrom = 0, lowTo = 0;             // 0: no low-pass
    double bandFrom = 0, bandTo = 0, q = 1.5;  // 0: no band-pass
    double highCut = 0;
    bool swell = false;
    uint32_t seed = 1;
};

inline double Glide(double from, double to, double f) {
    return from * std::pow(to / from, f);
}

inline void AddBurst(Samples& out, const Burst& b, bool wrap = false) {
    Noise noise(b.seed);
    LowPass low;
    HighPass high;
    Svf band;
    const int first = SamplesFor(b.start);
    const int count = SamplesFor(b.length);
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        double t = static_cast<double>(i) / kRate;
        double f = static_cast<double>(i) / count;
        double x = noise.Next();
        if (b.bandFrom > 0) x = band.Process(x, Glide(b.bandFrom, b.bandTo, f), b.q).band;
        if (b.lowFrom > 0) x = low.Process(x, Glide(b.lowFrom, b.lowTo, f));
        if (b.highCut > 0) x = high.Process(x, b.highCut);
        double env = b.swell ? std::pow(std::sin(kPi * f), 2) : Pluck(t, b.attack, b.decay);
        out[at] += static_cast<float>(b.volume * env * x);
    }
}

// Scales the clip so its loudest sample sits at `peak`, and fades the last
// few milliseconds so a cut-off clip never clicks.
inline void Finish(Samples& out, double peak, bool fadeTail = true) {
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : out) s = static_cast<float>(s * peak / loudest);
    if (!fadeTail) return;
    const int fade = std::min<int>(SamplesFor(0.004), static_cast<int>(out.size()));
    for (int i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace synth
