// The pop every popup frame makes: open from nothing past full size and back,
// close by swelling then shrinking to nothing. Shared so all popups feel alike.
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace PopupAnimation {

// Scale 0 → 1.2 in 0.2 s → 1 in 0.15 s.
inline eng::SequenceHandle Open(eng::Transform* frame) {
    frame->SetLocalScale(glm::vec3(0));
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, 1.2f, 0.2f)).Append(eng::Tweens::Scale(frame, 1.0f, 0.15f));
    return sequence;
}

// Scale → 1.2 in 0.15 s → 0 in 0.2 s, then `closed`.
inline eng::SequenceHandle Close(eng::Transform* frame, std::function<void()> closed) {
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, 1.2f, 0.15f))
        .Append(eng::Tweens::Scale(frame, 0.0f, 0.2f))
        .AppendCallback(std::move(closed));
    return sequence;
}

}  // namespace PopupAnimation
