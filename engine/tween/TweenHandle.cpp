/*
 * Every call looks the tween up again by slot and generation and does nothing when none is found,
 * so no pointer is kept that could dangle. Settings are written straight into the tween's fields.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenWorld.h"

namespace eng {

Tween* TweenHandle::Get() const {
    // Slot 0 is the default handle. Without a current runtime there is no world to ask, so a
    // handle may outlive it.
    if (slot == 0 || Runtime::TryCurrent() == nullptr) return nullptr;
    return TweenWorld::Current().Resolve(slot, generation);
}

bool TweenHandle::IsActive() const {
    Tween* t = Get();
    // A dead tween still resolves until the world sweeps, so finding it is not enough.
    return t != nullptr && t->IsAlive();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Get()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A sequence reads a child's total time once, when placing it; a delay set later does not move
    // the elements behind it.
    if (Tween* t = Get()) t->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* t = Get()) {
        // Zero is kept, but the tween still plays once, since its timing takes at least one loop.
        t->loops = count < 0 ? -1 : count;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool on) {
    if (Tween* t = Get()) t->unscaled = on;
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool on) {
    if (Tween* t = Get()) t->speedBased = on;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool on) {
    if (Tween* t = Get()) t->relative = on;
    return *this;
}

TweenHandle& TweenHandle::SetOwner(Object* object) {
    if (Tween* t = Get()) t->owner = object;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (Tween* t = Get()) t->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* t = Get()) t->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* t = Get()) t->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (Tween* t = Get()) t->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    Tween* t = Get();
    if (t == nullptr || t->parent() != nullptr) return;
    t->Kill(complete);
}

}  // namespace eng
