// The iron mace's smash: at the release the mace comes down
// damageFrontOffset ahead of the caster, hitting and (by default surely)
// stunning for 3 s every collider within cast range of that point.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class MaceSmashSkill : public DamageSkill {
    ENG_TYPE(MaceSmashSkill, DamageSkill)
public:
    // Optional; at the point struck for 1.5 s.
    eng::Ref<eng::GameObject> effectTemplate;
    // Units ahead of the caster where the blast is centred.
    float damageFrontOffset = 2;
    // Chance (0..1) that a hit stuns, and for how many seconds.
    float stunChance = 1;
    float stunTime = 3;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("damageFrontOffset", damageFrontOffset);
        v("stunChance", stunChance);
        v("stunTime", stunTime);
    }

    void StartReleaseDamage() override;
};
