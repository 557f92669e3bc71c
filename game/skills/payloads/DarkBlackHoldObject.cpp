/*
 * Counts two timers down frame by frame to deal repeated damage around the hole. StartSendDamage
 * arms them, Update calls SendDamage when the tick timer runs out, and the end of the total time
 * disarms the hole and schedules its return.
 */
#include "game/skills/payloads/DarkBlackHoldObject.h"

#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// Seconds the spent hole lingers before it goes back.
constexpr float kHoleLinger = 0.5f;
}  // namespace

void DarkBlackHoldObject::StartSendDamage() {
    // Zero makes the first Update tick at once instead of after `hitPerTime`.
    tempTime = 0;
    startHit = true;
    allTime = hitAllTime;
}

void DarkBlackHoldObject::Update() {
    if (!startHit) return;
    const float dt = eng::Time::deltaTime();
    tempTime -= dt;
    allTime -= dt;
    if (tempTime <= 0) {
        // Reset, not added to, so overshoot is dropped and a frame ticks at most once: at 0.5 with
        // frames of 0.2 seconds, ticks come 0.6 apart.
        tempTime = hitPerTime;
        SendDamage();
    }
    if (allTime <= 0) {
        startHit = false;
        PayloadPool::ReturnAfter(gameObject(), kHoleLinger);
    }
}

void DarkBlackHoldObject::SendDamage() {
    Entity* owner = caster.Get();
    if (owner != nullptr) PayloadPool::PlaySound(hitAudio, owner->transform());
    PayloadPool::HitAround(owner, transform()->position(), range, interactLayer, true, triggerEntities,
                           [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
}

void DarkBlackHoldObject::OnDisable() {
    // Back in the pool: a later hole starts only when its skill starts it.
    startHit = false;
}
