/*
 * Reads the left hand's anchor before the base release runs, so castSkillPos is already set for
 * it.
 */
#include "game/skills/fruits/BombAutoAttack.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void BombAutoAttack::StartReleaseDamage() {
    if (const Entity* owner = caster.Get())
        castSkillPos = PayloadPool::AnchorPoint(*owner, EquipmentPosition::LEFT_HAND);
    ThrowingSkill::StartReleaseDamage();
}
