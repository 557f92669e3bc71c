#include "game/gameplay/PlayerInput.h"

#include <glm/geometric.hpp>

void PlayerInput::SetInputDirection(glm::vec2 dir) {
    const float length = glm::length(dir);
    inputDirection = length <= 0.00001f ? glm::vec2(0) : dir / length;
}
