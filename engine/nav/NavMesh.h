// Queries on the navigation meshes in use: the nearest mesh point, a path
// between two points, and a walkability ray. Loading a scene brings in its
// baked mesh; meshes can also be added by hand (tools and tests).
#pragma once

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace eng {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest mesh point within `maxDistance`; a distance of zero or less finds nothing.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // True for a complete path and for a partial one (which ends as near the target as
    // the mesh allows); false, with no corners, when either end is off the mesh.
    static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                              NavMeshPath& path);
    // Walks the mesh from source toward target: true when an edge stops it first,
    // with the stop in `hit`; false when it gets there.
    static bool Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask);

    // Returns an id for RemoveNavMeshData, 0 when the data is refused.
    static int AddNavMeshData(const NavMeshData& data);
    static void RemoveNavMeshData(int id);
};

}  // namespace eng
