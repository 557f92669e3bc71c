// The caller's weak handle to one tween: set its options right after making it
// (chained), test whether it still runs, kill it or complete it. A handle
// whose tween has ended reads inactive and ignores every call.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"

namespace eng {

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t slot, uint32_t generation) : slot(slot), generation(generation) {}

    // Neither completed nor killed (a tween in its start delay is active).
    bool IsActive() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `count` -1 loops without end.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Counts unscaled time, so it runs on while the game's time is slowed or paused.
    TweenHandle& SetUnscaledTime(bool on = true);
    // The duration given is a speed: units (or degrees) per second.
    TweenHandle& SetSpeedBased(bool on = true);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool on = true);
    // The tween dies silently with this object too.
    TweenHandle& SetOwner(Object* object);

    // After the start delay, before the first write.
    TweenHandle& OnStart(std::function<void()> fn);
    // After every write.
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    // When killed, and also after completion.
    TweenHandle& OnKill(std::function<void()> fn);

    // Tweens inside a sequence die with their sequence and ignore these.
    void Kill(bool complete = false);
    // Jumps to the end, runs completion, then the kill callback.
    void Complete() { Kill(true); }

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class SequenceHandle;
    Tween* Get() const;

    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace eng
