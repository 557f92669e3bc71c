// The Buddha power's leap: from startMoveTime the caster flies onto the spot
// where its target stood at the cast start, landing there at the release,
// which blasts everyone around it. Without a target the cast cancels itself.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class BuddhaLeapSkill : public DamageSkill {
    ENG_TYPE(BuddhaLeapSkill, DamageSkill)
public:
    // Radius of the landing blast.
    float damangeRange = 3;
    // Seconds after the cast start at which the leap leaves.
    float startMoveTime = 0.2f;
    eng::Ref<eng::GameObject> explosionEffectTemplate;
    glm::vec3 goal{0};
    eng::TweenHandle moveTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("damangeRange", damangeRange);
        v("startMoveTime", startMoveTime);
        v("explosionEffectTemplate", explosionEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;
};
