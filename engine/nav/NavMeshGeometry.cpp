/*
 * Turns scene colliders into a flat list of world-space triangles, each tagged as ground or
 * obstacle. FromObjects walks the object trees through Gather, which picks the colliders that
 * count and sends each to AddCollider; that breaks the shape down until everything ends in
 * AddTriangle. Curved shapes are approximated by flat facets. Winding is not kept consistent,
 * since the builder accepts ground faces either side up.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

namespace {

// A sphere swept along a segment, as rings of latitude: a sphere when a == b.
void AddCapsule(NavMeshGeometry& g, const glm::vec3& a, const glm::vec3& b, float r, bool ground) {
    // Twelve points round each ring and four latitude steps from a pole to the equator, 30 and
    // 22.5 degrees apart.
    const int around = 12, half = 4;
    glm::vec3 axis = b - a;
    glm::vec3 up = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // The helper axis must not be parallel to `up`, or the cross product vanishes and normalising
    // it fails. An upright capsule therefore takes x instead of y.
    glm::vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                           : glm::normalize(glm::cross(up, glm::vec3(1, 0, 0)));
    glm::vec3 other = glm::cross(up, side);
    std::vector<std::vector<glm::vec3>> rings;
    for (int i = 0; i <= 2 * half + 1; ++i) {
        // Rings from the bottom pole to the top pole; the middle two sit on the two ends.
        bool top = i > half;
        // The equator is made twice: i = 4 gives k = 4 around `a`, and i = 5 gives k = 4 again
        // around `b`. The band between these two rings is the capsule's straight side; for a
        // sphere they coincide and its triangles have no area.
        int k = top ? i - 1 : i;
        float lat = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / (2 * half);
        glm::vec3 centre = top ? b : a;
        std::vector<glm::vec3> ring;
        for (int j = 0; j < around; ++j) {
            float lon = glm::two_pi<float>() * static_cast<float>(j) / around;
            glm::vec3 dir =
                std::cos(lat) * (std::cos(lon) * side + std::sin(lon) * other) + std::sin(lat) * up;
            ring.push_back(centre + dir * r);
        }
        rings.push_back(std::move(ring));
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < around; ++j) {
            // Wraps the last point of a ring back to the first, closing the shape.
            int n = (j + 1) % around;
            g.AddTriangle(rings[i][j], rings[i + 1][j], rings[i + 1][n], ground);
            g.AddTriangle(rings[i][j], rings[i + 1][n], rings[i][n], ground);
        }
}

}  // namespace

// Each triangle brings its own three vertices; none are shared. The three arrays grow together,
// which triangleCount relies on when it counts `walkable`.
void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool ground) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(ground ? 1 : 0);
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& h,
                             bool ground) {
    glm::vec3 p[8];
    // The bits of i choose the corner's sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = center + rotation * glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Each row goes round its face's rim, so the two triangles 0-1-2 and 0-2-3 of a row cover it
    // without overlap. {2, 6, 7, 3} is the top, the corners with bit 1 set.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        AddTriangle(p[f[0]], p[f[1]], p[f[2]], ground);
        AddTriangle(p[f[0]], p[f[2]], p[f[3]], ground);
    }
}

// A collider of a type not tested here adds nothing.
void NavMeshGeometry::AddCollider(const Collider& collider, bool ground) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(box->worldOrigin(), box->worldRotation(), box->worldHalfExtents(), ground);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AddCapsule(*this, sphere->worldOrigin(), sphere->worldOrigin(), sphere->worldRadius(), ground);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        glm::vec3 a, b;
        capsule->WorldSegment(a, b);
        AddCapsule(*this, a, b, capsule->worldRadius(), ground);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        const Transform* t = mesh->transform();
        const auto& v = mesh->vertices();
        const auto& tris = mesh->triangles();
        const int count = static_cast<int>(v.size());
        // Leftover indices that do not fill a triangle are ignored, and a triangle with an index
        // outside the vertex list is skipped on its own while the rest of the mesh is kept.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            // The centre is added before the transform, so it turns and scales with the object.
            auto at = [&](int k) { return t->TransformPoint(v[static_cast<size_t>(k)] + mesh->center()); };
            AddTriangle(at(a), at(b), at(c), ground);
        }
    }
}

namespace {

// Each early return drops the object together with everything below it: a child of an inactive or
// moving object is never reached.
void Gather(NavMeshGeometry& g, const GameObject* go, int groundLayer) {
    if (!go->activeSelf()) return;
    if (go->GetComponent<NavMeshAgent>() || go->GetComponent<CharacterController>() ||
        go->GetComponent<Rigidbody>())
        return;
    // Ground is decided by the layer of the object holding the collider; children do not inherit
    // it from their parent.
    for (Collider* c : go->GetComponents<Collider>())
        if (c->IsEnabledSelf() && !c->isTrigger()) g.AddCollider(*c, go->layer() == groundLayer);
    for (Transform* child : go->transform()->Children()) Gather(g, child->gameObject(), groundLayer);
}

}  // namespace

NavMeshGeometry NavMeshGeometry::FromObjects(const std::vector<GameObject*>& roots) {
    NavMeshGeometry g;
    const int groundLayer = LayerMask::NameToLayer("Ground");
    for (const GameObject* root : roots) Gather(g, root, groundLayer);
    return g;
}

}  // namespace eng
