/*
 * Shows a cast effect when casting starts, schedules the punch effect with a delayed call, and at
 * the release deals one blast around the skill's own transform. StartReleaseDamage empties
 * triggerEntities before OnExplode fills it, so a new release can hit the same fighters again.
 */
#include "game/skills/fruits/RubberElepantGun.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kElephantEffectSeconds = 1.5f;
// The punch shows this long before the blast.
constexpr float kElephantPunchLead = 0.15f;
}  // namespace

void RubberElepantGun::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    if (eng::GameObject* cast = castEffectTemplate.Get())
        PayloadPool::SpawnFor(cast, owner->position(), cast->transform()->localRotation(),
                              kElephantEffectSeconds);
    eng::Ref<eng::GameObject> punch = punchTemplate;
    eng::Ref<Entity> who(owner);
    // A releaseDamageTime of 0.5 gives a delay of 0.35 s; one below 0.15 gives 0 instead of a
    // negative delay. The callback holds handles, not the skill, and spawns nothing once the
    // caster is gone.
    eng::Tweens::DelayedCall(std::max(0.0f, releaseDamageTime - kElephantPunchLead), [punch, who] {
        if (const Entity* o = who.Get())
            PayloadPool::SpawnFor(punch.Get(), o->position(), o->transform()->localRotation(),
                                  kElephantEffectSeconds);
    });
}

void RubberElepantGun::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    triggerEntities.clear();
    OnExplode();
}

void RubberElepantGun::OnExplode() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::SpawnFor(explodeTemplate.Get(), owner->position(), owner->transform()->localRotation(),
                          kElephantEffectSeconds);
    PlayAtCaster(impactAudio);
    ForEachAttackable(transform()->position() + glm::vec3(0, 1, 0), castRange(), 0,
                      [this](Entity* victim, eng::Collider*) {
                          // A fighter reached through a second collider is already listed and
                          // takes no second hit.
                          if (Holds(triggerEntities, victim)) return true;
                          triggerEntities.emplace_back(victim);
                          Hit(victim, percentDamage());
                          return true;
                      });
}
