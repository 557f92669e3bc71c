#include "engine/render/PrimitiveMesh.h"

#include <algorithm>

#include "engine/anim/MeshFilter.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Primitives.h"

namespace eng {

std::shared_ptr<Mesh> PrimitiveMesh::Build() const {
    int seg = std::clamp(segments, 3, 256);
    std::shared_ptr<Mesh> mesh;
    switch (shape) {
        case PrimitiveShape::Box:
            return Primitives::Box(size);
        case PrimitiveShape::Sphere:
            return Primitives::Sphere(radius, seg, std::max(seg / 2, 2));
        case PrimitiveShape::Capsule:
            return Primitives::Capsule(radius, height, seg, std::max(seg / 4, 1));
        case PrimitiveShape::Cylinder:
            return Primitives::Cylinder(radius, height, seg);
        case PrimitiveShape::Cone:
            return Primitives::Cone(radius, height, seg);
        case PrimitiveShape::Plane:
            return Primitives::Plane(size.x, size.z);
        case PrimitiveShape::Terrain:
            // Without heights of its own it draws the ground collider's grid beside it.
            if (const auto* ground = gameObject() ? gameObject()->GetComponent<TerrainCollider>() : nullptr;
                ground != nullptr && heights.empty()) {
                const HeightGrid& grid = ground->heightGrid();
                mesh = Primitives::Terrain(grid.heights, grid.columns, grid.cellSize);
                if (!mesh) Log::Error("Terrain of '" + name() + "' has no valid grid in its TerrainCollider");
                return mesh;
            }
            mesh = Primitives::Terrain(heights, columns, cellSize);
            if (!mesh)
                Log::Error(Format("Terrain of '{0}' needs at least 2 x 2 heights in whole rows of {1}",
                                  name(), columns));
            return mesh;
        case PrimitiveShape::Extrusion:
            mesh = Primitives::Extrude(outline, height);
            if (!mesh) Log::Error("Extrusion of '" + name() + "' needs an outline of three or more points");
            return mesh;
    }
    return nullptr;
}

const std::shared_ptr<Mesh>& PrimitiveMesh::BuiltMesh() const {
    // A malformed shape is reported once, not at every copy.
    if (!built && !buildTried) {
        buildTried = true;
        built = Build();
    }
    return built;
}

void PrimitiveMesh::Awake() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (filter != nullptr && filter->mesh() != nullptr) return;
    const std::shared_ptr<Mesh>& mesh = BuiltMesh();
    if (!mesh) return;
    if (filter == nullptr) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetMesh(mesh);
}

}  // namespace eng
