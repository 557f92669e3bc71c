// Recipes of the short sounds. Pickups and interface sounds sit high and
// bright, combat sounds low and short, so they never mask each other.
#include <cmath>

#include "tools/synth/Clip.h"

namespace synth {

namespace {

// Gives each recipe a zeroed buffer, so layers can be added with plain sums. The length is settled
// here, and a recipe must choose seconds long enough for its last layer. Seconds must not be
// negative, as the cast to size_t would turn a negative count into a huge one.
Samples Blank(double seconds) {
    return Samples(static_cast<size_t>(SamplesFor(seconds)), 0.0f);
}

// Filters the buffer in place with a cutoff that glides from one end of the clip to the other. It
// acts on whatever has been added so far, so its place among the layers decides which of them are
// darkened.
void SweepLowPass(Samples& s, double from, double to) {
    // One filter runs through the whole buffer because it carries its state from sample to sample;
    // a new one per sample would not smooth anything.
    LowPass low;
    // The position i / size runs from 0 to just under 1, so the cutoff comes close to its end
    // value without quite reaching it. An empty buffer skips the loop, so there is no division by
    // zero.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(low.Process(s[i], Glide(from, to, static_cast<double>(i) / s.size())));
}

// Adds one buffer onto another, sample by sample, and stops at the shorter of the two. The target
// keeps its length, so a longer source loses its tail. Sums are not clipped here.
void Mix(Samples& into, const Samples& from, double volume = 1) {
    for (size_t i = 0; i < into.size() && i < from.size(); ++i)
        into[i] += static_cast<float>(from[i] * volume);
}

// A falling sine carries the click, a lower triangle gives it body and 12 ms of noise makes the
// edge. The decays of 3 to 12 ms are far shorter than the 50 ms tones, so the sound is nearly gone
// before the tones end.
Clip Click() {
    Samples s = Blank(0.06);
    AddTone(s, {.wave = Wave::Sine,
                .from = 2200,
                .to = 1400,
                .length = 0.05,
                .attack = 0.001,
                .decay = 0.008,
                .volume = 0.6});
    AddTone(s, {.wave = Wave::Triangle,
                .from = 700,
                .to = 650,
                .length = 0.05,
                .attack = 0.001,
                .decay = 0.012,
                .volume = 0.3});
    AddBurst(s, {.length = 0.012, .decay = 0.003, .volume = 0.3, .highCut = 3000, .seed = 11});
    // Finish follows the last layer in each recipe, so that it works on the whole mix. A layer
    // added below it would be left out of that step.
    Finish(s, 0.7);
    return {"click.wav", s};
}

// Built like Click from two tones and a noise edge, but with the triangle on top at 3000 and the
// attacks halved to 0.5 ms, which makes it sharper and thinner.
Clip WheelTick() {
    Samples s = Blank(0.05);
    AddTone(s, {.wave = Wave::Triangle,
                .from = 3000,
                .to = 2400,
                .length = 0.04,
                .attack = 0.0005,
                .decay = 0.006,
                .volume = 0.5});
    AddTone(s, {.wave = Wave::Sine,
                .from = 900,
                .to = 850,
                .length = 0.045,
                .attack = 0.0005,
                .decay = 0.01,
                .volume = 0.4});
    AddBurst(s, {.length = 0.008, .decay = 0.002, .volume = 0.25, .highCut = 4000, .seed = 12});
    Finish(s, 0.6);
    return {"wheel_tick.wav", s};
}

// Two square notes five semitones apart, 83 then 88, make the rising chime. The bell at 100 is an
// octave above the second note and starts with it at 0.07, so the two are heard as one.
Clip CollectGold() {
    Samples s = Blank(0.4);
    AddTone(s, {.wave = Wave::Square,
                .from = Midi(83),
                .to = Midi(83),
                .length = 0.08,
                .attack = 0.002,
                .decay = 0.2,
                .volume = 0.35});
    // The start at 0.07 lies just inside the first note's 0.08 length, which leaves no gap between
    // them. The end, 0.07 + 0.33 = 0.40, is exactly the length of the buffer, so a longer note
    // needs a longer Blank.
    AddTone(s, {.wave = Wave::Square,
                .from = Midi(88),
                .to = Midi(88),
                .start = 0.07,
                .length = 0.33,
                .attack = 0.002,
                .decay = 0.12,
                .volume = 0.35});
    AddBell(s, 0.07, Midi(100), 0.1, 0.15, 2.0);
    Finish(s, 0.7);
    return {"collect_gold.wav", s};
}

Clip CollectGem() {
    Samples s = Blank(0.55);
    // The steps of 4, 3 and 5 semitones spell a major chord with its root repeated an octave up.
    // The bells start at 0, 0.04, 0.08 and 0.12, close enough to blur into a quick strum.
    const int notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) AddBell(s, 0.04 * i, Midi(notes[i]), 0.12, 0.4, 2.0);
    AddBurst(s, {.start = 0.1, .length = 0.35, .volume = 0.05, .highCut = 6000, .swell = true, .seed = 13});
    Finish(s, 0.7);
    return {"collect_gem.wav", s};
}

// What sets one hit apart from another; Hit supplies the layers and their balance. The tone values
// are in hertz and the decays in seconds. The table in Effects fills the fields by position, so
// their order here must match its rows.
struct HitShape {
    const char* name;
    double thumpFrom, thumpTo, thumpDecay, noiseCut, noiseDecay;
    uint32_t seed;
};

// Layers a falling sine thump, a brief triangle knock above it and a burst of noise that grows
// duller. The knock and the end of the noise sweep are derived from the shape, so they follow when
// a row is retuned.
Clip Hit(const HitShape& h) {
    Samples s = Blank(0.3);
    AddTone(s, {.wave = Wave::Sine,
                .from = h.thumpFrom,
                .to = h.thumpTo,
                .length = 0.28,
                .attack = 0.001,
                .decay = h.thumpDecay,
                .volume = 0.8});
    // The knock starts at three times the thump's first frequency and falls by half. For a
    // thumpFrom of 200 it goes from 600 to 300 within 50 ms, while the thump itself still has most
    // of its length to run.
    AddTone(s, {.wave = Wave::Triangle,
                .from = h.thumpFrom * 3,
                .to = h.thumpFrom * 1.5,
                .length = 0.05,
                .attack = 0.0005,
                .decay = 0.015,
                .volume = 0.2});
    // The noise closes to a quarter of its first cutoff: a noiseCut of 2500 ends at 625. The seed
    // comes from the row so that the hits do not share one noise pattern.
    AddBurst(s, {.length = 0.2,
                 .decay = h.noiseDecay,
                 .volume = 0.6,
                 .lowFrom = h.noiseCut,
                 .lowTo = h.noiseCut / 4,
                 .seed = h.seed});
    Finish(s, 0.85);
    return {h.name, s};
}

// A short swish leads into the blow. The body starts at 0.06, while the 0.08 swish is still
// swelling out, so the two overlap by 20 ms and no gap opens before the impact.
Clip Punch() {
    Samples s = Blank(0.35);
    AddBurst(s, {.length = 0.08, .volume = 0.25, .bandFrom = 900, .bandTo = 2400, .swell = true, .seed = 21});
    Samples body = Blank(0.35);
    AddTone(body, {.wave = Wave::Sine,
                   .from = 180,
                   .to = 55,
                   .start = 0.06,
                   .length = 0.28,
                   .attack = 0.001,
                   .decay = 0.1,
                   .volume = 0.9});
    // This must start together with the thump above, at 0.06. Moving one without the other would
    // split the impact into two.
    AddBurst(body, {.start = 0.06,
                    .length = 0.2,
                    .decay = 0.05,
                    .volume = 0.6,
                    .lowFrom = 2000,
                    .lowTo = 400,
                    .seed = 22});
    // Both buffers are 0.35 long, so Mix drops nothing. If one Blank is changed, the other has to
    // follow.
    Mix(s, body);
    Finish(s, 0.85);
    return {"punch.wav", s};
}

// A wavering saw falls two octaves, from 392 to 98, while the filter closes over it. A low thump
// marks the moment it begins.
Clip Die() {
    Samples s = Blank(0.9);
    AddTone(s, {.wave = Wave::Saw,
                .from = 392,
                .to = 98,
                .start = 0.02,
                .length = 0.85,
                .attack = 0.01,
                .decay = 0.5,
                .volume = 0.35,
                .vibratoHz = 6,
                .vibratoDepth = 0.3});
    // This runs before the thump is added, so the saw alone is darkened. Below the next call it
    // would filter the thump as well and soften its attack.
    SweepLowPass(s, 3000, 300);
    AddTone(s, {.wave = Wave::Sine,
                .from = 120,
                .to = 40,
                .length = 0.3,
                .attack = 0.001,
                .decay = 0.1,
                .volume = 0.6});
    Finish(s, 0.8);
    return {"die.wav", s};
}

// A slower and lower fall than Die. The square stays an octave under the saw all the way, 110
// under 220 and 27.5 under 55, so the two move as one voice.
Clip DieHeavy() {
    Samples s = Blank(1.1);
    AddTone(s, {.wave = Wave::Saw,
                .from = 220,
                .to = 55,
                .length = 1.05,
                .attack = 0.01,
                .decay = 0.6,
                .volume = 0.35});
    AddTone(s, {.wave = Wave::Square,
                .from = 110,
                .to = 27.5,
                .length = 1.05,
                .attack = 0.01,
                .decay = 0.5,
                .volume = 0.25});
    // Both tones pass through this filter. The noise is added afterwards because it brings its own
    // falling cutoff, and filtering it here too would darken it twice.
    SweepLowPass(s, 1500, 150);
    AddBurst(s, {.length = 1.0,
                 .attack = 0.02,
                 .decay = 0.4,
                 .volume = 0.4,
                 .lowFrom = 400,
                 .lowTo = 120,
                 .seed = 31});
    Finish(s, 0.8);
    return {"die_heavy.wav", s};
}

// Four quick notes climb a major chord, the full chord answers an octave above where they began,
// and three bells sparkle over it.
Clip LevelUp() {
    Samples s = Blank(1.1);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Notes start every 0.07 but last 0.12, so each runs 0.05 into the next and the climb
        // sounds joined. The last one starts at 0.21.
        double at = 0.07 * i, f = Midi(run[i]);
        AddTone(s, {.wave = Wave::Square,
                    .from = f,
                    .to = f,
                    .start = at,
                    .length = 0.12,
                    .attack = 0.003,
                    .decay = 0.08,
                    .volume = 0.22});
        AddBell(s, at, f, 0.15, 0.25, 2.0);
    }
    // The chord enters at 0.28, which is the fifth step of the same 0.07 pulse. It ends at 1.08,
    // inside the 1.1 buffer. Changing the pulse above means moving this start as well.
    for (int note : {84, 88, 91})
        AddTone(s, {.wave = Wave::Triangle,
                    .from = Midi(note),
                    .to = Midi(note),
                    .start = 0.28,
                    .length = 0.8,
                    .attack = 0.01,
                    .decay = 0.35,
                    .volume = 0.2,
                    .vibratoHz = 5,
                    .vibratoDepth = 0.15});
    const int sparkle[] = {100, 103, 108};
    for (int i = 0; i < 3; ++i) AddBell(s, 0.3 + 0.06 * i, Midi(sparkle[i]), 0.1, 0.1, 2.0);
    Finish(s, 0.75);
    return {"level_up.wav", s};
}

