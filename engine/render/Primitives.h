// Procedural low-poly meshes, flat-shaded (every triangle its own three
// vertices, so faces read crisp under the sun). Centred on the origin with +y
// up unless noted; triangles wind so that cross(b - a, c - a) points outwards.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Mesh.h"

namespace eng {

class Primitives {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, int rings = 8);
    // Height is end to end, caps included (never less than the diameter).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12, int rings = 4);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12);
    // Base at y = 0, tip at y = height.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12);
    // Facing +y, in the x-z plane.
    static std::shared_ptr<Mesh> Plane(float width, float depth);
    // A height grid of `columns` points per row (row-major, rows along +z),
    // `cellSize` apart, centred on the origin; null when the grid is not at
    // least 2 x 2 or the heights do not fill whole rows.
    static std::shared_ptr<Mesh> Terrain(const std::vector<float>& heights, int columns, float cellSize);
    // A flat outline in x-z (either winding; it may be concave) raised to a
    // prism from y = 0 to `height`, with top and bottom caps; null with fewer
    // than three points.
    static std::shared_ptr<Mesh> Extrude(const std::vector<glm::vec2>& outline, float height);
};

}  // namespace eng
