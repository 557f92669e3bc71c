// Writes mono 16-bit PCM WAV files, the form the game's clip loader reads.
#pragma once

#include <string>

#include "tools/synth/Dsp.h"

namespace synth {

// False when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples, int rate = kRate);

}  // namespace synth
