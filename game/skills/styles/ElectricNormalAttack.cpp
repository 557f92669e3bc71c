/*
 * Spawns the caster's effect once per release, then sounds, damages and marks the hit for each
 * collider in the cone.
 */
#include "game/skills/styles/ElectricNormalAttack.h"

void ElectricNormalAttack::StartReleaseDamage() {
    SpawnEffectAtCaster();
    ForEachInCone({.bodyColliderOnly = false}, [this](Entity* victim, eng::Collider* collider) {
        PlayAtCaster(impactAudio);
        Damage(victim, stunChance, stunTime);
        SpawnHitEffect(collider);
    });
}
