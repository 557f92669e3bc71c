// Draws the mesh of its object's MeshFilter with its materials (the first
// one for the whole mesh). Scenery, props, item models.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/Mesh.h"
#include "engine/render/Drawable.h"

namespace eng {

class MeshRenderer : public Drawable {
    ENG_TYPE(MeshRenderer, Drawable)
public:
    template <class V>
    void Visit(V& v) {
        Drawable::Visit(v);
    }

    DrawableKind kind() const override { return DrawableKind::Mesh; }
    // The mesh drawn: the object's MeshFilter's.
    virtual std::shared_ptr<Mesh> meshToDraw() const;
    bool WorldBounds(glm::vec3& center, float& radius) const override;

private:
    // Local bounding sphere, recomputed when the mesh changes.
    mutable const Mesh* boundsMesh = nullptr;
    mutable uint64_t boundsVersion = 0;
    mutable glm::vec3 localCenter{0};
    mutable float localRadius = 0;
};

}  // namespace eng
