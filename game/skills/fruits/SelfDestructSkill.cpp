/*
 * Shows a charge on the caster, then at the release damages the fighters around it and takes part
 * of the caster's own health. The two spawn handles are kept so that OnCancelCast can return the
 * charge and the blast effect. Each release empties releasedEntity and fills it again as victims
 * are hit.
 */
#include "game/skills/fruits/SelfDestructSkill.h"

#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// Share of maximum health, with the fraction dropped when the cost is taken: a maximum of 1010
// costs 50, and one of 19 costs nothing.
constexpr double kSelfDestructCost = 0.05;
constexpr float kSelfDestructBlastSeconds = 2;
}  // namespace

void SelfDestructSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr || !effectHoldTemplate) return;
    eng::Transform* at = owner->transform();
    holdEffect = PayloadPool::Spawn(effectHoldTemplate.Get(), at->position(), at->rotation(), at);
    PayloadPool::ReturnAfter(holdEffect.gameObject(), releaseDamageTime);
}

void SelfDestructSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    releasedEntity.clear();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Transform* at = owner->transform();
    if (effectExplodeTemplate)
        explodeEffect = PayloadPool::SpawnFor(effectExplodeTemplate.Get(), at->position(), at->rotation(),
                                              kSelfDestructBlastSeconds);
    // Health is read only after these hits, so the cost comes off whatever the caster has left by
    // then; a caster removed meanwhile pays nothing.
    ForEachAttackableAround(caster, at->position(), castRange(), interactLayer,
                            [this](Entity* victim, eng::Collider*) {
                                // A fighter can be found through more than one collider; the list
                                // keeps it to one hit.
                                if (Holds(releasedEntity, victim)) return true;
                                releasedEntity.emplace_back(victim);
                                Hit(victim, percentDamage());
                                return true;
                            });
    // Paid after the hits: a dead caster may hit no one.
    if (Entity* self = caster.Get())
        if (Health* health = self->health.Get())
            health->SetCurrent(health->current() - static_cast<int32_t>(health->max() * kSelfDestructCost));
    PayloadPool::PlaySound(impactAudio, transform());
}

void SelfDestructSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    PayloadPool::Return(holdEffect);
    PayloadPool::Return(explodeEffect);
}
