// The background songs: a four-chord loop with bass, a soft pad, a seeded
// pentatonic melody and light drums. Everything that rings past the end is
// folded back onto the start, so each song loops without a seam.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/Clip.h"

namespace synth {

namespace {

// One bar of harmony. The offset moves the whole chord and minor lowers its third from 4 semitones
// to 3.
struct Chord {
    int offset;  // semitones above the song's root
    bool minor;
};

// Everything that tells one song from another. The progression gives one chord per bar and starts
// over after four. The key's minorKey picks the melody's scale, while each chord carries its own
// flag. The bpm must be above zero, since the beat length is divided by it.
struct Song {
    const char* name;
    int root;  // MIDI note of the melody's tonic
    double bpm;
    int bars;
    std::array<Chord, 4> progression;
    bool minorKey;
    double drums;  // 0 (none) .. 1
    bool bellLead;
    uint32_t seed;
};

// Puts a kick on even beats, a snare on odd ones and a hat halfway to the next beat. Volumes are
// scaled by song.drums, so the balance between the three stays the same.
void AddDrums(Samples& s, const Song& song, double beat, int beats) {
    for (int b = 0; b < beats; ++b) {
        double at = b * beat;
        if (b % 2 == 0) {
            AddTone(s,
                    {.wave = Wave::Sine,
                     .from = 120,
                     .to = 45,
                     .start = at,
                     .length = 0.25,
                     .attack = 0.001,
                     .decay = 0.08,
                     .volume = 0.5 * song.drums},
                    true);
        } else {
            // The beat number goes into the seed so that successive snares differ slightly. The
            // hats start from seed * 7, which keeps their seeds apart from these: for seed 201
            // they begin at 1407.
            AddBurst(s,
                     {.start = at,
                      .length = 0.2,
                      .decay = 0.07,
                      .volume = 0.25 * song.drums,
                      .bandFrom = 1800,
                      .bandTo = 1500,
                      .q = 1,
                      .seed = song.seed + static_cast<uint32_t>(b)},
                     true);
            AddTone(s,
                    {.wave = Wave::Triangle,
                     .from = 200,
                     .to = 160,
                     .start = at,
                     .length = 0.1,
                     .attack = 0.001,
                     .decay = 0.04,
                     .volume = 0.15 * song.drums},
                    true);
        }
        AddBurst(s,
                 {.start = at + beat / 2,
                  .length = 0.05,
                  .decay = 0.015,
                  .volume = 0.08 * song.drums,
                  .highCut = 6000,
                  .seed = song.seed * 7 + static_cast<uint32_t>(b)},
                 true);
    }
}

// Lays an eighth-note bass two octaves below the melody's root and a held chord one octave below
// it, bar by bar.
void AddBassAndPad(Samples& s, const Song& song, double beat) {
    static const int bassPattern[8] = {0, -1, 7, 0, 0, -1, 7, 12};  // -1: rest
    const double eighth = beat / 2;
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = song.progression[bar % 4];
        const double barStart = bar * 4 * beat;
        for (int i = 0; i < 8; ++i) {
            if (bassPattern[i] < 0) continue;
            // With root 72 and a chord offset of 7, the bass sits on 72 - 24 + 7 = 55 and its
            // fifth on 62. Rests must be skipped first, or -1 would sound as a semitone below.
            double f = Midi(song.root - 24 + c.offset + bassPattern[i]);
            AddTone(s,
                    {.wave = Wave::Triangle,
                     .from = f,
                     .to = f,
                     .start = barStart + i * eighth,
                     .length = eighth * 0.95,
                     .attack = 0.004,
                     .decay = 0.15,
                     .volume = 0.35},
                    true);
        }
        // For root 72 and a minor chord at offset 9 the pad plays 69, 72 and 76. Each note lasts
        // half a second beyond its bar and so covers the slow attack of the next chord.
        for (int interval : {0, c.minor ? 3 : 4, 7}) {
            double f = Midi(song.root - 12 + c.offset + interval);
            AddTone(s,
                    {.wave = Wave::Triangle,
                     .from = f,
                     .to = f,
                     .start = barStart,
                     .length = 4 * beat + 0.5,
                     .attack = 0.3,
                     .decay = 2.5,
                     .volume = 0.06,
                     .vibratoHz = 4.5,
                     .vibratoDepth = 0.05},
                    true);
            AddTone(s,
                    {.wave = Wave::Sine,
                     .from = f * 2,
                     .to = f * 2,
                     .start = barStart,
                     .length = 4 * beat + 0.5,
                     .attack = 0.4,
                     .decay = 2.0,
                     .volume = 0.03},
                    true);
        }
    }
}

// A random walk over two octaves of the pentatonic scale; each bar opens on
// a tone of its chord. The second half repeats the first with a new last bar.
void AddMelody(Samples& s, const Song& song, double beat) {
    static const int major[5] = {0, 2, 4, 7, 9};
    static const int minor[5] = {0, 3, 5, 7, 10};
    const int* scale = song.minorKey ? minor : major;
    // Maps steps 0 to 9 onto two octaves. In a major song with root 72, step 5 is 84 and step 9 is
    // 93. A negative step would read before the scale table.
    auto noteAt = [&](int step) { return song.root + 12 * (step / 5) + scale[step % 5]; };
    Noise pick(song.seed);
    const int phraseBars = std::min(song.bars, 4);
    std::vector<int> phrase;  // one entry per eighth; -1: rest
    int step = 5;
    for (int bar = 0; bar < song.bars; ++bar) {
        // In an eight-bar song bars 4 to 6 repeat and bar 7 is new; a four-bar song repeats
        // nothing. By then the phrase is complete. Repeats leave the walk and the random draws
        // untouched, so the last bar goes on from where bar 3 stopped.
        const bool repeat = bar >= phraseBars && bar < song.bars - 1;
        const Chord& c = song.progression[bar % 4];
        for (int i = 0; i < 8; ++i) {
            int note = -1;
            if (repeat) {
                note = phrase[(bar % phraseBars) * 8 + i];
            } else if (i == 0) {
                // The chord tone of the scale nearest the walk.
                int best = step, bestGap = 99;
                for (int cand = 0; cand < 10; ++cand) {
                    // Semitones above the chord's root within an octave. Adding 120 keeps the
                    // value positive, as % keeps the sign in C++: scale tone 2 over offset 7 gives
                    // 115 % 12 = 7, the fifth.
                    int pitch = (noteAt(cand) - song.root - c.offset + 120) % 12;
                    bool chordTone = pitch == 0 || pitch == 7 || pitch == (c.minor ? 3 : 4);
                    // The strict comparison gives a tie to the lower step. If no tone fits, best
                    // still holds the current step.
                    if (chordTone && std::abs(cand - step) < bestGap) {
                        best = cand;
                        bestGap = std::abs(cand - step);
                    }
                }
                step = best;
                note = noteAt(step);
            } else if (pick.Unit() < (i % 2 == 0 ? 0.7 : 0.35)) {
                step = std::clamp(step + pick.Index(5) - 2, 0, 9);
                note = noteAt(step);
            }
            // Rests are stored too, and before the skip below, so that bar * 8 + i finds the right
            // entry.
            if (bar < phraseBars) phrase.push_back(note);
            if (note < 0) continue;
            double at = (bar * 8 + i) * beat / 2;
            if (song.bellLead)
                AddBell(s, at, Midi(note), 0.18, 0.16, 2.0, true);
            else
                AddTone(s,
                        {.wave = Wave::Square,
                         .from = Midi(note),
                         .to = Midi(note),
                         .start = at,
                         .length = beat * 0.6,
                         .attack = 0.006,
                         .decay = 0.12,
                         .volume = 0.1},
                        true);
        }
    }
}

// The buffer is exactly as long as the loop, since tails fold back at its end: at 120 bpm a beat
// is 0.5 seconds and eight bars make 16.
Clip Render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    Samples s(static_cast<size_t>(SamplesFor(song.bars * 4 * beat)), 0.0f);
    AddBassAndPad(s, song, beat);
    AddMelody(s, song, beat);
    if (song.drums > 0) AddDrums(s, song, beat, song.bars * 4);
    Finish(s, 0.6, false);
    return {song.name, s};
}

}  // namespace

// Renders the table in order. Each progression needs four chords, and its offsets count from that
// song's own root.
std::vector<Clip> Songs() {
    static const Song songs[] = {
        {"music_1.wav", 72, 120, 8, {{{0, false}, {7, false}, {9, true}, {5, false}}}, false, 1.0, true, 201},
        {"music_2.wav",
         69,
         128,
         8,
         {{{0, true}, {8, false}, {3, false}, {10, false}}},
         true,
         0.8,
         false,
         202},
        {"music_3.wav", 65, 96, 4, {{{0, false}, {9, true}, {2, true}, {7, false}}}, false, 0.4, true, 203},
    };
    std::vector<Clip> clips;
    for (const Song& song : songs) clips.push_back(Render(song));
    return clips;
}

}  // namespace synth
