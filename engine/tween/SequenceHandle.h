// Handle to a sequence (Tweens::NewSequence): places tweens, intervals and
// callbacks on its timeline, then works as any tween handle.
#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace eng {

class Sequence;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const TweenHandle& h) : TweenHandle(h) {}

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // Alongside the element placed last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `seconds` from the sequence's start.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);

private:
    Sequence* GetSequence() const;
};

}  // namespace eng
