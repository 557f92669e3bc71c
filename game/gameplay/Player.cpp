#include "game/gameplay/Player.h"

void Player::Start() {
    Entity::Start();
    if (!localPlayer) localPlayer = this;
}
