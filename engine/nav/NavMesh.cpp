/*
 * Answers one-off mesh questions by handing them to the current runtime's NavWorld and translating
 * the results into hits and paths. Each query clears its output first, rejects non-finite points,
 * and builds a filter from the area mask. Paths and rays start from the mesh point nearest the
 * source, so small offsets from the surface are tolerated.
 */
#include "engine/nav/NavMesh.h"

#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/nav/NavWorld.h"

namespace eng {

namespace {

NavWorld& World() {
    return Runtime::Current().Get<NavWorld>();
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // Written as a negation so that a NaN distance is refused too.
    if (!(maxDistance > 0) || !Finite(point)) return false;
    NavWorld::Spot spot;
    dtQueryFilter filter = NavWorld::Filter(areaMask);
    // Keeps an infinite or huge distance from producing an unbounded search box.
    const float box = std::min(maxDistance, 1e6f);
    if (!World().Nearest(point, glm::vec3(box), filter, spot)) return false;
    float d = glm::length(spot.point - point);
    // A box reaches farther at its corners than the radius: with a limit of 1, an offset of (0.9,
    // 0, 0.9) is about 1.27 away and is refused.
    if (d > maxDistance) return false;
    hit.hit = true;
    hit.position = spot.point;
    hit.distance = d;
    hit.normal = glm::vec3(0, 1, 0);
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path) {
    path.ClearCorners();
    if (!Finite(source) || !Finite(target)) return false;
    NavWorld& world = World();
    dtQueryFilter filter = NavWorld::Filter(areaMask);
    NavWorld::Spot start;
    NavWorld::Route route;
    if (!world.Nearest(source, NavWorld::Reach(), filter, start) || !world.Plan(start, target, filter, route))
        return false;
    path.points = world.Corners(route);
    path.state = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavWorld::Spot start;
    dtQueryFilter filter = NavWorld::Filter(areaMask);
    // A ray that starts off the mesh is stopped where it starts.
    if (!Finite(source) || !Finite(target) || !World().Nearest(source, NavWorld::Reach(), filter, start)) {
        hit.hit = true;
        hit.position = source;
        return true;
    }
    dtNavMeshQuery* query = start.surface->query;
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[256];
    int count = 0;
    query->raycast(start.ref, &start.point.x, &target.x, &filter, &t, normal, visited, &count, 256);
    // Detour reports a fraction of the way to the first wall, or a huge value when none is met.
    // With t = 0.25, a ray from x = 0 to x = 8 stops at x = 2.
    bool blocked = t <= 1;
    glm::vec3 end = blocked ? start.point + (target - start.point) * t : target;
    if (count > 0) {
        float h = end.y;
        // The ray ignores height, so y is taken from the last polygon crossed; if that lookup
        // fails, the straight line's y stays.
        if (dtStatusSucceed(query->getPolyHeight(visited[count - 1], &end.x, &h))) end.y = h;
    }
    hit.hit = blocked;
    hit.position = end;
    hit.normal = glm::vec3(normal[0], normal[1], normal[2]);
    // Measured from the snapped start, not from `source`.
    hit.distance = glm::length(end - start.point);
    return blocked;
}

int NavMesh::AddNavMeshData(const NavMeshData& data) {
    NavWorld::Surface* s = World().Add(data);
    return s ? s->id : 0;
}

void NavMesh::RemoveNavMeshData(int id) {
    World().Remove(id);
}

}  // namespace eng
