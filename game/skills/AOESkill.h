// An instant hit around the caster at the release: everyone on the skill's
// layers within its cast range and inside the cone ahead (or standing on the
// caster) takes the skill's damage once.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class AOESkill : public DamageSkill {
    ENG_TYPE(AOESkill, DamageSkill)
public:
    // Optional; taken from the effect pool at the caster for 1.5 s.
    eng::Ref<eng::GameObject> effectTemplate;
    // Full opening of the cone, in degrees.
    float affectedAngle = 360;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("affectedAngle", affectedAngle);
    }

    void StartReleaseDamage() override;
};