// A fanfare: three short steps up, a fourth note held longer, then a full chord to the end. The
// steps lead from 67 up to 79, exactly one octave.
Clip SpinWin() {
    Samples s = Blank(1.4);
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        double at = 0.1 * i, f = Midi(run[i]);
        AddTone(s, {.wave = Wave::Square,
                    .from = f,
                    .to = f,
                    .start = at,
                    .length = 0.12,
                    .attack = 0.003,
                    .decay = 0.1,
                    .volume = 0.25});
        // Half the frequency is an octave lower, which thickens the lead without adding a new note
        // to the harmony.
        AddTone(s, {.wave = Wave::Triangle,
                    .from = f / 2,
                    .to = f / 2,
                    .start = at,
                    .length = 0.12,
                    .attack = 0.003,
                    .decay = 0.1,
                    .volume = 0.2});
    }
    // The held note takes the next step of the 0.1 pulse and ends at 0.3 + 0.25 = 0.55, just as
    // the chord comes in.
    AddTone(s, {.wave = Wave::Square,
                .from = Midi(79),
                .to = Midi(79),
                .start = 0.3,
                .length = 0.25,
                .attack = 0.003,
                .decay = 0.12,
                .volume = 0.25});
    // Four notes with two voices each give eight layers at once, and their volumes add up to 1.2.
    // That is why each is set so low. They end at 0.55 + 0.85 = 1.4, the very end of the buffer.
    for (int note : {72, 76, 79, 84}) {
        AddTone(s, {.wave = Wave::Square,
                    .from = Midi(note),
                    .to = Midi(note),
                    .start = 0.55,
                    .length = 0.85,
                    .attack = 0.01,
                    .decay = 0.5,
                    .volume = 0.12,
                    .vibratoHz = 5.5,
                    .vibratoDepth = 0.2});
        AddTone(s, {.wave = Wave::Triangle,
                    .from = Midi(note),
                    .to = Midi(note),
                    .start = 0.55,
                    .length = 0.85,
                    .attack = 0.01,
                    .decay = 0.5,
                    .volume = 0.18});
    }
    Finish(s, 0.75);
    return {"spin_win.wav", s};
}

