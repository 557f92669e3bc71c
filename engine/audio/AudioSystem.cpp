/*
 * Owns the backend that sources play through and advances it once per audio phase with unscaled
 * time, so sounds keep real time when game time is scaled. It starts on a handover backend;
 * OpenDevice attaches the mixer to that, or replaces the active backend if SetBackend has removed
 * it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem() {
    auto standIn = std::make_unique<HandoverAudioBackend>();
    handover = standIn.get();
    active = std::move(standIn);
    hookId = Runtime::Current().AddPhaseHook(FramePhase::Audio,
                                             [this] { active->Advance(Time::unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemovePhaseHook(hookId);
}

bool AudioSystem::OpenDevice() {
    // The mixer is one per process: a second device would share, then close, the first one's.
    if (deviceOpen) return true;
    auto device = MixerAudioBackend::Open();
    if (!device) return false;
    if (handover != nullptr)
        handover->Attach(std::move(device));
    else
        active = std::move(device);
    deviceOpen = true;
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    active = std::move(backend);
    // The assignment above destroyed the backend this pointer may have referred to.
    handover = nullptr;
    deviceOpen = false;
}

}  // namespace eng
