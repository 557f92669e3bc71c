// What a component learns when a rigid body runs into a collider: the other
// collider (and through it the other object and its tag), where, and how fast.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;  // the other side's collider
    glm::vec3 point{0};
    glm::vec3 normal{0};            // pointing from the other side toward the receiver
    glm::vec3 relativeVelocity{0};  // of the receiver against the other side

    GameObject* gameObject() const;
};

}  // namespace eng
