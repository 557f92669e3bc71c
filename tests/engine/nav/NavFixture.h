// A navigation mesh for tests: a square floor with box obstacles standing on
// it, built from triangles and added to the world.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "support/EngineFixture.h"

class NavTest : public EngineTest {
public:
    struct Block {
        glm::vec3 center;
        glm::vec3 half;
    };
    static void AddFloor(eng::NavMeshGeometry& g, const glm::vec3& center, float half) {
        glm::vec3 a = center + glm::vec3(-half, 0, -half), b = center + glm::vec3(half, 0, -half),
                  c = center + glm::vec3(half, 0, half), d = center + glm::vec3(-half, 0, half);
        g.AddTriangle(a, c, b, true);
        g.AddTriangle(a, d, c, true);
    }
    static void AddBlock(eng::NavMeshGeometry& g, const Block& b) {
        g.AddBox(b.center, glm::quat(1, 0, 0, 0), b.half, false);
    }
    // A 30 x 30 floor around the origin with a 4 x 4 block in its middle.
    static eng::NavMeshData FloorWithBlock() {
        eng::NavMeshGeometry g;
        AddFloor(g, {0, 0, 0}, 15);
        AddBlock(g, {{0, 1, 0}, {2, 1, 2}});
        return eng::NavMeshBuilder::Build(g, eng::NavMeshBuildSettings{});
    }
    // True when the point lies in the block's footprint grown by `margin`.
    static bool InBlock(const glm::vec3& p, float margin) {
        return std::abs(p.x) < 2 + margin && std::abs(p.z) < 2 + margin;
    }
};
