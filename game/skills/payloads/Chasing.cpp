/*
 * Carries a shot from the pool to its impact. The launcher fills in the numbers, then calls
 * SetTarget, whose flight Update steers, or MoveToPos, whose flight a tween runs. Both go through
 * Arm, which copies the numbers into the Explode, so these must be set first. Either flight ends
 * in a ShowImpactEffect, which the impacted flag lets through once per arming, and DestroySelf
 * then hides the body and books the return to the pool.
 */
#include "game/skills/payloads/Chasing.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/Steering.h"

// Readies the shot for a new flight; a pooled one still has the impact flag raised and the body
// hidden from its last use.
void Chasing::Arm() {
    impacted = false;
    if (Explode* blast = explode.Get()) {
        blast->SetExplodeInfo(caster.Get(), explodeRange, damage, isAoe, interactLayer, canFreeze, freezeTime,
                              freezeChange, statusEffectData.Get());
        blast->explodeAudio = impactAudio;
    }
    if (eng::Transform* body = bullet.Get()) body->gameObject()->SetActive(true);
}

// The flight does not start here: the caller still has to give the shot a target or a point.
Chasing* Chasing::Spawn(eng::GameObject* shotTemplate, const glm::vec3& at, const Launch& launch) {
    if (launch.caster == nullptr) return nullptr;
    auto* shot =
        PayloadPool::Spawn(shotTemplate, at, launch.caster->transform()->rotation()).GetComponent<Chasing>();
    if (shot == nullptr) return nullptr;
    shot->ShowCastEffect();
    shot->caster = launch.caster;
    shot->range = launch.range;
    shot->explodeRange = launch.explodeRange;
    shot->speed = launch.speed;
    shot->explodeLifeTime = launch.explodeLifeTime;
    shot->damage = launch.damage;
    shot->isAoe = launch.isAoe;
    shot->interactLayer = launch.interactLayer;
    shot->impactAudio = launch.impactAudio;
    return shot;
}

void Chasing::SetTarget(Entity* newTarget, const glm::vec3& aimOffset) {
    target = newTarget;
    offset = aimOffset;
    Arm();
    homing = newTarget != nullptr;
    // Gives Update a place to fly to if the target is lost before the first step.
    if (newTarget != nullptr)
        lastAim = newTarget->position() + aimOffset;
    else
        FlyTo(transform()->position(), 0);  // nothing to follow: it ends where it is
}

void Chasing::MoveToPos(const glm::vec3& point) {
    target = nullptr;
    homing = false;
    Arm();
    const Entity* owner = caster.Get();
    const glm::vec3 from = owner != nullptr ? owner->position() : transform()->position();
    FlyTo(point, Steering::SecondsTo(from, point, speed));
}

void Chasing::FlyTo(const glm::vec3& point, float seconds) {
    // Ends an earlier flight, so that two tweens do not move the shot at once.
    moveTween.Kill();
    eng::Ref<Chasing> self(this);
    moveTween = eng::Tweens::Move(transform(), point, seconds).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (Chasing* shot = self.Get()) shot->ShowImpactEffect();
    });
}

void Chasing::ShowCastEffect() {
    for (const eng::Ref<eng::ParticleSystem>& ref : castEffect)
        if (eng::ParticleSystem* particles = ref.Get()) {
            particles->gameObject()->SetActive(true);
            particles->Play();
        }
}

void Chasing::OffCastEffect() {
    for (const eng::Ref<eng::ParticleSystem>& ref : castEffect)
        if (eng::ParticleSystem* particles = ref.Get()) particles->gameObject()->SetActive(false);
}

void Chasing::ShowImpactEffect(Entity* victim) {
    if (impacted) return;
    // Raised before the blast and the damage, so a call that comes back here from them does
    // nothing.
    impacted = true;
    moveTween.Kill();
    moveTween = {};
    if (isAoe) {
        CallExplode();
    } else if (Entity* owner = caster.Get(); owner != nullptr && victim != nullptr) {
        if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
    }
    OffCastEffect();
    DestroySelf();
}

void Chasing::ShowImpactEffect() {
    if (impacted) return;
    impacted = true;
    moveTween.Kill();
    moveTween = {};
    CallExplode();
    OffCastEffect();
    DestroySelf();
}

void Chasing::CallExplode() {
    if (Explode* blast = explode.Get()) blast->OnExplode(explodeDelay);
}

void Chasing::DestroySelf() {
    if (eng::Transform* body = bullet.Get()) body->gameObject()->SetActive(false);
    // Only the body is hidden at once; the object itself stays for explodeLifeTime, and Update
    // keeps running on it.
    PayloadPool::ReturnAfter(gameObject(), explodeLifeTime);
    PayloadPool::SpawnOnBody(beHitTemplate.Get(), target.Get(), PayloadPool::kBeHitSeconds);
}

void Chasing::Update() {
    if (!homing) return;
    Entity* followed = target.Get();
    if (!Steering::CanFollow(followed)) {
        // Lost before contact: on to where it was last seen, as a straight shot.
        homing = false;
        // Homing stays on after contact, so a target lost during the wait for the pool also gets
        // here and must not start another flight.
        if (!impacted) FlyTo(lastAim, Steering::SecondsTo(transform()->position(), lastAim, speed));
        return;
    }
    lastAim = followed->position() + offset;
    if (Steering::Step(*transform(), lastAim, speed, eng::Time::deltaTime(), radius))
        ShowImpactEffect(followed);
}

void Chasing::OnDisable() {
    // Tweens run on in the pool: a flight taken back early must never land.
    moveTween.Kill();
    moveTween = {};
    // A reused shot must not steer until SetTarget turns homing on again.
    homing = false;
}