// Noise sweeps up tenfold, from 300 to 3000, as if drawing things together, and a soft thump with
// two bells marks the moment they join.
Clip Merge() {
    Samples s = Blank(0.8);
    AddBurst(
        s,
        {.length = 0.35, .volume = 0.5, .bandFrom = 300, .bandTo = 3000, .q = 2, .swell = true, .seed = 41});
    // The impact at 0.33 comes just before the 0.35 sweep ends, so the rise runs straight into it.
    // The first bell shares this start and must move with it.
    AddTone(s, {.wave = Wave::Sine,
                .from = 200,
                .to = 100,
                .start = 0.33,
                .length = 0.2,
                .attack = 0.001,
                .decay = 0.06,
                .volume = 0.3});
    AddBell(s, 0.33, Midi(93), 0.2, 0.35, 2.0);
    AddBell(s, 0.38, Midi(100), 0.25, 0.3, 2.0);
    Finish(s, 0.75);
    return {"merge.wav", s};
}

// Seven bells with notes picked from a pentatonic scale, over a faint swell of noise. Any two
// notes of that scale sit well together, so random picks do not clash.
Clip FragAppear() {
    Samples s = Blank(0.6);
    const int pentatonic[] = {84, 86, 88, 91, 93, 96};
    Noise pick(51);
    for (int i = 0; i < 7; ++i) {
        // The delay of up to about 15 ms loosens the even 0.05 spacing without letting bells swap
        // places. Drawing it in its own statement also fixes the order of the random draws; within
        // one argument list that order would be up to the compiler.
        double at = 0.05 * i + pick.Unit() * 0.015;
        // Index(6) must match the number of notes in the table. The value 0.25 - 0.025 * i falls
        // from 0.25 to 0.10 over the seven bells and would reach zero at i = 10, which limits how
        // many can be added.
        AddBell(s, at, Midi(pentatonic[pick.Index(6)]), 0.08, 0.25 - 0.025 * i, 2.0);
    }
    AddBurst(s, {.length = 0.4, .volume = 0.05, .highCut = 5000, .swell = true, .seed = 52});
    Finish(s, 0.7);
    return {"frag_appear.wav", s};
}

