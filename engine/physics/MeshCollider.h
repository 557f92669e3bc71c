// A static triangle mesh: terrain and scenery. The triangles are given in the
// object's space (three indices into `vertices` per triangle) and follow the
// transform, scale included. Hollow: its closest point lies on its surface.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
    ENG_TYPE(MeshCollider, Collider)
    template <class V>
    void Visit(V& v) {
        Collider::Visit(v);
        v("vertices", meshVertices);
        v("triangles", meshTriangles);
    }

    MeshCollider();
    ~MeshCollider() override;

    const std::vector<glm::vec3>& vertices() const { return meshVertices; }
    const std::vector<int>& triangles() const { return meshTriangles; }
    // Triangles with an index outside `vertices` are left out.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    bool NearestWithin(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const override;

protected:
    bool ApplyScale(const glm::vec3& scale) override;
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    glm::vec3 LocalClosest(const glm::vec3& p) const override;
    Bounds WorldBounds() const override;

private:
    // Nearest point of the triangles touching the box p ± reach, in the volume's frame.
    bool NearestInReach(const glm::vec3& p, float reach, glm::vec3& nearest) const;

    std::vector<glm::vec3> meshVertices;
    std::vector<int> meshTriangles;
    glm::vec3 appliedScale{0};
    std::vector<glm::vec3> scaled;  // vertices in the volume's frame
    std::vector<int> valid;         // indices of the triangles kept
    Bounds localBox;
    mutable uint64_t boundsKey = 0;
    mutable Bounds worldBox;
    mutable glm::vec3 boundsOrigin{0};
    mutable glm::quat boundsRotation{0, 0, 0, 0};
    mutable btCollisionShape* madeShape = nullptr;
};

}  // namespace eng
