/*
 * Moves the launch point above the caster's HAT anchor before the base throw; without a caster it
 * keeps its old value.
 */
#include "game/skills/fruits/TargetedBombSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void TargetedBombSkill::StartReleaseDamage() {
    if (const Entity* owner = caster.Get())
        castSkillPos = PayloadPool::AnchorPoint(*owner, EquipmentPosition::HAT) + glm::vec3(0, 0.5f, 0);
    ThrowingSkill::StartReleaseDamage();
}
