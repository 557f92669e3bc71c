#include "game/skills/payloads/DamageColumnSkill.h"

#include "game/skills/payloads/TornadoSkillObject.h"

void DamageColumnSkill::OnFieldsRead() {
    TornadoSkillObject::RefuseAtLoad(*this, lifeTime, releaseDamageCount);
}

void DamageColumnSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    TornadoSkillObject::Place(
        *this, {fireColumnTemplate.Get(), lifeTime, releaseDamageCount, releaseDamageRange, isAoe});
}
