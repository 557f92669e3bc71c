/*
 * Each Show method pairs an effect template with a placement and hands both to Spawn, which takes
 * an instance from the shared effect pool and, for timed effects, books its return at once. Damage
 * numbers first pass through NumberSpot, which remembers recent numbers so that close ones are
 * stacked. Freeze and stun effects are spawned without a timer, so their handles go back to the
 * caller. A missing pool or template gives an empty handle.
 */
#include "game/gameplay/EffectManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/TextDamage.h"

namespace {
// Returned by their caller, not after a time.
constexpr float kKeep = -1;
// Damage numbers: one flies for about this long, and numbers started within
// this distance of each other (horizontally) meanwhile are stacked a line apart.
constexpr double kNumberFlightSeconds = 0.8;
constexpr float kNumberNear = 1.5f;
constexpr float kNumberLine = 0.8f;
constexpr int kNumberSteps = 4;
}  // namespace

void EffectManager::Awake() {
    if (!Instance) Instance = this;
}

eng::SpawnHandle EffectManager::Spawn(const eng::Ref<eng::GameObject>& effect, const glm::vec3& position,
                                      eng::Transform* parent, float returnAfter) {
    // Looked up by name on each call: the game manager destroys and rebuilds the pools after a
    // scene load, so a kept pointer would dangle.
    eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
    eng::GameObject* tpl = effect.Get();
    if (pool == nullptr || tpl == nullptr) return {};
    eng::SpawnHandle spawn = pool->Spawn(tpl, position, glm::quat(1, 0, 0, 0), parent);
    // kKeep is negative, so an effect spawned with it gets no timed return.
    if (returnAfter >= 0) pool->Despawn(spawn, returnAfter);
    return spawn;
}

void EffectManager::ShowTextDamage(const glm::vec3& position, int32_t damage, bool playerLoss) {
    // Tested before NumberSpot runs, so a number that cannot be shown does not take up a step.
    if (PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL) == nullptr || !textDamage) return;
    eng::SpawnHandle spawn = Spawn(textDamage, NumberSpot(position), nullptr, kKeep);
    TextDamage* number = spawn.GetComponent<TextDamage>();
    if (number == nullptr) return;
    number->SetDamage(damage);
    if (playerLoss) number->FlyAsPlayerLoss();
}

glm::vec3 EffectManager::NumberSpot(const glm::vec3& position) {
    const double now = eng::Time::time();
    std::erase_if(shownNumbers, [now](const ShownNumber& n) { return now - n.time >= kNumberFlightSeconds; });
    int step = 0;
    // Climbs one step whenever a near number holds the current one, then scans again from the
    // start. With steps 0 and 1 taken nearby, the new number gets step 2 and starts 1.6 units up.
    for (bool taken = true; taken && step < kNumberSteps;) {
        taken = false;
        for (const ShownNumber& n : shownNumbers) {
            const glm::vec2 apart(n.at.x - position.x, n.at.z - position.z);
            if (n.step == step && glm::length(apart) < kNumberNear) {
                taken = true;
                ++step;
                break;
            }
        }
    }
    // All four steps are taken: the number overlaps the lowest one instead of climbing further.
    if (step == kNumberSteps) step = 0;
    shownNumbers.push_back({position, now, step});
    return position + glm::vec3(0, kNumberLine * static_cast<float>(step), 0);
}

void EffectManager::ShowDeathEffect(const glm::vec3& position) {
    Spawn(deathEffect, position, nullptr, 2.0f);
}

void EffectManager::ShowBeAttackEffect(const glm::vec3& position) {
    Spawn(hitEffect, position, nullptr, 1.5f);
}

void EffectManager::ShowGroundedEffect(const glm::vec3& position) {
    Spawn(groundedEffect, position, nullptr, 1.5f);
}

void EffectManager::ShowLevelEffect(eng::Transform* parent) {
    if (parent != nullptr) Spawn(levelEffect, parent->position(), parent, 2.0f);
}

void EffectManager::ShowReviveEffect(eng::Transform* parent) {
    if (parent != nullptr) Spawn(reviveEffect, parent->position(), parent, 2.0f);
}

eng::SpawnHandle EffectManager::ShowFreezeEffect(Entity* entity) {
    if (entity == nullptr) return {};
    return Spawn(freezeEffect, entity->center(), entity->transform(), kKeep);
}

eng::SpawnHandle EffectManager::ShowStunEffect(Entity* entity) {
    if (entity == nullptr) return {};
    return Spawn(stunEffect, entity->top(), entity->transform(), kKeep);
}
