/*
 * Shows the effect at the cast start, leaving the release to play the cast sound and pass the stun
 * values with each hit.
 */
#include "game/skills/styles/ElectricFloorSkill.h"

void ElectricFloorSkill::OnCastingStarted() {
    AOESkill::OnCastingStarted();
    SpawnEffectAtCaster();
}

void ElectricFloorSkill::StartReleaseDamage() {
    PlayAtCaster(castAudio);
    ForEachInCone({.bodyColliderOnly = false},
                  [this](Entity* victim, eng::Collider*) { Damage(victim, stunChance, stunTime); });
}
