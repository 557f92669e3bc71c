/*
 * Passes the skill's own fields to TornadoSkillObject at two moments: at load, to have the life
 * and tick count checked, and at release, after the base class's part, to place the column.
 */
#include "game/skills/payloads/DamageColumnSkill.h"

#include "game/skills/payloads/TornadoSkillObject.h"

void DamageColumnSkill::OnFieldsRead() {
    TornadoSkillObject::RefuseAtLoad(*this, lifeTime, releaseDamageCount);
}

void DamageColumnSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    TornadoSkillObject::Place(*this, Numbers());
}

TornadoSkillObject::Column DamageColumnSkill::Numbers() const {
    return {fireColumnTemplate.Get(), lifeTime, releaseDamageCount, releaseDamageRange, isAoe};
}
