/*
 * Launches one shot per release in three steps: ReleaseFrom picks the anchor, SpawnChasing creates
 * the shot and copies the skill's numbers into it, and Aim starts the flight. The last two must
 * keep their order, because starting the flight passes the freeze values on to the shot's blast.
 */
#include "game/skills/payloads/ChasingSkill.h"

#include "engine/core/Log.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/PayloadPool.h"

void ChasingSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    const eng::Transform* from = castSkillPos.Get();
    // ReleaseFrom leaves the point empty when there is no caster or no gear, and the release then
    // ends with a log entry.
    if (from == nullptr) {
        eng::Log::Error("Set Cast Skill Position");
        return;
    }
    Entity* owner = caster.Get();
    Entity* aimed = owner != nullptr ? owner->target.Get() : nullptr;
    if (aimed == nullptr) return;
    if (Chasing* shot = SpawnChasing(from->position() + glm::vec3(0, fixHeightSpawn, 0))) Aim(*shot, *aimed);
}

Chasing* ChasingSkill::SpawnChasing(const glm::vec3& at) {
    Chasing* shot = Chasing::Spawn(chasingSkillTemplate.Get(), at,
                                   {caster.Get(), castRange(), explodeRange, speed, explodeDuration,
                                    percentDamage(), isAoe, interactLayer, impactAudio});
    if (shot == nullptr) return nullptr;
    shot->canFreeze = canFreeze;
    shot->freezeTime = freezeTime;
    shot->freezeChange = freezeChange;
    shot->explodeDelay = explodeDelay;
    shot->radius = radius;
    return shot;
}

void ChasingSkill::Aim(Chasing& shot, Entity& aimed) const {
    const glm::vec3 body = targetToBody ? PayloadPool::BodyOffset(aimed) : glm::vec3(0);
    if (followTarget)
        shot.SetTarget(&aimed, body);
    else
        shot.MoveToPos(aimed.position() + body);
}

void ChasingSkill::ReleaseFrom(EquipmentPosition anchor) {
    const Entity* owner = caster.Get();
    const Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr;
    castSkillPos = gear != nullptr ? gear->GetItemEquipTransform(anchor) : nullptr;
    // Named with its class to bypass virtual dispatch: a variant's override calls ReleaseFrom, so
    // a virtual call here would recurse without end.
    ChasingSkill::StartReleaseDamage();
}
