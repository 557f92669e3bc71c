/*
 * Registers a per-frame hook with the runtime for as long as it lives and steps each listed
 * animator from it. Removal only empties a slot, so handlers may remove animators mid-pass; the
 * pass closes the gaps when it ends.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

AnimatorSystem::AnimatorSystem() : runtime(&Runtime::Current()) {
    hookId = runtime->AddPhaseHook(FramePhase::Animators, [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() {
    runtime->RemovePhaseHook(hookId);
}

void AnimatorSystem::Add(Animator* animator) {
    // Keeps an animator from being stepped twice a frame.
    for (const auto& a : animators)
        if (a.Get() == animator) return;
    animators.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    for (auto& a : animators)
        if (a.Get() == animator) {
            // Erasing here would shift the indices Tick is walking.
            a.Reset();
            holes = true;
        }
}

void AnimatorSystem::Tick() {
    const float dt = Time::deltaTime();
    // Animators enabled by a handler during this pass step from the next frame.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i].Get();
        if (a == nullptr) {
            holes = true;
            continue;
        }
        a->Advance(dt);
    }
    if (holes) {
        std::erase_if(animators, [](const Ref<Animator>& a) { return !a.IsAlive(); });
        holes = false;
    }
}

}  // namespace eng