// A square rises from 260 to 620 with a sine exactly an octave above it at both ends. If one sweep
// is retuned, double or halve the other to keep them locked together.
Clip Jump() {
    Samples s = Blank(0.22);
    AddTone(s, {.wave = Wave::Square,
                .from = 260,
                .to = 620,
                .length = 0.16,
                .attack = 0.004,
                .decay = 0.08,
                .volume = 0.3});
    AddTone(s, {.wave = Wave::Sine,
                .from = 520,
                .to = 1240,
                .length = 0.16,
                .attack = 0.004,
                .decay = 0.08,
                .volume = 0.2});
    AddBurst(s, {.length = 0.1, .volume = 0.1, .bandFrom = 800, .bandTo = 2000, .swell = true, .seed = 61});
    Finish(s, 0.7);
    return {"jump.wav", s};
}

// Two held notes an octave apart, 55 and 67, hum behind a muffled wash of noise that fades faster
// than they do.
Clip Teleport() {
    Samples s = Blank(1.2);
    AddTone(s, {.wave = Wave::Saw,
                .from = Midi(55),
                .to = Midi(55),
                .start = 0.1,
                .length = 0.9,
                .attack = 0.08,
                .decay = 0.6,
                .volume = 0.3,
                .vibratoHz = 4,
                .vibratoDepth = 0.1});
    AddTone(s, {.wave = Wave::Triangle,
                .from = Midi(67),
                .to = Midi(67),
                .start = 0.1,
                .length = 0.9,
                .attack = 0.08,
                .decay = 0.6,
                .volume = 0.2});
    // Both hums are filtered here, before the noise goes in. The noise has its own cutoff, which
    // starts higher at 1200 and would lose its opening if it were filtered again.
    SweepLowPass(s, 900, 600);
    AddBurst(s, {.length = 1.1,
                 .attack = 0.01,
                 .decay = 0.3,
                 .volume = 0.4,
                 .lowFrom = 1200,
                 .lowTo = 300,
                 .seed = 71});
    Finish(s, 0.75);
    return {"teleport.wav", s};
}

