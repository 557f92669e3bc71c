#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

bool Sequence::CanPlace(const Tween* tween) const {
    if (phase() != Phase::Waiting) {
        Log::Error("Sequence: elements can only be added before the sequence starts");
        return false;
    }
    if (tween == nullptr) return false;
    if (tween == this || tween->parent() != nullptr || tween->phase() != Phase::Waiting ||
        tween->elapsed > 0) {
        Log::Error("Sequence: only a tween that has not started and belongs to no sequence can be added");
        return false;
    }
    return true;
}

void Sequence::Place(double at, Tween* tween) {
    tween->parentSequence = this;
    // Children keep their own loops, but an endless one is placed as one loop.
    items.push_back({at, tween, {}, false});
    lastStart = at;
    end = std::max(end, at + tween->TotalTime());
    duration = static_cast<float>(end);
}

bool Sequence::Append(Tween* tween) {
    if (!CanPlace(tween)) return false;
    Place(end, tween);
    return true;
}

bool Sequence::Join(Tween* tween) {
    if (!CanPlace(tween)) return false;
    Place(lastStart, tween);
    return true;
}

bool Sequence::Insert(double at, Tween* tween) {
    if (!CanPlace(tween)) return false;
    double start = lastStart;
    Place(std::max(0.0, at), tween);
    lastStart = start;  // an insertion is not what the next join runs alongside
    return true;
}

bool Sequence::AppendInterval(double seconds) {
    if (phase() != Phase::Waiting) {
        Log::Error("Sequence: elements can only be added before the sequence starts");
        return false;
    }
    lastStart = end;
    end += std::max(0.0, seconds);
    duration = static_cast<float>(end);
    return true;
}

bool Sequence::AppendCallback(std::function<void()> fn) {
    if (phase() != Phase::Waiting) {
        Log::Error("Sequence: elements can only be added before the sequence starts");
        return false;
    }
    items.push_back({end, nullptr, std::move(fn), false});
    lastStart = end;
    return true;
}

void Sequence::Begin() {
    loops = 1;
    speedBased = false;
    duration = static_cast<float>(end);
}

void Sequence::Apply(float eased, int /*cycle*/) {
    const double now = static_cast<double>(eased) * end;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!IsAlive()) return;  // a callback killed the sequence
        Item& item = items[i];
        if (item.tween == nullptr) {
            if (!item.fired && now >= item.at) {
                item.fired = true;
                if (item.call) SafeCall(nullptr, "sequence callback", item.call);
            }
            continue;
        }
        Tween* child = item.tween;
        if (!child->IsAlive() || now < item.at) continue;
        if (!child->TargetsAlive()) {
            MarkDead(true);  // a target went during this step
            return;
        }
        child->RunTo(now - item.at);
        // At the sequence's end every child reaches its own end, whatever its easing of time.
        if (eased >= 1 && child->IsAlive() && child->loops >= 0) child->Kill(true);
    }
}

bool Sequence::TargetsAlive() const {
    if (!Tween::TargetsAlive()) return false;
    for (const Item& item : items)
        if (item.tween != nullptr && item.tween->IsAlive() && !item.tween->TargetsAlive()) return false;
    return true;
}

void Sequence::Died(bool silently) {
    // Children that had not finished die with it; their kill callbacks run
    // unless the sequence died with a target.
    for (Item& item : items) {
        Tween* child = item.tween;
        if (child == nullptr || child->phase() == Phase::Dead) continue;
        bool running = child->IsAlive();
        child->MarkDead(silently);
        if (running && !silently && child->onKill) SafeCall(nullptr, "tween callback", child->onKill);
    }
}

}  // namespace eng
