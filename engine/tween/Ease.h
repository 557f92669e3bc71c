// Easing curves of the tween library: a normalised time in [0, 1] to a
// normalised progress. Tweens, sequences and game code that picks a curve by
// value use them.
#pragma once

#include "engine/core/Enum.h"

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
};
ENG_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
         InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
         OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
         OutBounce, InOutBounce, Flash)

// Flash: the value rises linearly while flashing ahead and back
// kFlashCount times: t + kFlashAmplitude * sin(2 pi kFlashCount t). With these
// defaults the curve never turns back (its slope stays positive), so it stays
// within [0, 1] and meets 0 and 1 exactly.
inline constexpr int kFlashCount = 3;
inline constexpr float kFlashAmplitude = 0.04f;

// Progress at normalised time t. Back and elastic curves overshoot [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace eng
