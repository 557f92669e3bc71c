// Where sources send their sounds: the sound device, or a null device that only
// keeps time. A voice is one playing sound; ids are never reused.
#pragma once

#include <memory>

namespace eng {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The voice id, or 0 when nothing could play.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Once per frame on the main thread, with the real time that passed.
    virtual void Advance(float seconds) = 0;
};

}  // namespace eng
