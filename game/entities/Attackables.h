// The walk every area hit makes over what it touches.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace eng {
class Collider;
}
class Entity;

// Visits, nearest first, each collider on `layers` within `radius` of `centre`
// whose entity `attacker` may attack, until `visit` returns false. Colliders
// are held by handle and the attacker is looked at again before each visit:
// a hit may kill, and a death may take colliders (or the attacker) with it.
void ForEachAttackableAround(const eng::Ref<Entity>& attacker, const glm::vec3& centre, float radius,
                             eng::LayerMask layers,
                             const std::function<bool(Entity*, eng::Collider*)>& visit);
