// Sound before the device is open: plays into the null device that only keeps
// time, and once the device comes (after the first frame is shown, so opening
// it never delays that frame) restarts there, under the same ids, the voices
// still playing. Sources never see the switch. The audio system owns it.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class HandoverAudioBackend final : public AudioBackend {
public:
    HandoverAudioBackend();
    ~HandoverAudioBackend() override;

    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

    // Moves every playing voice to `device`, which plays everything from now on.
    void Attach(std::unique_ptr<AudioBackend> device);
    bool attached() const { return onDevice; }

private:
    struct Voice {
        int inner = 0;
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
    };
    std::unique_ptr<AudioBackend> inner;
    std::map<int, Voice> voices;
    int nextId = 1;
    bool onDevice = false;
};

}  // namespace eng
