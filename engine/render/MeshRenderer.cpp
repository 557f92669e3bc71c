#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"

namespace eng {

std::shared_ptr<Mesh> MeshRenderer::meshToDraw() const {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

bool MeshRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    auto mesh = meshToDraw();
    if (!mesh || mesh->vertexCount() == 0) return false;
    if (boundsMesh != mesh.get() || boundsVersion != mesh->Version()) {
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        for (const glm::vec3& p : mesh->vertices()) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        localCenter = (lo + hi) * 0.5f;
        localRadius = 0;
        for (const glm::vec3& p : mesh->vertices())
            localRadius = std::max(localRadius, glm::length(p - localCenter));
        boundsMesh = mesh.get();
        boundsVersion = mesh->Version();
    }
    glm::vec3 s = glm::abs(transform()->lossyScale());
    center = transform()->TransformPoint(localCenter);
    radius = localRadius * std::max({s.x, s.y, s.z});
    return true;
}

}  // namespace eng
