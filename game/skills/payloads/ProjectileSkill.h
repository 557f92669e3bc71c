// The skill kind of the slashes, showers and smoke shots: at each cast start
// it keeps the caster's living target (or none), and a skill that requires a
// target cancels its own cast when there is none.
#pragma once

#include "game/skills/DamageSkill.h"

class ProjectileSkill : public DamageSkill {
    ENG_TYPE(ProjectileSkill, DamageSkill)
public:
    // Units per second of what it launches.
    float speed = 10;
    // The target taken at the cast start.
    eng::Ref<Entity> target;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("speed", speed);
    }

    void OnCastingStarted() override;
};
