/*
 * Adds to the general attack rule that one monster cannot attack another.
 */
#include "game/entities/Monster.h"

bool Monster::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) == nullptr;
}
