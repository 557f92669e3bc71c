// The headless sound device: plays nothing, but a voice counts as playing for
// its clip's length (forever when looping), so tests can check what played.
#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
public:
    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

    int playCount() const { return plays; }
    // Volume of a playing voice, or -1.
    float VolumeOf(int voice) const;

private:
    struct Voice {
        double remaining = 0;
        float volume = 1;
        bool loop = false;
    };
    std::map<int, Voice> voices;
    int nextId = 1;
    int plays = 0;
};

}  // namespace eng
