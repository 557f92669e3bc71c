/*
 * Gives out its own voice ids and maps each to a voice of an inner backend, which is a silent one
 * until Attach swaps in the device. Each entry also keeps the clip, volume and loop flag, which is
 * what Attach needs to start the sound again elsewhere.
 */
#include "engine/audio/HandoverAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace eng {

HandoverAudioBackend::HandoverAudioBackend() : inner(std::make_unique<NullAudioBackend>()) {}

HandoverAudioBackend::~HandoverAudioBackend() = default;

int HandoverAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    int played = inner->Play(clip, volume, loop);
    if (played == 0) return 0;
    // The inner id cannot be handed out, since the next backend numbers its voices anew.
    int id = nextId++;
    voices[id] = Voice{played, clip, volume, loop};
    return id;
}

void HandoverAudioBackend::Stop(int voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    inner->Stop(it->second.inner);
    voices.erase(it);
}

void HandoverAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.volume = volume;
    inner->SetVolume(it->second.inner, volume);
}

bool HandoverAudioBackend::IsPlaying(int voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && inner->IsPlaying(it->second.inner);
}

void HandoverAudioBackend::Advance(float seconds) {
    inner->Advance(seconds);
    // Dropping ended voices also lets go of their clips.
    std::erase_if(voices, [this](const auto& v) { return !inner->IsPlaying(v.second.inner); });
}

void HandoverAudioBackend::Attach(std::unique_ptr<AudioBackend> device) {
    if (!device) return;
    // A sound that began silently a frame or two ago starts over, audibly.
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        // Voices that have ended, or that the device cannot play, are forgotten, and their ids
        // then read as not playing.
        int played = inner->IsPlaying(v.inner) ? device->Play(v.clip, v.volume, v.loop) : 0;
        if (played == 0) {
            it = voices.erase(it);
            continue;
        }
        v.inner = played;
        ++it;
    }
    // The old backend must live until here, because the loop asks it which voices still play.
    inner = std::move(device);
    onDevice = true;
}

}  // namespace eng
