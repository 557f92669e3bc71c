/*
 * Overrides the sword attack's release: one effect at the caster, then a callback for each
 * collider found that plays the impact, deals damage and applies the burn.
 */
#include "game/skills/styles/DarkStepNormalAttack.h"

#include "game/entities/Entity.h"

namespace {
constexpr float kOnTheCastersSpot = 0.15f;
}  // namespace

void DarkStepNormalAttack::StartReleaseDamage() {
    SpawnEffectAtCaster();
    ForEachInCone({.bodyColliderOnly = false, .nearDistance = kOnTheCastersSpot},
                  [this](Entity* victim, eng::Collider* collider) {
                      PlayAtCaster(impactAudio);
                      SpawnHitEffect(collider);
                      Damage(victim);
                      // The burn comes after the damage; a victim without a status handler just
                      // skips it.
                      if (StatusEffectHandler* effects = victim->statusEffectHandler.Get())
                          effects->ApplyEffect(burnData.Get());
                  });
}
