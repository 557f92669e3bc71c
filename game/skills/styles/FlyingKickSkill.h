// Dark Step's flying kick: the caster leaps at where its target stands when
// the cast starts, landing there at the release with a blast around it. Cast
// without a target it cancels itself at once.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class FlyingKickSkill : public DamageSkill {
    ENG_TYPE(FlyingKickSkill, DamageSkill)
public:
    // Blast radius around the landing point.
    float damangeRange = 2.5f;
    eng::Ref<eng::GameObject> explosionEffectTemplate;
    // Seconds from the cast start to the take-off; the landing falls on the release.
    float startMoveTime = 0.15f;
    // How far the flight arcs above the straight line to the landing point.
    float flightHeight = 1.5f;
    // Where the target stood when the cast started.
    glm::vec3 goal{0};
    eng::TweenHandle moveTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("damangeRange", damangeRange);
        v("explosionEffectTemplate", explosionEffectTemplate);
        v("startMoveTime", startMoveTime);
        v("flightHeight", flightHeight);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // Stops the flight; the caster comes down where it is.
    void OnCancelCast(bool noCooldown) override;
};
