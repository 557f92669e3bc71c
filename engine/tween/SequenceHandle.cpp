/*
 * Forwards each building call to the sequence behind the handle, looked up afresh every time, and
 * returns the handle so that calls chain. The sequence's own refusal is dropped here: the chain
 * goes on and the element is simply not placed.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/Sequence.h"

namespace eng {

Sequence* SequenceHandle::GetSequence() const {
    // Null for a stale handle or one naming another kind of tween; the builders then do nothing.
    return dynamic_cast<Sequence*>(Get());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Append(tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Join(tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Insert(seconds, tween.Get());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = GetSequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Sequence* s = GetSequence()) s->AppendCallback(std::move(fn));
    return *this;
}

}  // namespace eng
