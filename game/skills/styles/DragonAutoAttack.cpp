/*
 * Makes one cone pass with the default options, dealing damage before the optional status effect,
 * then playing the impact sound and hit effect.
 */
#include "game/skills/styles/DragonAutoAttack.h"

#include "game/entities/Entity.h"

void DragonAutoAttack::StartReleaseDamage() {
    ForEachInCone({}, [this](Entity* victim, eng::Collider* collider) {
        Damage(victim);
        if (statusEffect)
            if (StatusEffectHandler* effects = victim->statusEffectHandler.Get())
                effects->ApplyEffect(statusEffect.Get());
        PlayAtCaster(impactAudio);
        SpawnHitEffect(collider);
    });
}
