// The consent gate the loading screen and the ad networks wait on. The
// consent service itself comes with the online services; until then the
// flow completes as soon as it starts (nothing on this platform asks for
// consent), and anything may complete it through Complete().
#pragma once

#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"

namespace Orvik::UMP {

class ConsentFlow : public Utilities::SingletonComponent<ConsentFlow> {
    ENG_TYPE_NAMED(ConsentFlow, Utilities::SingletonComponent<ConsentFlow>, "Orvik.UMP.ConsentFlow")
public:
    // Seconds between two looks at the flag while waiting.
    float checkInterval = 0.2f;
    // Completes as it wakes; a scene or a test that drives the flow itself clears it.
    bool completeOnStart = true;

    template <class V>
    void Visit(V& v) {
        Utilities::SingletonComponent<ConsentFlow>::Visit(v);
        v("checkInterval", checkInterval);
        v("completeOnStart", completeOnStart);
    }

    void Awake() override;

    // By success, error or time-out alike.
    void Complete() { completed = true; }
    bool IsCompleted() const { return completed; }

    // Ends once the flow has completed, looking every checkInterval.
    eng::Routine WaitConsentFlowComplete();

    // Whether the player must be offered the privacy options (the settings
    // popup's button): never while there is no consent service.
    static bool IsPrivacyOptionsRequired();
    // Opens the consent service's privacy-options form; nothing yet without one.
    static void ShowPolicyOptionsForm();

private:
    bool completed = false;
};

}  // namespace Orvik::UMP
