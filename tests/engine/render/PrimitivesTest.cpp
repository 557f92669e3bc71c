/*
 * Builds primitive meshes and checks them by geometry instead of by vertex lists: extents,
 * winding, normals, cap area and side walls. Winding is read from cross(b - a, c - a), so the
 * order of a triangle's indices matters as much as its positions. Input that describes no surface
 * must give a null mesh. The last test goes through the PrimitiveMesh component, which hands its
 * mesh to a MeshFilter and logs an error for a bad grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Primitives.h"
#include "support/EngineFixture.h"

namespace {

using eng::Mesh;
using eng::Primitives;

struct Extent {
    // Starting inside out lets the first vertex replace both corners. A mesh without vertices
    // keeps lo above hi.
    glm::vec3 lo{INFINITY}, hi{-INFINITY};
};

Extent Bounds(const Mesh& m) {
    Extent e;
    for (const glm::vec3& p : m.vertices()) {
        e.lo = glm::min(e.lo, p);
        e.hi = glm::max(e.hi, p);
    }
    return e;
}

// Every triangle of a closed convex shape faces away from `inside`, with the normals the renderer lights by.
void ExpectOutward(const Mesh& m, glm::vec3 inside, const char* label) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    // A failed ASSERT leaves this helper only; the calling test goes on to its own checks.
    ASSERT_EQ(t.size() % 3, 0u) << label;
    ASSERT_FALSE(t.empty()) << label;
    for (size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The cross product points to the side from which the corners run counterclockwise. Its
        // dot product with the way out from `inside` is positive for an outward face, negative for
        // a flipped one and 0 for a triangle without area, so the last two both fail.
        glm::vec3 n = glm::cross(b - a, c - a);
        glm::vec3 centroid = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(n, centroid - inside), 0) << label << " triangle " << i / 3;
        ASSERT_GT(glm::dot(m.normals()[t[i]], n), 0) << label << " normal " << i / 3;
    }
}

TEST(Primitives, ClosedShapesFaceOutwardAndHaveTheirSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 inside;
        glm::vec3 lo, hi;
    };
    const Case cases[] = {
        {"box", Primitives::Box({2, 1, 4}), {0, 0, 0}, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"sphere", Primitives::Sphere(1.5f, 12, 8), {0, 0, 0}, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
        {"capsule", Primitives::Capsule(0.5f, 2, 12, 4), {0, 0, 0}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", Primitives::Cylinder(1, 3, 8), {0, 0, 0}, {-1, -1.5f, -1}, {1, 1.5f, 1}},
        {"cone", Primitives::Cone(1, 2, 8), {0, 0.5f, 0}, {-1, 0, -1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.mesh, nullptr) << c.name;
        ExpectOutward(*c.mesh, c.inside, c.name);
        Extent e = Bounds(*c.mesh);
        // Polygons sit inside the round outline; the axis extremes are exact.
        EXPECT_NEAR(e.lo.y, c.lo.y, 1e-5f) << c.name;
        EXPECT_NEAR(e.hi.y, c.hi.y, 1e-5f) << c.name;
        EXPECT_LE(e.hi.x, c.hi.x + 1e-5f) << c.name;
        // A ring of few segments may have no vertex right on the x axis, so a tenth less is
        // accepted: for the capsule of radius 0.5, anything from 0.45 up.
        EXPECT_GE(e.hi.x, c.hi.x * 0.9f) << c.name;
    }
}

TEST(Primitives, ACapsuleShorterThanItsWidthIsASphere) {
    // Radius 1 needs a height of 2 for the two half spheres alone, so the 0.5 asked for gives way.
    Extent e = Bounds(*Primitives::Capsule(1, 0.5f));
    EXPECT_NEAR(e.hi.y - e.lo.y, 2, 1e-5f);
}

TEST(Primitives, TerrainFollowsTheHeightGridAndFacesUp) {
    // 3 columns x 2 rows, 2 units apart.
    auto mesh = Primitives::Terrain({0, 1, 2, 3, 4, 5}, 3, 2);
    ASSERT_NE(mesh, nullptr);
    // 3 x 2 points enclose 2 x 1 cells, each of two triangles with three indices: 12 in all.
    EXPECT_EQ(mesh->triangles().size(), 2u * 2 * 3);
    Extent e = Bounds(*mesh);
    // The grid is centred in x and z: three columns 2 apart run from -2 to 2, two rows from -1 to
    // 1. Heights go into y as given.
    EXPECT_EQ(e.lo, glm::vec3(-2, 0, -1));
    EXPECT_EQ(e.hi, glm::vec3(2, 5, 1));
    ASSERT_FALSE(mesh->normals().empty());
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    for (const glm::vec3& n : mesh->normals()) EXPECT_GT(n.y, 0);
}

TEST(Primitives, MalformedTerrainAndOutlinesGiveNoMesh) {
    EXPECT_EQ(Primitives::Terrain({0, 1, 2, 3, 4}, 2, 1), nullptr);  // half a row
    EXPECT_EQ(Primitives::Terrain({0, 1, 2}, 3, 1), nullptr);        // one row
    EXPECT_EQ(Primitives::Terrain({}, 0, 1), nullptr);
    EXPECT_EQ(Primitives::Extrude({{0, 0}, {1, 0}}, 1), nullptr);
    EXPECT_EQ(Primitives::Extrude({{0, 0}, {1, 0}, {2, 0}}, 1), nullptr);  // no area
}

// Top-cap area of an extrusion: the outline's area, concave or not, either winding.
float CapArea(const Mesh& m, float height) {
    float area = 0;
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The comparison is exact, so it relies on the cap lying at the very height passed in. A
        // wall triangle has a corner lower down and is left out.
        if (a.y == height && b.y == height && c.y == height) {
            glm::vec3 n = glm::cross(b - a, c - a);
            EXPECT_GT(n.y, 0);
            // Half the length of the cross product is the triangle's area. Overlapping triangles,
            // or ones that fill the notch of a concave outline, would push the sum above the
            // outline's area.
            area += 0.5f * glm::length(n);
        }
    }
    return area;
}

TEST(Primitives, ExtrusionCapsConcaveOutlinesInEitherWinding) {
    // An L shape: area 3.
    std::vector<glm::vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    auto ccw = Primitives::Extrude(ell, 1.5f);
    std::reverse(ell.begin(), ell.end());
    auto cw = Primitives::Extrude(ell, 1.5f);
    for (const auto& mesh : {ccw, cw}) {
        ASSERT_NE(mesh, nullptr);
        EXPECT_NEAR(CapArea(*mesh, 1.5f), 3, 1e-4f);
        // Side walls face away from the shape.
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            glm::vec3 n = glm::cross(b - a, c - a);
            // Caps have a vertical normal and walls a level one, so only walls go on to the probe.
            if (std::abs(n.y) > 1e-6f) continue;
            glm::vec3 mid = (a + b + c) / 3.0f;
            // An inside point cannot judge a concave shape, so a step of 0.05 along the normal is
            // tested instead. For the notch wall at x = 1, z from 1 to 2, the right way gives x =
            // 1.05, outside the L; a flipped wall gives 0.95, inside it.
            glm::vec3 probe = mid + glm::normalize(n) * 0.05f;
            bool inL =
                probe.x > 0 && probe.z > 0 && ((probe.x < 2 && probe.z < 1) || (probe.x < 1 && probe.z < 2));
            EXPECT_FALSE(inL) << "wall at " << mid.x << "," << mid.z;
        }
    }
}

class PrimitiveMeshTest : public EngineTest {};

TEST_F(PrimitiveMeshTest, PutsTheBuiltMeshOnTheFilterAndReportsBadTerrain) {
    auto* go = eng::GameObject::Create("Rock");
    // The object sleeps while its fields are set, so the mesh is built from the sphere and radius
    // given here once it wakes.
    go->SetActive(false);
    auto* shape = go->AddComponent<eng::PrimitiveMesh>();
    shape->shape = eng::PrimitiveShape::Sphere;
    shape->radius = 2;
    go->SetActive(true);
    auto* filter = go->GetComponent<eng::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh(), nullptr);
    EXPECT_NEAR(Bounds(*filter->mesh()).hi.y, 2, 1e-5f);

    eng::Log::SetEchoToStderr(false);
    auto* flat = eng::GameObject::Create("Flat");
    // Left inactive, so the explicit Build below is the one attempt, and three heights in rows of
    // 2 log a single error.
    flat->SetActive(false);
    auto* bad = flat->AddComponent<eng::PrimitiveMesh>();
    bad->shape = eng::PrimitiveShape::Terrain;
    bad->heights = {1, 2, 3};
    bad->columns = 2;
    EXPECT_EQ(bad->Build(), nullptr);
    eng::Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
}

}  // namespace
