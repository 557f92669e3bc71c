/*
 * Derives a fighter's measuring points from its transform and collider bounds; bounds centred at
 * height 1 with half-height 1 put the top at 2.
 */
#include "game/gameplay/Entity.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

glm::vec3 Entity::position() const {
    return transform()->position();
}

glm::vec3 Entity::center() const {
    return col->bounds().center;
}

glm::vec3 Entity::top() const {
    const eng::Bounds b = col->bounds();
    return {b.center.x, b.center.y + b.extents.y, b.center.z};
}

float Entity::height() const {
    return glm::length(top() - position());
}
