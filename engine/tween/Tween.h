// One tween of the tween library: timing (start delay, duration or speed,
// loops, easing, scaled or unscaled clock), callbacks and life. Each kind
// derives from it and says what it writes. The tween world steps every live
// tween once per frame; callers keep a TweenHandle, never the tween itself.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenWorld;
class Sequence;

enum class LoopType { Restart, Yoyo, Incremental };
ENG_ENUM(LoopType, Restart, Yoyo, Incremental)

class Tween {
public:
    // Waiting: in its start delay. Finished: done inside a sequence that still
    // runs. Dead: completed or killed; the world drops it after its pass.
    enum class Phase : uint8_t { Waiting, Running, Finished, Dead };

    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; the factory and TweenHandle fill them.
    Ease ease = Ease::OutQuad;
    float duration = 0;  // seconds, or units per second when speedBased
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    // The object written (set by the factory) and an owner named by the
    // caller; when either is destroyed the tween dies without callbacks.
    Ref<Object> target;
    Ref<Object> owner;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    Phase phase() const { return state; }
    bool IsAlive() const { return state == Phase::Waiting || state == Phase::Running; }
    Sequence* parent() const { return parentSequence; }
    // Seconds from creation to the end, delay included; an endless tween counts one loop.
    double TotalTime() const;
    bool Names(const Object* object) const;

    // One frame of `dt` seconds on the tween's own clock.
    void Step(double dt);
    // Kills it: with `complete`, it first jumps to its end and runs completion.
    // Either way the kill callback runs. Nothing happens to a dead tween.
    void Kill(bool complete);

protected:
    friend class TweenWorld;
    friend class Sequence;

    // Start values are read here, when the delay is over.
    virtual void Begin() {}
    // Writes the value at eased progress `eased` of loop `cycle` (incremental loops only).
    virtual void Apply(float eased, int cycle) {
        (void)eased;
        (void)cycle;
    }
    // Distance between start and end, for speed-based durations.
    virtual double Distance() const { return 0; }
    virtual bool TargetsAlive() const;
    // Runs at completion, before the completion callback.
    virtual void Completed() {}
    // The tween just died: completed, killed, or (`silently`) with its target.
    virtual void Died(bool silently) { (void)silently; }

    // Time since creation, delay included.
    void RunTo(double time);

private:
    void StartNow();
    void Seek(double activeTime);
    void ApplyCycle(int cycle, double fraction);
    void ApplyEnd();
    void Finish();
    void MarkDead(bool silently = false);
    void Call(const std::function<void()>& fn) const;

    TweenWorld* world = nullptr;
    Sequence* parentSequence = nullptr;
    uint32_t slot = 0;
    int64_t bornFrame = 0;
    double elapsed = 0;
    double length = 0;  // seconds per loop, fixed at start
    Phase state = Phase::Waiting;
};

}  // namespace eng
