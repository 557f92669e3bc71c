// One generated clip: its file name under Sounds/ and its samples.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

struct Clip {
    std::string name;
    Samples samples;
};

// Interface, pickup, combat and travel sounds.
std::vector<Clip> Effects();
// Background songs, each a seamless loop.
std::vector<Clip> Songs();

}  // namespace synth
