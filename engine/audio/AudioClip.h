// A sound as loaded from a WAV file: its bytes, format and length in seconds.
// Shared by the sources that play it; the device backend decodes it on first play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Null, with an error logged, when the file is missing or not a WAV file.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::vector<uint8_t> bytes, std::string name);

    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    int frequency() const { return rate; }
    int channels() const { return channelCount; }
    const std::vector<uint8_t>& WavBytes() const { return wav; }

private:
    std::string clipName;
    std::vector<uint8_t> wav;
    float seconds = 0;
    int rate = 0;
    int channelCount = 0;
};

}  // namespace eng
