/*
 * Adds a start sound and a return to the pool to the burning patch it inherits.
 * HeavySandExplodeInfo must come before StartReleaseDame; the base then ticks and, when the time
 * is up, calls KillFireColumn, whose override here sends the object back.
 */
#include "game/skills/payloads/HeavySandExplode.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void HeavySandExplode::HeavySandExplodeInfo(Entity* newCaster, float newRange, float newDamage, bool aoe,
                                            float newLifeTime, int32_t count, SoundManager::Clip clip) {
    SetFireColumnInfo(newCaster, newRange, newDamage, aoe, newLifeTime, count, nullptr);
    impactAudio = std::move(clip);
}

void HeavySandExplode::StartReleaseDame() {
    if (const Entity* owner = caster.Get()) PayloadPool::PlaySound(impactAudio, owner->transform());
    // Refused when its skill loaded: nothing to tick, straight back.
    if (releaseDamageCount < 1 || !(lifeTime > 0)) {
        // The base would return without scheduling an end, and the object would never go back.
        KillHeavySandExplode();
        return;
    }
    FlameDestroyerExplosion::StartReleaseDame();
}

void HeavySandExplode::KillFireColumn() {
    KillHeavySandExplode();
}

void HeavySandExplode::KillHeavySandExplode() {
    // Named with its class on purpose: a plain call would reach the override and recurse without
    // end.
    FlameDestroyerExplosion::KillFireColumn();
    PayloadPool::Return(gameObject());
}
