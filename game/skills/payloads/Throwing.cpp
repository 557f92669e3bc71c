/*
 * Shared base of the bomb kinds: Move hands the blast its numbers and shows the body,
 * ShowImpactEffect plays the sound, explodes and ends in DestroySelf, and FindWayPoint shapes the
 * path. The caster, range, damage, isAoe and layers must be set before Move, which passes them to
 * the Explode.
 */
#include "game/skills/payloads/Throwing.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/entities/Entity.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"

void Throwing::Move(Entity* newTarget) {
    target = newTarget;
    // Bombs never freeze and carry no status effect.
    if (Explode* blast = explode.Get())
        blast->SetExplodeInfo(caster.Get(), range, damage, isAoe, interactLayer, false, 0, 0, nullptr);
    // DestroySelf hid the body after the last throw, so a bomb reused from the pool has to show it
    // again.
    if (eng::Transform* body = bullet.Get()) body->gameObject()->SetActive(true);
}

void Throwing::ShowCastEffect() {
    for (const eng::Ref<eng::ParticleSystem>& ref : castEffect)
        if (eng::ParticleSystem* particles = ref.Get()) particles->Play();
}

void Throwing::ShowImpactEffect() {
    PayloadPool::PlaySound(impactAudio, transform());
    if (Explode* blast = explode.Get()) blast->OnExplode();
    DestroySelf();
}

void Throwing::DestroySelf() {
    if (eng::Transform* body = bullet.Get()) body->gameObject()->SetActive(false);
    // Only the body vanishes at once; the object itself stays out for explodeDuration more
    // seconds.
    PayloadPool::ReturnAfter(gameObject(), explodeDuration);
    PayloadPool::SpawnOnBody(beHitTemplate.Get(), target.Get(), PayloadPool::kBeHitSeconds);
}

std::array<glm::vec3, 4> Throwing::FindWayPoint(const glm::vec3& _casterPos, const glm::vec3& targetPos,
                                                float _shotAngle) {
    const glm::vec3 way = targetPos - _casterPos;
    // This is 0.4 of the way. From the origin to (10, 0, 0) at 30 degrees, v is (4, 0, 0), the
    // second point about (3.46, 2, 0) and the third about (6.8, 2, 0).
    const glm::vec3 v = (3.0f * _casterPos + 2.0f * targetPos) / 5.0f - _casterPos;
    const glm::vec3 axis = glm::cross(v, glm::vec3(0, 1, 0));
    // A throw straight up or down has no side to tilt toward: its first leg stays straight.
    const glm::vec3 lifted =
        glm::length(axis) > 1e-6f ? glm::angleAxis(glm::radians(_shotAngle), glm::normalize(axis)) * v : v;
    const glm::vec3 p1 = _casterPos + lifted;
    return {_casterPos, p1, p1 + way / 3.0f, targetPos};
}
