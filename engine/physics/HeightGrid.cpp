/*
 * Turns a flat list of heights into points, triangles and interpolated heights, with Point placing
 * the grid around the origin. The triangles and HeightAt split a cell along the same diagonal, so
 * a queried height lies on the surface. Triangulate and HeightAt check Valid themselves; Point and
 * CellTriangles need a valid grid and indices inside it.
 */
#include "engine/physics/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

int HeightGrid::rows() const {
    // A partial last row is not counted here, and Valid refuses such a grid.
    return columns > 0 ? static_cast<int>(heights.size()) / columns : 0;
}

bool HeightGrid::Valid() const {
    // Testing columns first keeps the modulo from dividing by zero.
    return columns >= 2 && heights.size() % static_cast<size_t>(columns) == 0 && rows() >= 2 &&
           cellSize > 0 && std::isfinite(cellSize);
}

glm::vec3 HeightGrid::Point(int column, int row) const {
    // Five columns with cells of 2 run from x = -4 to x = 4.
    const float ox = -0.5f * cellSize * static_cast<float>(columns - 1);
    const float oz = -0.5f * cellSize * static_cast<float>(rows() - 1);
    return {ox + cellSize * static_cast<float>(column), heights[static_cast<size_t>(row * columns + column)],
            oz + cellSize * static_cast<float>(row)};
}

void HeightGrid::CellTriangles(int column, int row, glm::vec3 (&first)[3], glm::vec3 (&second)[3]) const {
    const glm::vec3 a = Point(column, row), b = Point(column + 1, row), c = Point(column + 1, row + 1),
                    d = Point(column, row + 1);
    // Counter-clockwise from above (+y) in a right-handed x-z plane: a, c, b.
    first[0] = a, first[1] = c, first[2] = b;
    second[0] = a, second[1] = d, second[2] = c;
}

void HeightGrid::Triangulate(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) const {
    vertices.clear();
    triangles.clear();
    if (!Valid()) return;
    const int r = rows();
    vertices.reserve(heights.size());
    for (int row = 0; row < r; ++row)
        for (int col = 0; col < columns; ++col) vertices.push_back(Point(col, row));
    triangles.reserve(static_cast<size_t>((columns - 1) * (r - 1) * 6));
    for (int row = 0; row + 1 < r; ++row)
        for (int col = 0; col + 1 < columns; ++col) {
            // With 3 columns, cell (1, 0) has a = 1, b = 2, c = 5 and d = 4.
            const int a = row * columns + col, b = a + 1, c = a + columns + 1, d = a + columns;
            triangles.insert(triangles.end(), {a, c, b, a, d, c});
        }
}

bool HeightGrid::HeightAt(float x, float z, float& height) const {
    if (!Valid()) return false;
    const glm::vec3 origin = Point(0, 0);
    const float u = (x - origin.x) / cellSize, v = (z - origin.z) / cellSize;
    const int r = rows();
    // The negated form also turns away NaN coordinates, which fail each comparison.
    if (!(u >= 0 && v >= 0 && u <= static_cast<float>(columns - 1) && v <= static_cast<float>(r - 1)))
        return false;
    // The far edge belongs to the last cell: with 5 columns, u = 4 gives col 3 and fu = 1.
    const int col = std::min(static_cast<int>(u), columns - 2), row = std::min(static_cast<int>(v), r - 2);
    const float fu = u - static_cast<float>(col), fv = v - static_cast<float>(row);
    // With h00 = 0, h10 = 2, h11 = 4, fu = 0.5 and fv = 0.25, the height is 0.5 * 2 + 0.25 * 2 =
    // 1.5.
    const float h00 = Point(col, row).y, h10 = Point(col + 1, row).y, h11 = Point(col + 1, row + 1).y,
                h01 = Point(col, row + 1).y;
    // The diagonal runs from (0, 0) to (1, 1) of the cell.
    height = fu >= fv ? h00 + fu * (h10 - h00) + fv * (h11 - h10) : h00 + fv * (h01 - h00) + fu * (h11 - h01);
    return true;
}

}  // namespace eng
