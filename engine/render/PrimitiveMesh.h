// Builds its object's mesh from a shape and a few numbers when it wakes, so a
// scene file can describe terrain, rocks, trees and bodies without model
// files. Puts the mesh on the object's MeshFilter (adding one if missing)
// unless the filter already holds one. Copies share the original's mesh: a
// template builds it once, at its first copy.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Mesh.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"

namespace eng {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Terrain, Extrusion };
ENG_ENUM(PrimitiveShape, Box, Sphere, Capsule, Cylinder, Cone, Plane, Terrain, Extrusion)

class PrimitiveMesh final : public Component {
    ENG_TYPE(PrimitiveMesh, Component)
public:
    template <class V>
    void Visit(V& v) {
        v("shape", shape);
        v("size", size);
        v("radius", radius);
        v("height", height);
        v("segments", segments);
        v("heights", heights);
        v("columns", columns);
        v("cellSize", cellSize);
        v("outline", outline);
    }

    // The mesh these settings give; null (logged) for a malformed terrain or outline.
    std::shared_ptr<Mesh> Build() const;
    // The mesh this component gave its object (built on first need).
    const std::shared_ptr<Mesh>& BuiltMesh() const;
    void Awake() override;
    void CopyStateFrom(const PrimitiveMesh& original) {
        built = original.BuiltMesh();
        buildTried = true;
    }

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1, 1, 1};  // box; plane uses x and z
    float radius = 0.5f;
    float height = 2;
    int segments = 12;
    std::vector<float> heights;  // terrain, row-major
    int columns = 0;
    float cellSize = 1;
    std::vector<glm::vec2> outline;  // extrusion, in x-z

private:
    mutable std::shared_ptr<Mesh> built;
    mutable bool buildTried = false;
};

}  // namespace eng
