/*
 * Turns a height grid into the triangles of a mesh collider, anew each time the grid is read from
 * data or replaced.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

void TerrainCollider::OnFieldsRead() {
    Rebuild();
}

void TerrainCollider::SetHeightGrid(HeightGrid value) {
    grid = std::move(value);
    Rebuild();
}

void TerrainCollider::Rebuild() {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    grid.Triangulate(vertices, triangles);
    if (triangles.empty())
        Log::Error(
            Format("Terrain collider of '{0}' needs at least 2 x 2 heights in whole rows of {1} and a "
                   "positive cell size",
                   gameObject() ? gameObject()->name() : std::string("?"), grid.columns));
    // Runs after the error too, so that an empty mesh replaces the one of the former grid.
    SetMesh(std::move(vertices), std::move(triangles));
}

}  // namespace eng
