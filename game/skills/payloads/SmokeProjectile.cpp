/*
 * Throws a smoke shot along a straight tween and hurts fighters through its trigger on the way.
 * Fire reads the skill and the template, sets up a pooled copy and calls Move, which empties the
 * hit list, enables the trigger and starts the flight. The tween's end calls DestroySelf, which
 * switches the trigger off and books the return to the pool. OnDisable then drops the tween.
 */
#include "game/skills/payloads/SmokeProjectile.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/ProjectileSkill.h"

namespace {
constexpr float kPuffSeconds = 2;
constexpr float kSmokeShotEnergySeconds = 1.5f;
}  // namespace

void SmokeProjectile::Move() {
    triggerEntities.clear();
    // DestroySelf switched the trigger off at the end of the last flight, so a reused copy would
    // hit nothing without this.
    if (eng::Collider* trigger = col.Get()) trigger->SetEnabled(true);
    eng::Transform* tf = transform();
    moveTween.Kill();
    eng::Ref<SmokeProjectile> self(this);
    // A range of 15 at speed 10 flies for 1.5 seconds; a speed of zero or less gives duration 0
    // rather than a division by zero. The callback goes through a Ref and tests it before use.
    moveTween = eng::Tweens::Move(tf, tf->position() + tf->forward() * range, speed > 0 ? range / speed : 0)
                    .SetEase(eng::Ease::Linear)
                    .OnComplete([self] {
                        if (SmokeProjectile* smoke = self.Get()) smoke->DestroySelf();
                    });
}

void SmokeProjectile::DestroySelf() {
    // Off before the linger begins, so smoke that only hangs in the air no longer hurts anyone who
    // walks in.
    if (eng::Collider* trigger = col.Get()) trigger->SetEnabled(false);
    PayloadPool::ReturnAfter(gameObject(), delayDead);
}

void SmokeProjectile::OnTriggerEnter(eng::Collider* other) {
    Entity* owner = caster.Get();
    Entity* victim = other != nullptr ? other->GetComponentInParent<Entity>() : nullptr;
    // Fighters already hit and those the caster cannot attack are passed over, and neither ends
    // the flight.
    if (owner == nullptr || victim == nullptr || Holds(triggerEntities, victim) || !owner->CanAttack(victim))
        return;
    if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
    PayloadPool::PlaySound(impactAudio, transform());
    PayloadPool::SpawnFor(explodeEffectTemplate.Get(), victim->center(), transform()->rotation(),
                          kPuffSeconds);
    triggerEntities.emplace_back(victim);
}

void SmokeProjectile::OnDisable() {
    // Keeps a tween still running from moving the object, or ending its flight, after it went back
    // to the pool.
    moveTween.Kill();
    moveTween = {};
}

SmokeProjectile* SmokeProjectile::Fire(const ProjectileSkill& skill, eng::GameObject* shot,
                                       eng::GameObject* energy, const Launch& launch) {
    Entity* owner = skill.caster.Get();
    if (owner == nullptr) return nullptr;
    const glm::vec3 hand = PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND);
    eng::Transform* body = owner->transform();
    // The energy effect is spawned first and on its own, so it shows even when the shot itself
    // cannot be made.
    PayloadPool::SpawnFor(energy, hand, skill.transform()->rotation(), kSmokeShotEnergySeconds);
    eng::SpawnHandle spawn = PayloadPool::Spawn(shot, hand - body->forward(), body->rotation());
    auto* smoke = spawn.GetComponent<SmokeProjectile>();
    if (smoke == nullptr) return nullptr;
    PayloadPool::PlayParticles(spawn.gameObject());
    smoke->caster = owner;
    // A skill without a config gets range 0, so its shot goes nowhere.
    smoke->range = skill.skillConfig ? skill.skillConfig->castRange : 0;
    smoke->speed = skill.speed;
    smoke->damage = launch.damage;
    smoke->interactLayer = skill.interactLayer;
    // A pooled copy keeps what an earlier launch set; the template holds the scene's values.
    const auto* original = shot->GetComponent<SmokeProjectile>();
    // Both branches assign, so a copy last used by a blast gets the template's linger and sound
    // back when an ordinary shot takes it.
    smoke->delayDead = launch.blast ? 0 : original->delayDead;
    smoke->impactAudio = launch.blast ? launch.impactAudio : original->impactAudio;
    smoke->Move();
    return smoke;
}
