// The tween engine of one world: owns every tween, steps the live ones once per
// frame in the post-update phase, in creation order (so when several write one
// property, the latest started wins), and answers handles. Made on first use
// through Runtime::Get; Tweens and TweenHandle are its callers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenHandle;

class TweenWorld final : public Subsystem {
public:
    TweenWorld();
    ~TweenWorld() override;

    static TweenWorld& Current();

    TweenHandle Add(std::unique_ptr<Tween> tween);
    // The tween a handle names while the world keeps it (dead ones until the
    // end of their pass), else null.
    Tween* Resolve(uint32_t slot, uint32_t generation) const;
    uint32_t GenerationOf(uint32_t slot) const { return slots[slot].generation; }

    // Kills the live top-level tweens that write or are owned by `object` (for
    // a game object, also its transform's); a sequence dies when one of its
    // tweens names it. Returns how many died.
    int Kill(const Object* object, bool complete);
    // Every live tween and delayed call; kill callbacks run, and with
    // `complete` each first jumps to its end and runs its completion.
    int KillAll(bool complete = false);
    int LiveCount() const;

    // Dead tweens leave at the end of the next pass, never while a callback
    // may still be running.
    void NoteDeath() { anyDied = true; }
    void Update();

private:
    struct Slot {
        Tween* tween = nullptr;
        uint32_t generation = 1;
    };
    void Sweep();
    static bool NamesInTree(const Tween& t, const Object* a, const Object* b);

    std::vector<std::unique_ptr<Tween>> tweens;  // creation order
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    Runtime* runtime;
    int hookId = 0;
    bool anyDied = false;
};

}  // namespace eng
