/*
 * Places the pooled heads above the caster's centre anchor, copies this cast's values into them
 * and starts them. From then on the object runs and returns itself, and the skill keeps only a
 * reference in leftDragon.
 */
#include "game/skills/styles/DragonFlamesSkill.h"

#include <glm/gtc/quaternion.hpp>

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kHeadsRise = 2.5f;
}  // namespace

void DragonFlamesSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    SpawnDragon(PayloadPool::AnchorPoint(*owner, EquipmentPosition::CENTER) + glm::vec3(0, kHeadsRise, 0));
}

DragonFlamesObject* DragonFlamesSkill::SpawnDragon(const glm::vec3& point) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return nullptr;
    // The tip is applied first, in the caster's own axes, then the caster's turn: the object's +Z
    // ends up along the caster's up.
    const glm::quat turn =
        owner->transform()->rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    const eng::SpawnHandle spawn = PayloadPool::Spawn(dragonTemplate.Get(), point, turn);
    auto* dragon = spawn.GetComponent<DragonFlamesObject>();
    if (dragon == nullptr) {
        // Without the component nothing would time the object's return, so it goes back at once.
        PayloadPool::Return(spawn);
        return nullptr;
    }
    // A pooled object may still hold an earlier cast's values, so all four are overwritten before
    // the start.
    dragon->caster = owner;
    dragon->damage = percentDamage();
    dragon->interactLayer = interactLayer;
    dragon->statusEffect = statusEffect;
    dragon->StartReleaseDamage();
    leftDragon = dragon;
    return dragon;
}
