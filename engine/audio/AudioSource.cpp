/*
 * Plays clips through the audio system's current backend and remembers the voice ids it gets back:
 * one for the main sound and a list for one-shots. Volume and mute changes made through the
 * setters are pushed to those voices by Apply, while a direct write to the fields is heard only at
 * the next Apply or play. Disabling or destroying the component stops its sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Serialize.h"

namespace eng {

// Both factors are clamped because the public volume field can hold a value outside 0..1. Volume
// 0.5 with scale 0.5 is heard at 0.25.
float AudioSource::Heard(float scale) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    Apply();
}

void AudioSource::Apply() {
    AudioBackend& backend = AudioSystem::Get().backend();
    if (mainVoice) backend.SetVolume(mainVoice, Heard(1));
    for (const Voice& v : oneShots) backend.SetVolume(v.id, Heard(v.scale));
}

void AudioSource::Play() {
    AudioBackend& backend = AudioSystem::Get().backend();
    if (mainVoice) backend.Stop(mainVoice);
    mainVoice = current ? backend.Play(current, Heard(1), loop) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& backend = AudioSystem::Get().backend();
    // Ended one-shots are dropped only here and in Stop, which keeps the list from growing with
    // each call.
    std::erase_if(oneShots, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
    int id = backend.Play(oneShot, Heard(volumeScale), false);
    if (id) oneShots.push_back(Voice{id, volumeScale});
}

void AudioSource::Stop() {
    Runtime* rt = Runtime::TryCurrent();
    // Without a current runtime there is no backend to reach, so the stop is skipped.
    if (!rt || (!mainVoice && oneShots.empty())) return;
    AudioBackend& backend = rt->Get<AudioSystem>().backend();
    if (mainVoice) backend.Stop(mainVoice);
    for (const Voice& v : oneShots) backend.Stop(v.id);
    mainVoice = 0;
    oneShots.clear();
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = AudioSystem::Get().backend();
    if (mainVoice && backend.IsPlaying(mainVoice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
