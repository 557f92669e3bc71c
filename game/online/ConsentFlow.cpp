/*
 * Models consent as one flag that waiting routines poll; it is set on waking unless
 * completeOnStart is cleared.
 */
#include "game/online/ConsentFlow.h"

#include "engine/core/Log.h"

namespace Orvik::UMP {

void ConsentFlow::Awake() {
    Utilities::SingletonComponent<ConsentFlow>::Awake();
    if (completeOnStart) Complete();
}

eng::Routine ConsentFlow::WaitConsentFlowComplete() {
    eng::Ref<ConsentFlow> self(this);
    while (true) {
        // Resolved again after each wait, as the flow may be gone; the routine then ends without
        // logging completion.
        ConsentFlow* flow = self.Get();
        if (flow == nullptr) co_return;
        if (flow->IsCompleted()) break;
        co_await eng::RealSeconds(flow->checkInterval > 0 ? flow->checkInterval : 0);
    }
    eng::Log::Info("ConsentFlow:WaitConsentFlowComplete: completed");
}

bool ConsentFlow::IsPrivacyOptionsRequired() {
    return false;
}

void ConsentFlow::ShowPolicyOptionsForm() {}

}  // namespace Orvik::UMP
