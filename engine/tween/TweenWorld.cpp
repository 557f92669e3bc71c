/*
 * Owns the tweens in a list kept in creation order and reaches them from handles through a
 * separate slot table. A phase hook runs Update each frame, which steps the top-level tweens and
 * then sweeps out the dead, whose slots are reused under a new generation. Callbacks may add or
 * kill tweens during any loop here, so loops that step or kill go by index up to a count taken at
 * the start, and nothing is erased until the sweep.
 */
#include "engine/tween/TweenWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

TweenWorld::TweenWorld() : runtime(&Runtime::Current()) {
    hookId = runtime->AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
    slots.emplace_back();  // slot 0 stays empty, so a default handle names nothing
}

TweenWorld::~TweenWorld() {
    // The hook captures this object, so it must not outlast it.
    runtime->RemovePhaseHook(hookId);
}

TweenWorld& TweenWorld::Current() {
    return Runtime::Current().Get<TweenWorld>();
}

TweenHandle TweenWorld::Add(std::unique_ptr<Tween> tween) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    tween->world = this;
    tween->slot = slot;
    tween->bornFrame = Time::frameCount();
    // Taken before the move below empties the pointer. The tween itself stays put when the list
    // grows, so this address holds until the sweep.
    slots[slot].tween = tween.get();
    tweens.push_back(std::move(tween));
    return TweenHandle(slot, slots[slot].generation);
}

Tween* TweenWorld::Resolve(uint32_t slot, uint32_t generation) const {
    // A reused slot has a newer generation: a handle to slot 3, generation 1 finds nothing once
    // that tween is swept and the slot is at 2.
    if (slot == 0 || slot >= slots.size() || slots[slot].generation != generation) return nullptr;
    return slots[slot].tween;
}

void TweenWorld::Update() {
    const int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens made during this pass wait for the next one.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens[i].get();
        // Children are driven by their sequence's Apply; stepping them here too would advance them
        // twice.
        if (t->parentSequence != nullptr || !t->IsAlive()) continue;
        // Time is as of the start of the frame: a tween made earlier in this
        // frame has seen none of it yet.
        double dt = t->bornFrame == frame ? 0.0 : (t->unscaled ? real : scaled);
        // A zero step still starts a tween that has no delay and writes its first value; one
        // without length even finishes in it.
        t->Step(dt);
    }
    if (anyDied) Sweep();
}

void TweenWorld::Sweep() {
    anyDied = false;
    auto dead = [this](const std::unique_ptr<Tween>& t) {
        if (t->phase() != Tween::Phase::Dead) return false;
        Slot& s = slots[t->slot];
        s.tween = nullptr;
        // Zero is skipped on wrap-around, so a live slot never carries the generation of a default
        // handle.
        if (++s.generation == 0) s.generation = 1;
        freeSlots.push_back(t->slot);
        return true;
    };
    // Keeps the survivors in order, on which the rule that the latest write wins depends.
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), dead), tweens.end());
}

bool TweenWorld::NamesInTree(const Tween& t, const Object* a, const Object* b) {
    // Either object may be null; Names then answers false.
    if (t.Names(a) || t.Names(b)) return true;
    if (auto* seq = dynamic_cast<const Sequence*>(&t))
        return seq->AnyChild([&](const Tween& c) { return c.IsAlive() && (c.Names(a) || c.Names(b)); });
    return false;
}

int TweenWorld::Kill(const Object* object, bool complete) {
    if (object == nullptr) return 0;
    const Object* alias = nullptr;
    // Transform tweens have the transform as their target, not the game object, so both are looked
    // for.
    if (auto* go = dynamic_cast<const GameObject*>(object)) alias = go->transform();
    int killed = 0;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens[i].get();
        // Tested afresh for each tween, since a callback of an earlier kill may have ended this
        // one already.
        if (t->parentSequence != nullptr || !t->IsAlive() || !NamesInTree(*t, object, alias)) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenWorld::KillAll(bool complete) {
    int killed = 0;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens[i].get();
        if (t->parentSequence != nullptr || !t->IsAlive()) continue;
        // A completion may start new tweens; those are past the count and live on.
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenWorld::LiveCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) {
        return t->parentSequence == nullptr && t->IsAlive();
    }));
}

}  // namespace eng
