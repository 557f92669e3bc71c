// Triangles a navigation mesh is baked from, in world space, each marked as
// ground to walk on or as something standing in the way. The bake gathers
// them from a scene's colliders.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

class Collider;
class GameObject;

struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;     // three indices per triangle
    std::vector<uint8_t> walkable;  // per triangle: 1 ground, 0 obstacle

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool ground);
    // A box turned by `rotation`, its half sizes along its own axes.
    void AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                bool ground);
    // The collider's volume as triangles.
    void AddCollider(const Collider& collider, bool ground);
    int triangleCount() const { return static_cast<int>(walkable.size()); }

    // The enabled solid colliders of the object trees, inactive objects left
    // out. Those on the "Ground" layer are walked on, the others stand in the
    // way; colliders of things that move by themselves (under an agent, a
    // character capsule or a rigid body) are left out.
    static NavMeshGeometry FromObjects(const std::vector<GameObject*>& roots);
};

}  // namespace eng
