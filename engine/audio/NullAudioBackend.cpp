/*
 * Simulates playback by keeping the remaining seconds of each voice in a map; a voice is playing
 * exactly while it has an entry. Play adds one, and Stop or a run-out clip in Advance removes it.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace eng {

int NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    ++plays;
    int id = nextId++;
    voices[id] = Voice{clip->length(), volume, loop};
    return id;
}

void NullAudioBackend::Stop(int voice) {
    voices.erase(voice);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return voices.contains(voice);
}

float NullAudioBackend::VolumeOf(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        // Looping voices are not counted down. A 1 second clip advanced by 0.4 goes to 0.6, 0.2,
        // then below zero, and is erased on the third call.
        if (!it->second.loop) it->second.remaining -= seconds;
        // A clip of zero length still plays for the frame it started in.
        if (!it->second.loop && it->second.remaining <= 0)
            it = voices.erase(it);
        else
            ++it;
    }
}

}  // namespace eng
