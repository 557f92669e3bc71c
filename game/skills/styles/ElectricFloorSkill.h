// Electric's floor: the ground ahead sparks from the cast start, and at the
// release every collider in the cone within cast range takes the full damage
// and (by default surely) a 2 s stun. It replaces the area hit of its kind:
// no effect at the release, every collider counts, no one is hit for
// standing on the caster.
#pragma once

#include "game/skills/AOESkill.h"

class ElectricFloorSkill : public AOESkill {
    ENG_TYPE(ElectricFloorSkill, AOESkill)
public:
    // Chance (0..1) that a hit stuns, and for how many seconds.
    float stunChance = 1;
    float stunTime = 2;

    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
        v("stunChance", stunChance);
        v("stunTime", stunTime);
    }

    // effectTemplate at the caster for 1.5 s.
    void OnCastingStarted() override;
    void StartReleaseDamage() override;
};
