// Steps every enabled animator of one world once per frame, after the
// updates (the animators' phase), in the order they were enabled. Animators
// join and leave it from their enable and disable hooks.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace eng {

class Animator;

class AnimatorSystem final : public Subsystem {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    void Tick();

    std::vector<Ref<Animator>> animators;
    Runtime* runtime;
    int hookId = 0;
    bool holes = false;
};

}  // namespace eng
