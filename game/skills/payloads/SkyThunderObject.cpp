/*
 * Runs a strike as a timed sequence on a pooled object. SetupExplode stores the numbers, clears
 * what the last use left, tries to ground the object and starts the coroutine that lights, blasts
 * and returns it. Update retries the grounding each frame until it succeeds, independently of the
 * coroutine.
 */
#include "game/skills/payloads/SkyThunderObject.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void SkyThunderObject::SetupExplode(Entity* newCaster, float newDuration, float newRange, float newDamage,
                                    float lightDelay, float explodeDelay, SoundManager::Clip clip,
                                    eng::LayerMask layers) {
    caster = newCaster;
    duration = newDuration;
    range = newRange;
    damage = newDamage;
    impactAudio = std::move(clip);
    interactLayer = layers;
    // Must be cleared before DropOntoGround below, which does nothing while the flag is set from
    // an earlier use.
    onGround = false;
    triggerEntities.clear();
    // The bolt is out until it lights.
    if (eng::ParticleSystem* bolt = skillEffect.Get()) bolt->gameObject()->SetActive(false);
    // On the ground before it first lights, which may be at once.
    DropOntoGround();
    StartCoroutine(ExplodeBomb(lightDelay, explodeDelay));
}

void SkyThunderObject::Update() {
    DropOntoGround();
}

void SkyThunderObject::DropOntoGround() {
    if (!onGround) onGround = PayloadPool::DropOntoGround(transform(), layerMask);
}

// The delays add up: with lightDelay 0.5, explodeDelay 1 and duration 2, the bolt lights at 0.5 s,
// the blast comes at 1.5 s and the object goes back at 3.5 s.
eng::Routine SkyThunderObject::ExplodeBomb(float lightDelay, float explodeDelay) {
    // The first strike lights at once, not a frame late.
    if (lightDelay > 0) co_await eng::Seconds(lightDelay);
    if (eng::ParticleSystem* bolt = skillEffect.Get()) {
        bolt->gameObject()->SetActive(true);
        bolt->Play();
    }
    co_await eng::Seconds(explodeDelay);
    // The position is read after the waits, because Update may have moved the strike to the ground
    // meanwhile.
    eng::Transform* tf = transform();
    PayloadPool::PlaySound(impactAudio, tf);
    // The blast is centred one unit above the strike's position, and true lets it hit every
    // attackable fighter in range.
    PayloadPool::HitAround(caster.Get(), tf->position() + glm::vec3(0, 1, 0), range, interactLayer, true,
                           triggerEntities, [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
    PayloadPool::ReturnAfter(gameObject(), duration);
}
