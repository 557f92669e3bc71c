/*
 * Splits an area hit into steps: FrontBox turns a physics query into a list of handles,
 * ForEachEntity resolves each handle just before its callback, and Damage or Apply acts on the
 * fighter found. No state is kept here, so the caller owns the list and may walk it while hits
 * remove colliders.
 */
#include "game/skills/SkillHits.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"

namespace {
SkillHits::Found HeldColliders(const std::vector<eng::Collider*>& colliders) {
    SkillHits::Found found;
    found.reserve(colliders.size());
    for (eng::Collider* c : colliders) found.emplace_back(c);
    return found;
}
}  // namespace

SkillHits::Found SkillHits::FrontBox(const Entity& caster, float range, float width, eng::LayerMask layers) {
    const eng::Transform* tf = caster.transform();
    const glm::vec3 centre = tf->position() + tf->forward() * (range * 0.5f);
    // Half extents, not full sizes: range 4 and width 2 give a centre 2 ahead and a box of (1, 1,
    // 2).
    const glm::vec3 half(width * 0.5f, 1, range * 0.5f);
    return HeldColliders(eng::Physics::OverlapBox(centre, half, tf->rotation(), layers));
}

void SkillHits::ForEachEntity(const Found& found, const Hit& hit) {
    for (const eng::Ref<eng::Collider>& ref : found) {
        eng::Collider* collider = ref.Get();
        if (collider == nullptr) continue;
        // A fighter with two colliders in the list is reported twice; a callback that wants one
        // hit per fighter must filter.
        if (Entity* victim = collider->GetComponentInParent<Entity>()) hit(victim, collider);
    }
}

void SkillHits::Damage(Entity* caster, Entity* victim, float percentDamage, float stunChance,
                       float stunTime) {
    if (caster == nullptr || victim == nullptr) return;
    if (Combat* combat = caster->combat.Get())
        combat->DealDamageAt(victim, percentDamage, stunChance, stunTime);
}

void SkillHits::Apply(Entity* victim, StatusEffectData* effect) {
    if (victim == nullptr || effect == nullptr) return;
    if (StatusEffectHandler* effects = victim->statusEffectHandler.Get()) effects->ApplyEffect(effect);
}
