// Plays clips on its object: one main sound (a new Play cuts the previous one)
// plus one-shot sounds that overlap. Volume is 0..1; the game computes distance
// volumes itself, so there is no positional sound.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource final : public Behaviour {
    ENG_TYPE(AudioSource, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("volume", volume);
        v("mute", mute);
        v("loop", loop);
    }

    const std::shared_ptr<AudioClip>& clip() const { return current; }
    void SetClip(std::shared_ptr<AudioClip> value) { current = std::move(value); }
    float GetVolume() const { return volume; }
    void SetVolume(float value);
    bool IsMuted() const { return mute; }
    void SetMute(bool value);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the main sound and every one-shot.
    void Stop();
    // True while the main sound or any one-shot plays.
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

    float volume = 1;
    bool mute = false;
    bool loop = false;

private:
    float Heard(float scale) const;
    void Apply();

    struct Voice {
        int id = 0;
        float scale = 1;
    };
    std::shared_ptr<AudioClip> current;
    int mainVoice = 0;
    std::vector<Voice> oneShots;
};

}  // namespace eng
