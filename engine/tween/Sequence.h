// A tween made of tweens and callbacks placed on one timeline: appended one
// after another, joined to run alongside the last one placed, or inserted at a
// time. Its time runs linearly unless given an easing; it plays once. Built
// through SequenceHandle before its first step.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence final : public Tween {
public:
    Sequence() { ease = Ease::Linear; }

    // False (and nothing changes) when the sequence has started or the tween
    // cannot be placed: started already, placed elsewhere, or this sequence.
    bool Append(Tween* tween);
    bool Join(Tween* tween);
    bool Insert(double at, Tween* tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);

    template <class Fn>
    bool AnyChild(Fn&& fn) const {
        for (const Item& item : items)
            if (item.tween != nullptr && fn(*item.tween)) return true;
        return false;
    }

protected:
    void Begin() override;
    void Apply(float eased, int cycle) override;
    bool TargetsAlive() const override;
    void Died(bool silently) override;

private:
    struct Item {
        double at = 0;
        Tween* tween = nullptr;  // owned by the world, like every tween
        std::function<void()> call;
        bool fired = false;
    };
    bool CanPlace(const Tween* tween) const;
    void Place(double at, Tween* tween);

    std::vector<Item> items;
    double end = 0;        // length of the timeline
    double lastStart = 0;  // where the most recently placed element starts
};

}  // namespace eng
