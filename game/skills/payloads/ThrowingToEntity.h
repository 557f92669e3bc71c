// The bomb that homes on its target: a parabola worked out again every frame
// toward the target's moving centre, arriving after the time the throw's
// length at `speed` takes, and hurting that target alone. Thrown without a
// target it is removed at once. A target lost in flight is flown on to its
// last centre, where the bomb ends without a hit.
#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/TweenHandle.h"
#include "game/skills/payloads/Throwing.h"

class ThrowingToEntity : public Throwing {
    ENG_TYPE(ThrowingToEntity, Throwing)
public:
    eng::TweenHandle moveTween;
    // At rest: no flight until Move.
    bool impactEntity = true;
    // Progress of the flight per second.
    float parabolSpeed = 2;
    float arcHeight = 0;
    glm::vec3 startPosition{0};
    // 0 at the throw, 1 at the arrival.
    float progress = 0;
    // The caster's height at the throw.
    float yPos = 0;

    template <class V>
    void Visit(V& v) {
        Throwing::Visit(v);
    }

    void Move(Entity* target) override;
    // The sound and the removal; the hit came with the arrival.
    void ShowImpactEffect() override;

    void Update() override;
    void OnDisable() override;

private:
    glm::vec3 lastCentre{0};
};