// A boat setting off: a low two-note horn over water lapping at the hull
// and a bell on the pier.
Clip BoatDeparture() {
    Samples s = Blank(2.4);
    // The notes are doubles so that note - 0.3 keeps its fraction: the horn sags by less than a
    // third of a semitone as it sounds. The two are seven semitones apart, an open fifth.
    for (const double note : {43.0, 50.0})
        AddTone(s, {.wave = Wave::Saw,
                    .from = Midi(note),
                    .to = Midi(note - 0.3),
                    .start = 0.05,
                    .length = 1.3,
                    .attack = 0.12,
                    .decay = 0.5,
                    .volume = 0.22,
                    .vibratoHz = 3,
                    .vibratoDepth = 0.05});
    // The horn is muffled before the bell and the water are added, so they stay clear in front of
    // it.
    SweepLowPass(s, 700, 400);
    AddBell(s, 0.02, Midi(84), 0.35, 0.12);
    // The waves start at 0.4, 1.0 and 1.6 and last 0.7, so each overlaps the next by 0.1. The last
    // ends at 2.3, inside the 2.4 buffer; a fourth would need a longer one.
    for (int wave = 0; wave < 3; ++wave)
        AddBurst(s, {.start = 0.4 + wave * 0.6,
                     .length = 0.7,
                     .attack = 0.25,
                     .decay = 0.35,
                     .volume = 0.22,
                     .bandFrom = 500,
                     .bandTo = 250,
                     .swell = true,
                     .seed = static_cast<uint32_t>(81 + wave)});
    Finish(s, 0.7);
    return {"boat_departure.wav", s};
}

// A single layer of band-passed noise whose centre triples from 600 to 1800 while it swells, which
// is heard as something passing by.
Clip Swing() {
    Samples s = Blank(0.3);
    AddBurst(s, {.length = 0.28,
                 .volume = 0.7,
                 .bandFrom = 600,
                 .bandTo = 1800,
                 .q = 1.2,
                 .swell = true,
                 .seed = 81});
    Finish(s, 0.7);
    return {"swing.wav", s};
}

Clip Slash() {
    Samples s = Blank(0.45);
    AddBurst(s, {.length = 0.22,
                 .volume = 0.7,
                 .bandFrom = 900,
                 .bandTo = 3200,
                 .q = 1.5,
                 .swell = true,
                 .seed = 82});
    // The tones are not whole multiples of the lowest: 3270 / 2100 is about 1.56 and 4950 / 2100
    // about 2.36. This makes them ring like metal instead of fusing into one note. They enter at
    // 0.08, in the middle of the swish.
    for (double partial : {2100.0, 3270.0, 4950.0})
        AddTone(s, {.wave = Wave::Sine,
                    .from = partial,
                    .to = partial,
                    .start = 0.08,
                    .length = 0.35,
                    .attack = 0.001,
                    .decay = 0.12,
                    .volume = 0.12});
    Finish(s, 0.75);
    return {"slash.wav", s};
}

// Here the noise has a quick attack and a decay where Swing and Slash use a swell, so the burst is
// strong at once and trails off.
Clip Dash() {
    Samples s = Blank(0.25);
    AddBurst(s, {.length = 0.24,
                 .attack = 0.01,
                 .decay = 0.08,
                 .volume = 0.7,
                 .bandFrom = 1500,
                 .bandTo = 4000,
                 .q = 1,
                 .highCut = 800,
                 .seed = 83});
    Finish(s, 0.65);
    return {"dash.wav", s};
}

