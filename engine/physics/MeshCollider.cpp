/*
 * Builds a Bullet mesh shape from a triangle list and answers nearest-point and bounds questions
 * about it. Scaling comes first: it fills the scaled vertices and the kept triangles, from which
 * the shape and both boxes are made. Searches run in the volume's frame, where scale is applied
 * but rotation and position are not, so world points are turned into it and results turned back.
 * The shape pointer kept here is only borrowed; whoever receives the made shape owns it.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace eng {

namespace {

// The triangle arrays Bullet reads, kept alive exactly as long as the shape.
struct MeshArrays {
    // The Bullet array below stores pointers into these two vectors, so they are declared first,
    // filled first and must not change afterwards.
    std::vector<btScalar> coords;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    MeshArrays(const std::vector<glm::vec3>& vertices, const std::vector<int>& tris)
        : coords(Flatten(vertices)),
          indices(tris),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size()), coords.data(), 3 * sizeof(btScalar)) {}
    static std::vector<btScalar> Flatten(const std::vector<glm::vec3>& vertices) {
        std::vector<btScalar> out;
        out.reserve(vertices.size() * 3);
        for (const glm::vec3& v : vertices) out.insert(out.end(), {v.x, v.y, v.z});
        return out;
    }
};

// MeshArrays is the first base, so the arrays exist before Bullet builds its tree from them and
// outlive the shape on destruction.
class OwnedMeshShape : private MeshArrays, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<int>& tris)
        : MeshArrays(vertices, tris), btBvhTriangleMeshShape(&array, true) {}
};

// Keeps the nearest point over the triangles Bullet hands it, comparing squared distances to avoid
// roots. An infinite best2 means no triangle came.
struct NearestTriangle : btTriangleCallback {
    glm::vec3 p;
    float best2 = std::numeric_limits<float>::infinity();
    glm::vec3 best{0};
    void processTriangle(btVector3* t, int, int) override {
        glm::vec3 a(t[0].x(), t[0].y(), t[0].z()), b(t[1].x(), t[1].y(), t[1].z()),
            c(t[2].x(), t[2].y(), t[2].z());
        glm::vec3 q = detail::ClosestOnTriangle(p, a, b, c);
        glm::vec3 d = q - p;
        float d2 = glm::dot(d, d);
        if (d2 < best2) {
            best2 = d2;
            best = q;
        }
    }
};

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    meshVertices = std::move(vertices);
    meshTriangles = std::move(triangles);
    appliedScale = glm::vec3(0);
    Invalidate();
}

bool MeshCollider::ApplyScale(const glm::vec3& scale) {
    if (scale == appliedScale && madeShape != nullptr) return false;
    appliedScale = scale;
    scaled.clear();
    scaled.reserve(meshVertices.size());
    for (const glm::vec3& v : meshVertices) scaled.push_back(v * scale);
    valid.clear();
    const int count = static_cast<int>(meshVertices.size());
    bool dropped = meshTriangles.size() % 3 != 0;
    // With 4 vertices and indices 0 1 2, 2 3 9, 1, only 0 1 2 is kept: 9 is out of range and the
    // last 1 has no full triangle.
    for (size_t i = 0; i + 2 < meshTriangles.size(); i += 3) {
        int a = meshTriangles[i], b = meshTriangles[i + 1], c = meshTriangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            dropped = true;
            continue;
        }
        valid.insert(valid.end(), {a, b, c});
    }
    if (dropped) Log::Warning("MeshCollider on '" + name() + "': triangles with bad indices are left out");
    localBox = Bounds{};
    if (!valid.empty()) {
        localBox = Bounds{scaled[static_cast<size_t>(valid[0])], glm::vec3(0)};
        for (int i : valid) localBox.Encapsulate(scaled[static_cast<size_t>(i)]);
    }
    boundsKey = 0;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape() const {
    if (valid.empty()) {
        madeShape = nullptr;
        return nullptr;
    }
    auto shape = std::make_unique<OwnedMeshShape>(scaled, valid);
    madeShape = shape.get();
    return shape;
}

bool MeshCollider::NearestInReach(const glm::vec3& p, float reach, glm::vec3& nearest) const {
    if (madeShape == nullptr) return false;
    NearestTriangle search;
    search.p = p;
    btVector3 lo(p.x - reach, p.y - reach, p.z - reach), hi(p.x + reach, p.y + reach, p.z + reach);
    static_cast<btConcaveShape*>(madeShape)->processAllTriangles(&search, lo, hi);
    if (!std::isfinite(search.best2)) return false;
    nearest = search.best;
    return true;
}

glm::vec3 MeshCollider::LocalClosest(const glm::vec3& p) const {
    if (madeShape == nullptr) return p;
    // A point found within the search box is the nearest of all: anything nearer would lie in the box.
    float reach = std::max(glm::length(p - localBox.ClosestPoint(p)), 0.5f);
    // No mesh point is farther away than this, so a search beyond it has seen them all and the
    // loop ends.
    float whole = glm::length(localBox.size()) + glm::length(p - localBox.center);
    glm::vec3 nearest = p;
    // If the first reach is 3 and the point found is 4 away, something nearer may still lie
    // outside the box searched, so the reach doubles to 6 and the next search settles it.
    for (;;) {
        bool found = NearestInReach(p, reach, nearest);
        if ((found && glm::length(nearest - p) <= reach) || reach > whole) return nearest;
        reach *= 2;
    }
}

bool MeshCollider::NearestWithin(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const {
    Refresh();
    if (madeShape == nullptr || !(maxDistance >= 0)) return false;
    glm::vec3 local = glm::conjugate(worldRotation()) * (point - worldOrigin());
    glm::vec3 q;
    // The search box has corners beyond maxDistance: with 1, a point at (0.9, 0.9, 0) is in the
    // box but 1.27 away.
    if (!NearestInReach(local, maxDistance, q) || glm::length(q - local) > maxDistance) return false;
    nearest = worldOrigin() + worldRotation() * q;
    return true;
}

Bounds MeshCollider::WorldBounds() const {
    if (valid.empty()) return Bounds{worldOrigin(), glm::vec3(0)};
    // The cached box holds while the pose is the same; ApplyScale clears the key because the
    // vertices have changed.
    if (boundsKey != 0 && boundsOrigin == worldOrigin() && boundsRotation == worldRotation()) return worldBox;
    worldBox = Bounds{worldOrigin() + worldRotation() * scaled[static_cast<size_t>(valid[0])], glm::vec3(0)};
    for (int i : valid)
        worldBox.Encapsulate(worldOrigin() + worldRotation() * scaled[static_cast<size_t>(i)]);
    boundsKey = 1;
    boundsOrigin = worldOrigin();
    boundsRotation = worldRotation();
    return worldBox;
}

}  // namespace eng
