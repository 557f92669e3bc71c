/*
 * Shows the glow first and then, if there is a target, launches one shot with the whole damage at
 * a point fixed at the release, so a target that moves away is not followed.
 */
#include "game/skills/fruits/IceSpearsSkill.h"

#include <algorithm>

#include "game/entities/Entity.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/PayloadPool.h"

void IceSpearsSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Transform* body = owner->transform();
    // The glow lasts for what remains of the cast: a castTime of 1.5 and a releaseDamageTime of
    // 0.5 give 1 second, and a release later than castTime gives 0, not a negative time.
    PayloadPool::SpawnFor(castingEffectTemplate.Get(),
                          PayloadPool::AnchorPoint(*owner, EquipmentPosition::HAT) - body->forward(),
                          body->rotation(), std::max(castTime - releaseDamageTime, 0.0f));
    Entity* aimed = owner->target.Get();
    if (aimed == nullptr) return;
    Chasing* spear = Chasing::Spawn(chasingSkillTemplate.Get(),
                                    PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND),
                                    {owner, castRange(), explodeRange, speed, explodeLifeTime,
                                     percentDamage(), isAoe, interactLayer, impactAudio});
    if (spear != nullptr)
        spear->MoveToPos(aimed->position() + (targetToBody ? PayloadPool::BodyOffset(*aimed) : glm::vec3(0)));
}
