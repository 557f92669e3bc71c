/*
 * Derives the disc's world size and culling sphere from its object's transform, using the larger
 * horizontal scale: radius 0.5 at scale (2, 1, -3) gives 1.5.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

float BlobShadow::worldRadius() const {
    glm::vec3 s = glm::abs(transform()->lossyScale());
    return radius * std::max(s.x, s.z);
}

bool BlobShadow::WorldBounds(glm::vec3& center, float& r) const {
    r = worldRadius();
    center = transform()->position();
    return r > 0 && opacity > 0;
}

}  // namespace eng
