// Every skill that hurts others: at its start it aims at the caster's living
// target (or straight ahead over its cast range), turns the caster toward the
// target, and for the player switches the automatic attack on.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "game/skills/BaseSkill.h"

class DamageSkill : public BaseSkill {
    ENG_TYPE(DamageSkill, BaseSkill)
public:
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    bool lookAtTarget = true;
    bool autoAttack = true;
    // Horizontal aim of the cast, not normalised; set at each start.
    glm::vec3 direction{0};

    template <class V>
    void Visit(V& v) {
        BaseSkill::Visit(v);
        v("interactLayer", interactLayer);
        v("lookAtTarget", lookAtTarget);
        v("autoAttack", autoAttack);
    }

    void OnCastingStarted() override;
    void OnFinishCast() override;

private:
    void SwitchOnPlayerAutoAttack();
};
