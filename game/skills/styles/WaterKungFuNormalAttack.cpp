/*
 * Sounds, marks and damages once per collider in the cone, with no stun.
 */
#include "game/skills/styles/WaterKungFuNormalAttack.h"

void WaterKungFuNormalAttack::StartReleaseDamage() {
    ForEachInCone({.bodyColliderOnly = false}, [this](Entity* victim, eng::Collider* collider) {
        PlayAtCaster(impactAudio);
        SpawnHitEffect(collider);
        Damage(victim);
    });
}