// Noise closing from 5000 to 150, a sine sinking to 30 and twelve small crackles. Scale stretches
// the decays and the spread of the crackles; seconds sets the length of the buffer and the two
// main layers. One call uses the seeds from seed to seed + 13.
Clip Boom(const char* name, double seconds, double scale, uint32_t seed) {
    Samples s = Blank(seconds);
    AddBurst(s, {.length = seconds,
                 .attack = 0.002,
                 .decay = 0.35 * scale,
                 .volume = 0.9,
                 .lowFrom = 5000,
                 .lowTo = 150,
                 .seed = seed});
    AddTone(s, {.wave = Wave::Sine,
                .from = 90,
                .to = 30,
                .length = seconds,
                .attack = 0.002,
                .decay = 0.25 * scale,
                .volume = 0.8});
    Noise crackle(seed + 1);
    // Crackles are strewn over the first 0.6 * scale seconds: 0.6 for a scale of 1 and 0.3 for a
    // scale of 0.5. Seconds has to be longer than that by at least the 0.02 of a crackle.
    for (int i = 0; i < 12; ++i)
        AddBurst(s, {.start = crackle.Unit() * 0.6 * scale,
                     .length = 0.02,
                     .decay = 0.004,
                     .volume = 0.3,
                     .highCut = 2000,
                     .seed = seed + 2 + i});
    Finish(s, 0.85);
    return {name, s};
}

// Everything rises: the saw and the sine an octave above it both triple in pitch, and their slow
// attacks make the sound gather before the bell releases it.
Clip Cast() {
    Samples s = Blank(0.6);
    AddTone(s, {.wave = Wave::Saw,
                .from = 220,
                .to = 660,
                .length = 0.55,
                .attack = 0.2,
                .decay = 0.3,
                .volume = 0.3});
    // The cutoff opens from 600 to 3000, so the saw brightens as it climbs. The sine is added
    // below and keeps its level from the start.
    SweepLowPass(s, 600, 3000);
    AddTone(s, {.wave = Wave::Sine,
                .from = 440,
                .to = 1320,
                .length = 0.55,
                .attack = 0.15,
                .decay = 0.3,
                .volume = 0.2,
                .vibratoHz = 10,
                .vibratoDepth = 0.3});
    AddBell(s, 0.45, Midi(96), 0.1, 0.15, 2.0);
    Finish(s, 0.7);
    return {"cast.wav", s};
}

// Writes its tone sample by sample, because the pitch jumps at random where AddTone glides from
// one value to another.
Clip Zap() {
    Samples s = Blank(0.4);
    Noise steps(91);
    double phase = 0, freq = 600;
    for (size_t i = 0; i < s.size(); ++i) {
        // A new pitch from 200 upwards is drawn every 8 ms, about 50 times in 0.4 seconds. The
        // test also holds at i = 0, so the starting value of 600 is replaced before it is heard.
        if (i % static_cast<size_t>(SamplesFor(0.008)) == 0) freq = 200 + steps.Unit() * 1000;
        // Phase counts cycles and is carried over when the pitch changes. Computing it as t * freq
        // would make the wave jump at each step and add clicks.
        phase += freq / kRate;
        double t = static_cast<double>(i) / kRate;
        // This assigns where the other layers add, so it has to come before the burst below or it
        // would wipe it out.
        s[i] = static_cast<float>(0.3 * Pluck(t, 0.002, 0.12) * Oscillate(Wave::Square, phase, freq));
    }
    AddBurst(s, {.length = 0.3, .decay = 0.08, .volume = 0.3, .highCut = 2000, .seed = 92});
    Finish(s, 0.7);
    return {"zap.wav", s};
}

