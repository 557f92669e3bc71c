// A sound as loaded from a WAV file: its bytes, format and length in seconds.
// Shared by the sources that play it; the device backend decodes it on first play.
// Scene data names a clip by its path from the assets folder ("Sounds/click.wav").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Serialize.h"

namespace eng {

class AudioClip {
public:
    // Null, with an error logged, when the file is missing or not a WAV file.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::vector<uint8_t> bytes, std::string name);
    // The clip at that path from the assets folder (or a generated assets
    // folder), loaded once per world and shared. Null, with an error logged,
    // when missing; not remembered, so a later call tries again.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    // Lets data name a clip made in code by its name, as copies of objects do.
    static void Register(const std::shared_ptr<AudioClip>& clip);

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

// A clip field reads and writes as the clip's name, null for none.
template <>
struct JsonCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& v, SerialContext&) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        v = AudioClip::Load(j.get<std::string>());
        return true;
    }
    static Json Write(const std::shared_ptr<AudioClip>& v, SerialContext&) {
        if (!v) return nullptr;
        AudioClip::Register(v);
        return v->name();
    }
};

}  // namespace eng
