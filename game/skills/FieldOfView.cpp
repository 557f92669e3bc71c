/*
 * Draws a sector on the ground that obstacles cut into. Each LateUpdate casts a fan of rays, adds
 * finer points where neighbouring rays disagree, and turns the points into a triangle fan in local
 * space. The mesh is created once in Start and refilled in place afterwards.
 */
#include "game/skills/FieldOfView.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Numeric.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kViewDegToRad = 0.017453292f;

// A zero point stands for "not found": FindEdge leaves a side at zero when no bisection step
// landed on it.
bool IsZeroViewPoint(const glm::vec3& v) {
    return glm::dot(v, v) < 1e-10f;
}
}  // namespace

void FieldOfView::Start() {
    viewMesh = std::make_shared<eng::Mesh>();
    viewMesh->name = "View Mesh";
    if (eng::MeshFilter* filter = viewMeshFilter.Get()) filter->SetMesh(viewMesh);
}

void FieldOfView::LateUpdate() {
    DrawFieldOfView();
}

glm::vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform()->eulerAngles().y;
    const float a = angleInDegrees * kViewDegToRad;
    return {std::sin(a), 0, std::cos(a)};
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    const glm::vec3 dir = DirFromAngle(globalAngle, true);
    const glm::vec3 origin = transform()->position();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(origin, dir, hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss reports the full radius as its distance, so the outline follows the arc there.
    return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

FieldOfView::EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast,
                                            const ViewCastInfo& maxViewCast) const {
    // Each step halves the gap: with rays 2 degrees apart, 4 steps narrow the edge to 0.125
    // degrees.
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    glm::vec3 minPoint(0), maxPoint(0);
    for (int32_t i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = ViewCast(angle);
        // Distance counts as well as hit or miss, so the edge between a near and a far obstacle is
        // found too.
        const bool sameKind =
            cast.hit == minViewCast.hit && std::abs(minViewCast.dst - cast.dst) <= edgeDstThreshold;
        if (sameKind) {
            minAngle = angle;
            minPoint = cast.point;
        } else {
            maxAngle = angle;
            maxPoint = cast.point;
        }
    }
    return {minPoint, maxPoint};
}

void FieldOfView::DrawFieldOfView() {
    // The defaults give 90 * 0.5 = 45 steps of 2 degrees, hence 46 rays, as both sides of the
    // sector get one.
    const int32_t stepCount = eng::RoundToInt(static_cast<double>(viewAngle * meshResolution));
    // No step at all leaves a single ray on the sector's left side.
    const float stepAngle = stepCount > 0 ? viewAngle / static_cast<float>(stepCount) : 0.0f;
    const float yaw = transform()->eulerAngles().y;
    std::vector<glm::vec3> points;
    ViewCastInfo previous;
    for (int32_t i = 0; i <= std::max(stepCount, 0); ++i) {
        const float angle = yaw - viewAngle / 2 + stepAngle * static_cast<float>(i);
        const ViewCastInfo cast = ViewCast(angle);
        if (i > 0) {
            const bool jump = std::abs(previous.dst - cast.dst) > edgeDstThreshold;
            // Two misses have the same distance, so only a change between hit and miss, or a jump
            // between two hits, needs refining.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && jump)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                if (!IsZeroViewPoint(edge.pointA)) points.push_back(edge.pointA);
                if (!IsZeroViewPoint(edge.pointB)) points.push_back(edge.pointB);
            }
        }
        points.push_back(cast.point);
        previous = cast;
    }

    std::vector<glm::vec3> vertices;
    vertices.reserve(points.size() + 1);
    // Vertex 0 is the object's own origin, the tip shared by all the triangles.
    vertices.emplace_back(0);
    for (const glm::vec3& p : points)
        vertices.push_back(transform()->InverseTransformPoint(p) + glm::vec3(0, 0, 1) * maskCutawayDst);
    std::vector<int> triangles;
    // Stops two short of the vertex count: 47 vertices make 45 triangles, and a single ray makes
    // none.
    for (int k = 0; k + 3 <= static_cast<int>(vertices.size()); ++k) {
        triangles.push_back(0);
        triangles.push_back(k + 1);
        triangles.push_back(k + 2);
    }
    if (!viewMesh) return;
    // Emptied first because the number of vertices changes with the edges found, and old triangles
    // could point past the new ones.
    viewMesh->Clear();
    viewMesh->SetVertices(std::move(vertices));
    viewMesh->SetTriangles(std::move(triangles));
    viewMesh->RecalculateNormals();
}
