// The bomb that flies a fixed curve: through the four way points to where
// its target's body was at the throw (or its blast range ahead without a
// target), with the flash easing, then the sound and its blast there.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/skills/payloads/Throwing.h"

class ThrowingToPos : public Throwing {
    ENG_TYPE(ThrowingToPos, Throwing)
public:
    eng::TweenHandle moveTween;

    template <class V>
    void Visit(V& v) {
        Throwing::Visit(v);
    }

    void Move(Entity* target) override;
    void ShowImpactEffect() override;

    void OnDisable() override;
};
