// The ground of an island: a static triangle mesh made from a height grid.
// In scene data it sits beside the terrain's PrimitiveMesh, which draws the
// same grid, on an object of the "Ground" layer (layer 1):
//     {"name": "Ground", "layer": 1, "components": [
//         {"type": "TerrainCollider", "fields": {"columns": 3, "cellSize": 2,
//                                                "heights": [0, 1, 0, 0, 2, 1]}},
//         {"type": "PrimitiveMesh", "fields": {"shape": "Terrain"}},
//         {"type": "MeshRenderer"}]}
// The grid's heights are row-major, `columns` per row along +x, rows along +z,
// `cellSize` apart, centred on the object (see HeightGrid).
#pragma once

#include <vector>

#include "engine/physics/HeightGrid.h"
#include "engine/physics/MeshCollider.h"

namespace eng {

class TerrainCollider final : public MeshCollider {
    ENG_TYPE(TerrainCollider, MeshCollider)
public:
    template <class V>
    void Visit(V& v) {
        Collider::Visit(v);
        v("columns", grid.columns);
        v("cellSize", grid.cellSize);
        v("heights", grid.heights);
    }
    // The triangles follow the grid read from data.
    void OnFieldsRead();

    const HeightGrid& heightGrid() const { return grid; }
    // An empty collider (logged) for a malformed grid.
    void SetHeightGrid(HeightGrid value);

private:
    void Rebuild();

    HeightGrid grid;
};

}  // namespace eng
