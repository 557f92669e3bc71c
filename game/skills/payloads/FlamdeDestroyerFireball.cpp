/*
 * Switches the fireball from its flying look to its landing, which hides the ball, starts the
 * patch and schedules the return. The patch needs its SetFireColumnInfo before the landing, since
 * it burns with the numbers it then holds.
 */
#include "game/skills/payloads/FlamdeDestroyerFireball.h"

#include "game/skills/payloads/PayloadPool.h"

void FlamdeDestroyerFireball::ShowCastEffect() {
    if (eng::ParticleSystem* ball = castEffect.Get()) {
        ball->gameObject()->SetActive(true);
        ball->Play();
    }
}

void FlamdeDestroyerFireball::ShowImpactEffect() {
    // The ball itself (the cast effect's object) is spent in the blast.
    if (eng::ParticleSystem* ball = castEffect.Get()) ball->gameObject()->SetActive(false);
    if (FlameDestroyerExplosion* patch = explode.Get()) patch->StartReleaseDame();
    DestroySelf();
}

void FlamdeDestroyerFireball::DestroySelf() {
    PayloadPool::ReturnAfter(gameObject(), explodeDuration);
}
