/*
 * Reads the target's local position once, at start, and runs one endless linear back-and-forth
 * move to it.
 */
#include "game/ui/UIHandMovement.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void UIHandMovement::Start() {
    const eng::Transform* target = targetPos.Get();
    if (target == nullptr) return;
    eng::Tweens::LocalMove(transform(), target->localPosition(), duration)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
}
