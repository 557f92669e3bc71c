/*
 * Flies a rock to its aim with one linear tween whose completion calls Explode, which shows the
 * burst, deals the hits and schedules the return. Move reads `targetPos` and `moveSpeed` once, at
 * launch, so they must be set before it; damage and range are read at the landing.
 */
#include "game/skills/payloads/DarkRocksObject.h"

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kRockBurstSeconds = 2;
constexpr float kRockLinger = 0.5f;
constexpr float kRockBurstAbove = 0.5f;
}  // namespace

void DarkRocksObject::Move() {
    triggerEntities.clear();
    if (eng::GameObject* flames = fire.Get()) flames->SetActive(false);
    eng::Transform* tf = transform();
    // Distance over speed: 30 units at 15 take 2 seconds. A speed of zero or less gives a duration
    // of 0 instead of a division by zero.
    const float seconds = moveSpeed > 0 ? glm::distance(tf->position(), targetPos) / moveSpeed : 0;
    eng::Ref<DarkRocksObject> self(this);
    flight = eng::Tweens::Move(tf, targetPos, seconds).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (DarkRocksObject* rock = self.Get()) rock->Explode();
    });
}

void DarkRocksObject::Explode() {
    eng::Transform* tf = transform();
    PayloadPool::SpawnFor(explodeTemplate.Get(), tf->position(), tf->rotation(), kRockBurstSeconds);
    // The hits are centred a little above the landing point, while the burst effect stands on the
    // point itself.
    PayloadPool::HitAround(caster.Get(), tf->position() + glm::vec3(0, kRockBurstAbove, 0), range,
                           interactLayer, true, triggerEntities, [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
    PayloadPool::PlaySound(explodeAudio, tf);
    PayloadPool::ReturnAfter(gameObject(), kRockLinger);
}

void DarkRocksObject::OnDisable() {
    // A rock taken back in flight never lands.
    flight.Kill();
    flight = {};
}
