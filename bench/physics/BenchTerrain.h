// The rolling island ground the physics benchmarks stand their bodies on: a
// 200 m square mesh collider of 100 x 100 cells.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"

namespace bench {

// Samples one height function into an indexed mesh, and callers use the same function to set
// bodies on the ground, so the two must change together.
constexpr float kIslandHalf = 100;

inline float Height(float x, float z) {
    return 2 * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

inline eng::GameObject* MakeTerrain() {
    const int cells = 100;
    const float step = 2 * kIslandHalf / cells;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float x = -kIslandHalf + i * step, z = -kIslandHalf + j * step;
            vertices.push_back({x, Height(x, z), z});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // A row holds 101 vertices, one more than its cells. For i = 2, j = 1 the corners are
            // a = 103, b = 104, c = 204, d = 205, and both triangles face up.
            int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto* go = eng::GameObject::Create("terrain");
    go->AddComponent<eng::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
    return go;
}

}  // namespace bench