// A swelling low roar, built in its own buffer and mixed in at full volume, under sixteen
// crackles.
Clip Fire() {
    Samples s = Blank(0.7);
    Samples roar = Blank(0.7);
    AddBurst(roar, {.length = 0.7, .volume = 0.6, .lowFrom = 900, .lowTo = 500, .swell = true, .seed = 101});
    Mix(s, roar);
    Noise crackle(102);
    // Crackles start from 0.05 on, and even one at 0.60 ends at 0.615, inside the 0.7 buffer. The
    // suffix in 103u keeps the seed sum unsigned, as the braces require.
    for (int i = 0; i < 16; ++i)
        AddBurst(s, {.start = 0.05 + crackle.Unit() * 0.55,
                     .length = 0.015,
                     .decay = 0.003,
                     .volume = 0.35,
                     .highCut = 2500,
                     .seed = 103u + i});
    Finish(s, 0.75);
    return {"fire.wav", s};
}

Clip Ice() {
    Samples s = Blank(0.6);
    const double partials[] = {1760, 2637, 3520, 4186};
    // The bells start 25 ms apart and so sound like one shattering chord. They take plain
    // frequencies, not notes, and a last argument of 1.41 where CollectGem passes 2.0.
    for (int i = 0; i < 4; ++i) AddBell(s, 0.025 * i, partials[i], 0.09, 0.25, 1.41);
    AddBurst(s, {.length = 0.2, .decay = 0.05, .volume = 0.3, .highCut = 3000, .seed = 111});
    Finish(s, 0.7);
    return {"ice.wav", s};
}

// Water striking: a falling wash of noise and a few bubbles rising.
Clip Splash() {
    Samples s = Blank(0.45);
    AddBurst(s, {.length = 0.4,
                 .attack = 0.004,
                 .decay = 0.12,
                 .volume = 0.7,
                 .lowFrom = 4200,
                 .lowTo = 500,
                 .seed = 141});
    // Each bubble starts later and higher: the first rises from 500 to 1100 at 0.03, the fourth
    // from 980 to 1820 at 0.18. Written as 500.0 the sum is a double; an int there would not
    // compile inside the braces.
    for (int i = 0; i < 4; ++i)
        AddTone(s, {.wave = Wave::Sine,
                    .from = 500.0 + 160 * i,
                    .to = 1100.0 + 240 * i,
                    .start = 0.03 + 0.05 * i,
                    .length = 0.07,
                    .attack = 0.002,
                    .decay = 0.03,
                    .volume = 0.18});
    Finish(s, 0.75);
    return {"splash.wav", s};
}

// Light striking: a bright swish under three high bells.
Clip Shine() {
    Samples s = Blank(0.5);
    AddBurst(s, {.length = 0.18,
                 .volume = 0.35,
                 .bandFrom = 3000,
                 .bandTo = 7000,
                 .q = 1.2,
                 .swell = true,
                 .seed = 151});
    // The notes are 91, 95 and 99, even steps of four semitones, started at 0.05, 0.08 and 0.11
    // while the swish is still sounding.
    for (int i = 0; i < 3; ++i) AddBell(s, 0.05 + 0.03 * i, Midi(91 + 4 * i), 0.07, 0.16, 2.0);
    Finish(s, 0.7);
    return {"shine.wav", s};
}

// Darkness striking: a low falling growl with a hollow hiss.
Clip DarkPulse() {
    Samples s = Blank(0.5);
    AddTone(s, {.wave = Wave::Saw,
                .from = 150,
                .to = 55,
                .length = 0.45,
                .attack = 0.01,
                .decay = 0.15,
                .volume = 0.45});
    // The growl alone is filtered. The hiss added next sweeps upwards, against the fall of the
    // growl, and this closing cutoff would swallow its end.
    SweepLowPass(s, 1400, 300);
    AddBurst(s, {.length = 0.35,
                 .decay = 0.1,
                 .volume = 0.3,
                 .bandFrom = 400,
                 .bandTo = 900,
                 .q = 2,
                 .swell = true,
                 .seed = 161});
    Finish(s, 0.75);
    return {"dark.wav", s};
}

// A gust: band-passed noise sweeping up and falling away, with a second,
// higher layer for the edge of the wind.
Clip Wind() {
    Samples s = Blank(0.55);
    AddBurst(s, {.length = 0.5,
                 .volume = 0.7,
                 .bandFrom = 350,
                 .bandTo = 1400,
                 .q = 2.2,
                 .swell = true,
                 .seed = 171});
    // This layer has half the volume and runs from 0.08 to 0.43, inside the 0.5 of the main gust,
    // so the edge arrives late and is gone first.
    AddBurst(s, {.start = 0.08,
                 .length = 0.35,
                 .volume = 0.35,
                 .bandFrom = 1800,
                 .bandTo = 4200,
                 .q = 2,
                 .swell = true,
                 .seed = 172});
    Finish(s, 0.7);
    return {"wind.wav", s};
}

