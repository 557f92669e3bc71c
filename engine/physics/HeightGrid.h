// A square-celled grid of ground heights, centred on its object's origin:
// `columns` heights per row along +x, rows along +z, `cellSize` apart. The
// drawn terrain (PrimitiveMesh's Terrain) and the ground collider
// (TerrainCollider) both take their triangles from here, so what is drawn is
// what the capsule, the rays and the navigation bake stand on.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace eng {

struct HeightGrid {
    std::vector<float> heights;  // row-major
    int columns = 0;
    float cellSize = 1;

    int rows() const;
    // At least 2 x 2 heights in whole rows, cells of a positive size.
    bool Valid() const;
    // The grid point of a column and row, in the object's space.
    glm::vec3 Point(int column, int row) const;
    // The two triangles of the cell whose first corner is (column, row), each
    // a b c counter-clockwise seen from above; the cell is split along its
    // diagonal from (column, row) to (column + 1, row + 1).
    void CellTriangles(int column, int row, glm::vec3 (&first)[3], glm::vec3 (&second)[3]) const;
    // Every cell's triangles over shared grid points (three indices each).
    void Triangulate(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) const;
    // The surface height above (x, z) in the object's space; false outside the grid.
    bool HeightAt(float x, float z, float& height) const;
};

}  // namespace eng
