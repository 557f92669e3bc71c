/*
 * Draws fighters in with tweens, then bursts. StartSuck arms the timers; Update first drops dead
 * or vanished victims, then starts new pulls through SuckTheEnemy at each tick and calls Explode
 * when the time is up. The `pulls` list is the shared state, pairing a victim with the tween that
 * moves it. Victims leave it through LetGo, which turns the take-off into a fall, whether they
 * die, the spiral bursts or the object is disabled.
 */
#include "game/skills/payloads/DarkBlackSpiralObject.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kSpiralLinger = 0.5f;
constexpr float kSpiralBurstSeconds = 2;
// A victim let go drops back onto the ground this fast.
constexpr float kSpiralFallSeconds = 0.3f;
}  // namespace

void DarkBlackSpiralObject::StartSuck() {
    triggerEntities.clear();
    tempTime = 0;
    allTime = suckAllTime;
    startSuck = true;
}

void DarkBlackSpiralObject::Update() {
    // The dead are let go at once, wherever their pull has brought them.
    for (Pull& pull : pulls) {
        const Entity* victim = pull.victim.Get();
        if (victim != nullptr && !victim->alive()) LetGo(pull);
    }
    // LetGo clears the victim, so this removes the pulls just ended along with those whose fighter
    // no longer exists.
    std::erase_if(pulls, [](const Pull& p) { return p.victim.Get() == nullptr; });
    if (!startSuck) return;
    const float dt = eng::Time::deltaTime();
    tempTime -= dt;
    allTime -= dt;
    if (tempTime <= 0) {
        tempTime = suckPerTime;
        SuckTheEnemy();
    }
    // Checked after the tick, so the last frame may begin a pull that the burst ends at once.
    if (allTime <= 0) Explode();
}

void DarkBlackSpiralObject::SuckTheEnemy() {
    const glm::vec3 here = transform()->position();
    ForEachAttackableAround(caster, here, range, interactLayer, [&](Entity* victim, eng::Collider*) {
        const bool held = std::any_of(pulls.begin(), pulls.end(),
                                      [victim](const Pull& p) { return p.victim.Get() == victim; });
        // A second pull on the same body would set two tweens against each other.
        if (held) return true;
        Airborne::TakeOff(victim);
        eng::Transform* body = victim->transform();
        // Distance over speed: a foe 6 units away at `suckSpeed` 4 takes 1.5 seconds. A speed of
        // zero or less gives a duration of 0 instead of a division by zero.
        const float seconds = suckSpeed > 0 ? glm::distance(body->position(), here) / suckSpeed : 0;
        pulls.push_back({victim, eng::Tweens::Move(body, here, seconds).SetEase(eng::Ease::Linear)});
        return true;
    });
    PayloadPool::PlaySound(suckAudio, transform());
}

void DarkBlackSpiralObject::Explode() {
    startSuck = false;
    eng::Transform* tf = transform();
    PayloadPool::SpawnFor(explodeTemplate.Get(), tf->position(), tf->rotation(), kSpiralBurstSeconds);
    PayloadPool::HitAround(caster.Get(), tf->position(), range, interactLayer, true, triggerEntities,
                           [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
    PayloadPool::PlaySound(impactAudio, tf);
    // Only after the hit, so that held victims are still up at the spiral when the burst looks for
    // who is in range.
    LetAllGo();
    PayloadPool::ReturnAfter(gameObject(), kSpiralLinger);
}

void DarkBlackSpiralObject::LetGo(Pull& pull) {
    // The tween ends before the fall begins, or both would move the body. Clearing the victim
    // afterwards marks the entry as finished, so a second LetGo starts no second fall.
    pull.move.Kill();
    Entity* victim = pull.victim.Get();
    pull.victim = nullptr;
    if (victim != nullptr) Airborne::Fall(victim, kSpiralFallSeconds);
}

void DarkBlackSpiralObject::LetAllGo() {
    for (Pull& pull : pulls) LetGo(pull);
    pulls.clear();
}

void DarkBlackSpiralObject::OnDisable() {
    // Taken back before its burst (a scene change): nobody stays up.
    startSuck = false;
    // After a burst the list is already empty and this does nothing.
    LetAllGo();
}

std::vector<Entity*> DarkBlackSpiralObject::Pulled() const {
    std::vector<Entity*> out;
    for (const Pull& pull : pulls)
        if (Entity* victim = pull.victim.Get()) out.push_back(victim);
    return out;
}
