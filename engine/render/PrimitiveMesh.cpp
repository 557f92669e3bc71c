#include "engine/render/PrimitiveMesh.h"

#include <algorithm>

#include "engine/anim/MeshFilter.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

void PrimitiveMesh::Awake() {
    auto mesh = Build();
    if (!mesh) return;
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetMesh(std::move(mesh));
}

}  // namespace eng
