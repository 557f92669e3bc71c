/*
 * Strikes a full circle around a point ahead of the caster, with the effect spawned at the same
 * point.
 */
#include "game/skills/swords/MaceSmashSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/SkillHits.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kMaceEffectSeconds = 1.5f;
}  // namespace

void MaceSmashSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* tf = owner->transform();
    // With the default offset of 2 and a cast range of 3, the blast reaches from 1 unit behind the
    // caster to 5 ahead.
    const glm::vec3 point = tf->position() + tf->forward() * damageFrontOffset;
    PayloadPool::SpawnFor(effectTemplate.Get(), point, tf->rotation(), kMaceEffectSeconds);
    ForEachAttackable(point, castRange(), 0, [this](Entity* victim, eng::Collider*) {
        SkillHits::Damage(caster.Get(), victim, percentDamage(), stunChance, stunTime);
        return true;
    });
}
