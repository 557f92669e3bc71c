#include "game/gameplay/EffectManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/TextDamage.h"

namespace {
// Returned by their caller, not after a time.
constexpr float kKeep = -1;
}  // namespace

void EffectManager::Awake() {
    if (!Instance) Instance = this;
}

eng::SpawnHandle EffectManager::Spawn(const eng::Ref<eng::GameObject>& effect, const glm::vec3& position,
                                      eng::Transform* parent, float returnAfter) {
    eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
    eng::GameObject* tpl = effect.Get();
    if (pool == nullptr || tpl == nullptr) return {};
    eng::SpawnHandle spawn = pool->Spawn(tpl, position, glm::quat(1, 0, 0, 0), parent);
    if (returnAfter >= 0) pool->Despawn(spawn, returnAfter);
    return spawn;
}

void EffectManager::ShowTextDamage(const glm::vec3& position, int32_t damage) {
    eng::SpawnHandle spawn = Spawn(textDamage, position, nullptr, kKeep);
    if (TextDamage* number = spawn.GetComponent<TextDamage>()) number->SetDamage(damage);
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
