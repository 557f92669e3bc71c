/*
 * Looks up the experience needed at the weapon's current mastery level, or 0 without a game
 * manager or level.
 */
#include "game/items/WeaponExperience.h"

#include "game/entities/Level.h"
#include "game/gameplay/GameManager.h"

int64_t WeaponExperience::max() const {
    const GameManager* manager = GameManager::Instance.Get();
    const Level* owner = level.Get();
    if (manager == nullptr || owner == nullptr) return 0;
    return manager->GetMasteryExpByLevel(owner->current);
}
