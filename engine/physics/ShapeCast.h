// Moving a convex shape through the world: the first solid collider on a path,
// and pushing a shape out of colliders it sank into. The character capsule and
// the rigid bodies move with these; a mover never meets its own object tree,
// nor colliders on layers outside its mask.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"

class btConvexShape;

namespace eng {

class Collider;
class PhysicsWorld;
class Transform;

struct ShapeCastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};  // away from the collider, toward the mover
    float distance = 0;   // how far the shape got along the path
};

class ShapeCast {
public:
    // Surfaces the shape already touches and is leaving (normal along the path) do not stop it.
    static bool Sweep(PhysicsWorld& world, const btConvexShape& shape, const glm::quat& rotation,
                      const glm::vec3& from, const glm::vec3& to, const Transform* self, ShapeCastHit& hit,
                      LayerMask mask = LayerMask::Everything());
    // The shape's centre moved out of every solid collider it overlaps, a few passes at most.
    static glm::vec3 Depenetrate(PhysicsWorld& world, btConvexShape& shape, const glm::quat& rotation,
                                 glm::vec3 center, const Transform* self,
                                 LayerMask mask = LayerMask::Everything());
};

}  // namespace eng
