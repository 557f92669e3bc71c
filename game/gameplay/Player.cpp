#include "game/gameplay/Player.h"

#include "game/entities/Monster.h"

void Player::Start() {
    Entity::Start();
    if (!localPlayer) localPlayer = this;
}

bool Player::CanAttack(Entity* victim) {
    return Entity::CanAttack(victim) && dynamic_cast<Monster*>(victim) != nullptr;
}
