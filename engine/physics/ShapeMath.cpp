/*
 * Finds closest points on segments, triangles, boxes and capsules, and the axis-aligned half sizes
 * of a turned box. The functions keep no state, and each expects its point and shape in the same
 * space. The capsule and the degenerate triangle build on ClosestOnSegment.
 */
#include "engine/physics/ShapeMath.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace eng::detail {

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of zero length would divide by zero below.
    if (len2 <= 0) return a;
    // On a segment from x = 0 to x = 4, a point at x = 6 gives 1.5, clamped to 1, which is the end
    // b.
    float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Voronoi regions of the vertices, then the edges, then the face.
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0): d1 is 4, d3 is -12 and vc is -128, so
    // the point lies 4/16 along ab, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (denom == 0) return ClosestOnSegment(p, a, b);  // degenerate triangle
    // Weights of b and c; a takes the rest.
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

glm::vec3 ClosestInBox(const glm::vec3& p, const glm::vec3& halfExtents) {
    return glm::clamp(p, -halfExtents, halfExtents);
}

glm::vec3 ClosestInCapsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float radius) {
    glm::vec3 axis = ClosestOnSegment(p, a, b);
    glm::vec3 d = p - axis;
    float len = glm::length(d);
    if (len <= radius) return p;
    return axis + d * (radius / len);
}

glm::vec3 RotatedExtents(const glm::quat& rotation, const glm::vec3& halfExtents) {
    glm::mat3 m = glm::mat3_cast(rotation);
    glm::vec3 out(0);
    // A quarter turn about z makes half sizes (1, 2, 3) into (2, 1, 3).
    for (int col = 0; col < 3; ++col) out += glm::abs(m[col]) * halfExtents[col];
    return out;
}

}  // namespace eng::detail
