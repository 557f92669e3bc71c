// The flame power's pillar of fire: the damage column placed two units ahead
// of the caster instead of on its target.
#pragma once

#include "game/skills/payloads/DamageColumnSkill.h"

class FireColumnSkill : public DamageColumnSkill {
    ENG_TYPE(FireColumnSkill, DamageColumnSkill)
public:
    void StartReleaseDamage() override;
};
