/*
 * Turns a few numbers into triangle meshes. Each shape feeds loose triangles with a rough outward
 * direction to a Builder, which settles the winding, and Finish then hands the points to a Mesh
 * that works out its normals. Sphere, capsule, cylinder and cone only describe a side profile and
 * let Revolve spin it about y. Box, plane, terrain and extrusion add their faces directly. A
 * Builder serves one mesh, and Finish comes last because it moves the points out.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/HeightGrid.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265f;

// Collects unshared triangles; each is turned to face `outward`.
class Builder {
public:
    // Callers may list corners in either order, since the winding is settled here. `outward` needs
    // no unit length, only a positive dot product with the wanted normal.
    void Face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product's squared length is four times the squared area, so a triangle with
        // two equal corners gives 0 and is dropped before it can yield a normal without direction.
        if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole's sliver)
        if (glm::dot(n, outward) < 0)
            Push(a, c, b);
        else
            Push(a, b, c);
    }
    // a b c d around a quad.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& outward) {
        // The quad is split along a-c, so the corners must run around the rim; a crossed order
        // would give overlapping triangles.
        Face(a, b, c, outward);
        Face(a, c, d, outward);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        // Corners are never shared, so the index list is just 0, 1, 2 and so on. It is sized
        // before the points are moved away, and the normals come last because they need both
        // vertices and triangles.
        std::vector<int> indices(points.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        mesh->SetVertices(std::move(points));
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateNormals();
        return mesh;
    }

private:
    void Push(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        points.push_back(a);
        points.push_back(b);
        points.push_back(c);
    }
    std::vector<glm::vec3> points;
};

// A surface of revolution about y: profile points (radius, y) from bottom to top.
std::shared_ptr<Mesh> Revolve(const std::vector<glm::vec2>& profile, int segments, const char* name) {
    Builder b;
    // Fewer than three slices would enclose no volume.
    segments = std::max(segments, 3);
    auto at = [&](const glm::vec2& p, int s) {
        // The modulo brings the last slice back to angle 0, so the seam uses exactly the same
        // points as the start and leaves no crack.
        float a = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        return glm::vec3(p.x * std::cos(a), p.y, p.x * std::sin(a));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 p0 = at(profile[i], s), p1 = at(profile[i], s + 1);
            glm::vec3 p2 = at(profile[i + 1], s + 1), p3 = at(profile[i + 1], s);
            // Outward: away from the axis at the band's height, tilted by its slope.
            glm::vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
            glm::vec2 slope = profile[i + 1] - profile[i];
            // The tiny x offset keeps normalize from dividing by zero when the band's middle lies
            // on the axis.
            glm::vec3 radial = glm::normalize(glm::vec3(mid.x, 0, mid.z) + glm::vec3(1e-6f, 0, 0));
            // This is the profile step turned a quarter. For a cylinder the bottom step (radius,
            // 0) gives -y, the wall step (0, height) gives radial, and the top step (-radius, 0)
            // gives +y. It relies on the profile running from bottom to top.
            glm::vec3 outward = radial * slope.y - glm::vec3(0, 1, 0) * slope.x;
            b.Quad(p0, p1, p2, p3, outward);
        }
    }
    return b.Finish(name);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = side;
            // The other two axes span the face; for axis 1 (y) they are z and x.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 c[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0);
                p[axis] = side * h[axis];
                // The signs for k = 0 to 3 are (-,-), (+,-), (+,+), (-,+), which walks around the
                // rim as Quad needs.
                p[u] = ((k == 1 || k == 2) ? 1 : -1) * h[u];
                p[v] = (k >= 2 ? 1 : -1) * h[v];
                c[k] = p;
            }
            b.Quad(c[0], c[1], c[2], c[3], n);
        }
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // The angle runs from -90 to +90 degrees, pole to pole. With 8 rings that is 9 profile
        // points, and the quads touching a pole lose their sliver triangle in Face.
        float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return Revolve(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 1);
    // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5, so the caps span y
    // -1 to -0.5 and 0.5 to 1. A height below the diameter gives 0, which leaves a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * std::cos(a), -half + radius * std::sin(a));
    }
    // The equator is listed again at +half, so the band between the two loops forms the wall. When
    // half is 0 both points coincide and Face drops that band.
    for (int r = 0; r <= rings; ++r) {
        float a = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(radius * std::cos(a), half + radius * std::sin(a));
    }
    return Revolve(profile, segments, "Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // Starting and ending on the axis closes both ends with flat discs.
    return Revolve({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    return Revolve({{0, 0}, {radius, 0}, {0, height}}, segments, "Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth) {
    Builder b;
    float x = width * 0.5f, z = depth * 0.5f;
    // In this order the corners would face down; Face flips both triangles towards +y.
    b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 1, 0});
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Primitives::Terrain(const std::vector<float>& heights, int columns, float cellSize) {
    // The ground collider triangulates the same grid, cell by cell alike.
    const HeightGrid grid{heights, columns, cellSize};
    if (!grid.Valid()) return nullptr;
    Builder b;
    glm::vec3 first[3], second[3];
    for (int r = 0; r + 1 < grid.rows(); ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Each cell gives two triangles, so a 3 x 3 grid makes 8.
            grid.CellTriangles(c, r, first, second);
            b.Face(first[0], first[1], first[2], {0, 1, 0});
            b.Face(second[0], second[1], second[2], {0, 1, 0});
        }
    return b.Finish("Terrain");
}

std::shared_ptr<Mesh> Primitives::Extrude(const std::vector<glm::vec2>& outline, float height) {
    size_t n = outline.size();
    if (n < 3) return nullptr;
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& p = outline[i];
        const glm::vec2& q = outline[(i + 1) % n];
        // Sums to twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 2, and the
        // reverse order gives -2.
        area += p.x * q.y - q.x * p.y;
    }
    // Points on one line enclose nothing, so they also give null.
    if (area == 0) return nullptr;
    // Work counter-clockwise in (x, z).
    std::vector<glm::vec2> poly = outline;
    if (area < 0) std::reverse(poly.begin(), poly.end());
    Builder b;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 p = poly[i], q = poly[(i + 1) % n];
        glm::vec2 edge = q - p;
        glm::vec3 outward(edge.y, 0, -edge.x);  // right of a counter-clockwise edge
        b.Quad({p.x, 0, p.y}, {q.x, 0, q.y}, {q.x, height, q.y}, {p.x, height, p.y}, outward);
    }
    // Caps by ear clipping, which also handles concave outlines.
    std::vector<size_t> left(n);
    for (size_t i = 0; i < n; ++i) left[i] = i;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // One ear serves both caps, as Face winds the same three points up for the top and down for
    // the bottom.
    auto cap = [&](glm::vec2 a, glm::vec2 c, glm::vec2 d) {
        b.Face({a.x, height, a.y}, {c.x, height, c.y}, {d.x, height, d.y}, {0, 1, 0});
        b.Face({a.x, 0, a.y}, {c.x, 0, c.y}, {d.x, 0, d.y}, {0, -1, 0});
    };
    size_t guard = n * n;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            glm::vec2 a = poly[left[(i + left.size() - 1) % left.size()]];
            glm::vec2 m = poly[left[i]];
            glm::vec2 c = poly[left[(i + 1) % left.size()]];
            // A straight corner gives 0 and is skipped too, as its ear would have no area.
            if (cross(a, m, c) <= 0) continue;  // reflex corner
            bool inside = false;
            for (size_t k : left) {
                glm::vec2 p = poly[k];
                // Compared by value, so a repeated point equal to an ear corner does not block the
                // ear.
                if (p == a || p == m || p == c) continue;
                // Points on the ear's border count as inside, so no ear is cut across a corner it
                // touches.
                if (cross(a, m, p) >= 0 && cross(m, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            cap(a, m, c);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // Erasing shifts the positions, so the search starts over from the first corner.
            break;
        }
        if (!clipped) break;  // self-crossing outline: keep what was capped
    }
    // The last three corners form the final triangle; a three-point outline comes straight here.
    if (left.size() == 3) cap(poly[left[0]], poly[left[1]], poly[left[2]]);
    return b.Finish("Extrusion");
}

}  // namespace eng
