// The sound device through SDL2_mixer: one mixer channel per voice. The mixer
// reports finished channels on its own thread, so that report is only queued
// and handled in Advance on the main thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    // Null, with one warning, when no sound device opens.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

private:
    MixerAudioBackend() = default;
    struct Decoded {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int voice = 0;
        std::shared_ptr<AudioClip> clip;  // kept alive while its chunk plays
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int ChannelOf(int voice) const;
    void Release(int channel);

    std::map<const AudioClip*, Decoded> chunks;
    std::vector<Channel> channels;
    int nextId = 1;
};

}  // namespace eng
