// Per-world sound: the backend every source plays through (one that keeps time
// silently until the application opens the device, then hands its voices
// over) and the frame hook that keeps it in time.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/HandoverAudioBackend.h"
#include "engine/core/Runtime.h"

namespace eng {

class AudioSystem final : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get() { return Runtime::Current().Get<AudioSystem>(); }

    AudioBackend& backend() { return *active; }
    // Tries the sound device once; stays silent (one warning) when none opens.
    bool OpenDevice();
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    int hookId = 0;
    bool deviceOpen = false;
    std::unique_ptr<AudioBackend> active;
    HandoverAudioBackend* handover = nullptr;  // while `active` is the stand-in
};

}  // namespace eng
