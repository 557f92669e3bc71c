/*
 * Turns HUD input into a unit direction and into skill requests, which reach the equipment only
 * when the weapon in use has the skill.
 */
#include "game/gameplay/PlayerInput.h"

#include <glm/geometric.hpp>

#include "game/entities/Equipment.h"
#include "game/entities/Weapon.h"

void PlayerInput::SetInputDirection(glm::vec2 dir) {
    const float length = glm::length(dir);
    // A near-zero vector would divide by about 0. Otherwise only the angle is kept: (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    inputDirection = length <= 0.00001f ? glm::vec2(0) : dir / length;
}

void PlayerInput::CastSkill(int32_t skillId) {
    Equipment* gear = GetComponent<Equipment>();
    Weapon* weapon = gear != nullptr ? gear->weaponInUse() : nullptr;
    if (weapon == nullptr || weapon->GetSkillById(skillId) == nullptr) return;
    castSkillEvent.Invoke();
    gear->CastSkill(skillId);
}
