// Water Kung Fu's deadly shower: a homing water shot from the right hand at
// the target taken at the cast start, stunning it on contact. Without a
// target it sends nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/payloads/ProjectileSkill.h"

class DeadlyShowerSkill : public ProjectileSkill {
    ENG_TYPE(DeadlyShowerSkill, ProjectileSkill)
public:
    eng::Ref<eng::GameObject> projectileTemplate;
    float stunChance = 1;
    float stunTime = 3;

    template <class V>
    void Visit(V& v) {
        ProjectileSkill::Visit(v);
        v("projectileTemplate", projectileTemplate);
        v("stunChance", stunChance);
        v("stunTime", stunTime);
    }

    void StartReleaseDamage() override;
};
