/*
 * Holds references to the enabled rigs, without duplicates, and calls Follow() on each from a
 * frame hook that is registered and removed with the system.
 */
#include "engine/render/CameraRigSystem.h"

#include <algorithm>

#include "engine/render/FollowCamera.h"

namespace eng {

CameraRigSystem::CameraRigSystem() : runtime(&Runtime::Current()) {
    hookId = runtime->AddPhaseHook(FramePhase::CameraRigs, [this] { Tick(); });
}

CameraRigSystem::~CameraRigSystem() {
    runtime->RemovePhaseHook(hookId);
}

void CameraRigSystem::Add(FollowCamera* rig) {
    for (const auto& r : rigs)
        if (r.Get() == rig) return;
    rigs.emplace_back(rig);
}

void CameraRigSystem::Remove(FollowCamera* rig) {
    // Entries whose rig has died are swept out here too.
    std::erase_if(rigs, [rig](const Ref<FollowCamera>& r) { return !r.IsAlive() || r.Get() == rig; });
}

void CameraRigSystem::Tick() {
    // A rig enabled or disabled by another's move takes effect from the next frame.
    const size_t count = rigs.size();
    // The size is checked again at each step because a rig disabled during Follow() shortens the
    // list.
    for (size_t i = 0; i < count && i < rigs.size(); ++i)
        if (FollowCamera* rig = rigs[i].Get()) rig->Follow();
}

}  // namespace eng
