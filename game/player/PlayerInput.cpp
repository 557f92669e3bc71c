/*
 * Turns HUD requests into stored state and calls on the player's parts. Start wires jumpEvent to
 * the movement, the stick direction is kept for the movement to poll, and a skill tap becomes
 * either a cancel or a cast on the equipment.
 */
#include "game/player/PlayerInput.h"

#include <glm/geometric.hpp>

#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/skills/BaseSkill.h"

void PlayerInput::Start() {
    const Player* owner = Owner();
    PlayerMovement* movement = owner ? owner->playerMovement() : nullptr;
    if (movement == nullptr) return;
    eng::Ref<PlayerMovement> joined(movement);
    jumpEvent.AddListener([joined] {
        if (PlayerMovement* m = joined.Get()) m->OnJumpButton();
    });
}

Player* PlayerInput::Owner() const {
    return player ? player.Get() : GetComponent<Player>();
}

bool PlayerInput::Locked() const {
    const Player* owner = Owner();
    const NavmeshMovement* walk = owner ? owner->autoMovement.Get() : nullptr;
    return walk != nullptr && walk->forceChasing;
}

void PlayerInput::SetInputDirection(glm::vec2 dir) {
    // While locked the last stored direction stays; it is not reset to zero.
    if (Locked()) return;
    const float length = glm::length(dir);
    // Only the direction survives: (0.3, 0.4) becomes (0.6, 0.8).
    inputDirection = length <= 0.00001f ? glm::vec2(0) : dir / length;
}

void PlayerInput::CastSkill(int32_t skillId) {
    if (Locked()) return;
    Player* owner = Owner();
    Equipment* gear = owner ? owner->equipment.Get() : GetComponent<Equipment>();
    if (gear == nullptr) return;
    // Tested before the weapon and CheckSelf, so a running skill can be cancelled even when it
    // could not be cast again.
    if (gear->CheckDeactiveSkillAction(skillId)) {
        gear->CancelCast(true);
        return;
    }
    Weapon* weapon = gear->weaponInUse();
    BaseSkill* skill = weapon ? weapon->GetSkillById(skillId) : nullptr;
    if (skill == nullptr || !skill->CheckSelf()) return;
    if (skillId != gear->cacheSkill && owner != nullptr) {
        owner->CancelFocusTargetAttack();
        owner->autoAttack = false;
    }
    castSkillEvent.Invoke();
    gear->CastSkill(skillId);
}
