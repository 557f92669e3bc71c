/*
 * Turns the time handed to Step into a loop number and a fraction of that loop, eases the fraction
 * and gives it to Apply, which each kind overrides. Control runs from Step through RunTo, StartNow
 * and Seek to Finish; a sequence enters at RunTo to drive its children. Callbacks may kill the
 * tween, which is why the state is tested again before going on to write or finish.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenWorld.h"

namespace eng {

namespace {
bool Bound(const Ref<Object>& ref) {
    return ref.RawId().generation != 0;
}
}  // namespace

double Tween::TotalTime() const {
    return std::max(0.0f, delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool Tween::Names(const Object* object) const {
    if (object == nullptr) return false;
    return (target.Get() == object) || (owner.Get() == object);
}

bool Tween::TargetsAlive() const {
    return (!Bound(target) || target.IsAlive()) && (!Bound(owner) || owner.IsAlive());
}

void Tween::Call(const std::function<void()>& fn) const {
    if (fn) SafeCall(nullptr, "tween callback", fn);
}

void Tween::Step(double dt) {
    if (!IsAlive()) return;
    if (!TargetsAlive()) {
        MarkDead(true);  // its target is gone
        return;
    }
    RunTo(elapsed + dt);
}

void Tween::RunTo(double time) {
    elapsed = time;
    if (state == Phase::Waiting) {
        if (elapsed < delay) return;
        StartNow();
        if (state != Phase::Running) return;
    }
    // Time beyond the delay is not lost: with a delay of 0.5 and 0.6 elapsed, the first seek is at
    // 0.1.
    if (state == Phase::Running) Seek(elapsed - std::max(0.0f, delay));
}

void Tween::StartNow() {
    Begin();
    // Read after Begin, which sets the start values Distance needs and may clear speedBased, as a
    // sequence does.
    if (speedBased)
        length = duration > 0 ? Distance() / duration : 0;
    else
        length = std::max(0.0f, duration);
    // Set before onStart runs, so that a kill from the callback is not overwritten.
    state = Phase::Running;
    Call(onStart);
}

void Tween::Seek(double activeTime) {
    // A tween without length, endless or not, ends on its first step.
    const bool endless = loops < 0;
    if (length <= 0 || (!endless && activeTime >= length * std::max(loops, 1))) {
        ApplyEnd();
        Call(onUpdate);
        if (state == Phase::Running) Finish();
        return;
    }
    // With a length of 2, an active time of 5 gives cycle 2 and fraction 0.5. The clamp below
    // keeps an endless tween's count within int.
    double cycles = std::floor(activeTime / length);
    int cycle =
        cycles > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cycles);
    ApplyCycle(cycle, (activeTime - cycles * length) / length);
    Call(onUpdate);
}

void Tween::ApplyCycle(int cycle, double fraction) {
    // Odd yoyo loops run back: fraction 0.25 of cycle 1 becomes 0.75, and two full loops end at 0,
    // the start value.
    bool backwards = loopType == LoopType::Yoyo && (cycle % 2) == 1;
    float f = static_cast<float>(backwards ? 1 - fraction : fraction);
    // Every curve meets 0 and 1 at its ends; keep them exact.
    float eased = f <= 0 ? 0.0f : f >= 1 ? 1.0f : EaseValue(ease, f);
    Apply(eased, loopType == LoopType::Incremental ? cycle : 0);
}

void Tween::ApplyEnd() {
    ApplyCycle(std::max(loops, 1) - 1, 1.0);
}

void Tween::Finish() {
    // A sequence still points at its children, so a finished one must not become Dead, or the
    // world would free it.
    if (parentSequence != nullptr) {
        state = Phase::Finished;
    } else {
        MarkDead();
    }
    Completed();
    Call(onComplete);
    Call(onKill);
}

void Tween::MarkDead(bool silently) {
    // Only flags the death; the object stays valid until the world sweeps, so callers can still
    // run callbacks on it.
    state = Phase::Dead;
    if (world != nullptr) world->NoteDeath();
    Died(silently);
}

void Tween::Kill(bool complete) {
    if (!IsAlive()) return;
    if (!TargetsAlive()) {
        MarkDead(true);  // its target is gone: no callbacks, as when a step finds it so
        return;
    }
    if (complete) {
        if (state == Phase::Waiting) {
            StartNow();
            if (state != Phase::Running) return;
        }
        ApplyEnd();
        if (state == Phase::Running) Finish();
        return;
    }
    MarkDead();
    Call(onKill);
}

}  // namespace eng
