// The skill kind that lobs one pooled bomb (a Throwing) from a launch point
// toward the caster's target at its release; the bomb's kind, from its
// template, decides the flight and the hit. Its variants only pick the
// launch point.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class ThrowingSkill : public DamageSkill {
    ENG_TYPE(ThrowingSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> throwingSkillTemplate;
    // Units per second.
    float speed = 10;
    // Seconds the bomb stays after its hit.
    float explodeDuration = 1;
    bool isAoe = false;
    // Degrees the first leg of the path is lifted by.
    float curveAngle = 0;
    float explodeRange = 0;
    // The launch point; the variants set it at each release.
    glm::vec3 castSkillPos{0};

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("throwingSkillTemplate", throwingSkillTemplate);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("curveAngle", curveAngle);
        v("explodeRange", explodeRange);
    }

    void StartReleaseDamage() override;
};