// Sand striking: a dry hiss with a patter of grains.
Clip Sand() {
    Samples s = Blank(0.5);
    AddBurst(s, {.length = 0.45, .attack = 0.01, .decay = 0.15, .volume = 0.5, .highCut = 2500, .seed = 181});
    Noise grains(182);
    // Grains last 10 ms and start within the first 0.38 seconds, so they end before the 0.45 hiss
    // does and are not left bare.
    for (int i = 0; i < 22; ++i)
        AddBurst(s, {.start = grains.Unit() * 0.38,
                     .length = 0.01,
                     .decay = 0.002,
                     .volume = 0.35,
                     .highCut = 4000,
                     .seed = 183u + i});
    Finish(s, 0.7);
    return {"sand.wav", s};
}

// A puff of smoke: a soft, low, swelling breath.
Clip Smoke() {
    Samples s = Blank(0.6);
    // Swell takes the place of a sharp attack, and the cutoff falls to a quarter, from 1400 to
    // 350, so the puff softens as it spreads.
    AddBurst(s, {.length = 0.55, .volume = 0.8, .lowFrom = 1400, .lowTo = 350, .swell = true, .seed = 191});
    AddBurst(s, {.length = 0.3,
                 .volume = 0.25,
                 .bandFrom = 700,
                 .bandTo = 500,
                 .q = 1.2,
                 .swell = true,
                 .seed = 192});
    Finish(s, 0.65);
    return {"smoke.wav", s};
}

// A lob: a short rising whoosh and the click of the release.
Clip Throw() {
    Samples s = Blank(0.35);
    AddBurst(s, {.length = 0.3,
                 .volume = 0.6,
                 .bandFrom = 500,
                 .bandTo = 1600,
                 .q = 1.6,
                 .swell = true,
                 .seed = 201});
    // At 50 ms with a decay of 20 ms this is over long before the whoosh, and it falls while the
    // whoosh rises, so the two stay distinct.
    AddTone(s, {.wave = Wave::Triangle,
                .from = 900,
                .to = 500,
                .length = 0.05,
                .attack = 0.001,
                .decay = 0.02,
                .volume = 0.25});
    Finish(s, 0.65);
    return {"throw.wav", s};
}

}  // namespace

// Renders each recipe and returns the clips in list order, with the hits last. The recipes are
// local to this file, so a new one is not produced until it is called here.
std::vector<Clip> Effects() {
    // The higher the thump, the shorter and brighter the hit: a start of 240 goes with a decay of
    // 0.05 and a cutoff of 3500, a start of 130 with 0.11 and 1200. Keep to that pattern when
    // adding a row.
    static const HitShape hits[] = {
        {"hit_1.wav", 200, 60, 0.07, 2500, 0.03, 1},
        {"hit_2.wav", 160, 50, 0.09, 1800, 0.04, 2},
        {"hit_3.wav", 240, 80, 0.05, 3500, 0.025, 3},
        {"hit_4.wav", 130, 45, 0.11, 1200, 0.05, 4},
    };
    std::vector<Clip> clips = {Click(),
                               WheelTick(),
                               CollectGold(),
                               CollectGem(),
                               Punch(),
                               Die(),
                               DieHeavy(),
                               LevelUp(),
                               SpinWin(),
                               Merge(),
                               FragAppear(),
                               Jump(),
                               Teleport(),
                               BoatDeparture(),
                               Swing(),
                               Slash(),
                               Dash(),
                               Boom("explosion.wav", 1.2, 1.0, 120),
                               Boom("blast.wav", 0.6, 0.5, 130),
                               Cast(),
                               Zap(),
                               Fire(),
                               Ice(),
                               Splash(),
                               Shine(),
                               DarkPulse(),
                               Wind(),
                               Sand(),
                               Smoke(),
                               Throw()};
    for (const HitShape& h : hits) clips.push_back(Hit(h));
    return clips;
}

}  // namespace synth
