// A soft dark disc lying flat at its object's position: the cheap shadow
// under characters. Whoever owns it places it on the ground and scales it.
#pragma once

#include "engine/render/Drawable.h"

namespace eng {

class BlobShadow final : public Drawable {
    ENG_TYPE(BlobShadow, Drawable)
public:
    template <class V>
    void Visit(V& v) {
        Drawable::Visit(v);
        v("radius", radius);
        v("opacity", opacity);
    }

    DrawableKind kind() const override { return DrawableKind::BlobShadow; }
    bool WorldBounds(glm::vec3& center, float& radius) const override;
    // The disc's radius in world units, the object's scale applied.
    float worldRadius() const;

    float radius = 0.5f;
    float opacity = 0.45f;
};

}  // namespace eng
