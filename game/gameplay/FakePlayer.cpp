/*
 * Narrows the base attack rule to monsters; the cast rejects other entities.
 */
#include "game/gameplay/FakePlayer.h"

#include "game/entities/Monster.h"
#include "game/gameplay/Map.h"

bool FakePlayer::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) != nullptr;
}
