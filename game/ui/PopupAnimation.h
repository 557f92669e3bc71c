// The pop every popup frame makes: open from nothing past its resting size
// and back, close by swelling then shrinking to nothing. Shared so all popups
// feel alike; each popup gives its own swell.
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace PopupAnimation {

// Scale 0 → peak in 0.2 s → rest in 0.15 s.
inline eng::SequenceHandle Open(eng::Transform* frame, float peak = 1.2f, float rest = 1.0f) {
    frame->SetLocalScale(glm::vec3(0));
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, peak, 0.2f)).Append(eng::Tweens::Scale(frame, rest, 0.15f));
    return sequence;
}

// Scale → peak in 0.15 s → 0 in 0.2 s, then `closed`.
inline eng::SequenceHandle Close(eng::Transform* frame, std::function<void()> closed, float peak = 1.2f) {
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, peak, 0.15f))
        .Append(eng::Tweens::Scale(frame, 0.0f, 0.2f))
        .AppendCallback(std::move(closed));
    return sequence;
}

}  // namespace PopupAnimation
