#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem() : active(std::make_unique<NullAudioBackend>()) {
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
    active = std::move(device);
    deviceOpen = true;
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    active = std::move(backend);
    deviceOpen = false;
}

}  // namespace eng
