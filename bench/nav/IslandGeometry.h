// A stand-in island for the navigation benchmarks: 200 x 200 units of rolling
// terrain with 60 huts and 400 trees and rocks standing on it.
#pragma once

#include <cmath>
#include <random>

#include "engine/nav/NavMeshGeometry.h"

namespace bench {

// Builds the same island each time: a height function gives the ground, a grid turns it into
// triangles, and seeded boxes are set at that height.
constexpr float kIslandHalf = 100;

inline float IslandHeight(float x, float z) {
    return 2 * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

inline eng::NavMeshGeometry IslandGeometry() {
    eng::NavMeshGeometry g;
    const int cells = 100;
    const float step = 2 * kIslandHalf / cells;
    auto at = [&](int i, int j) {
        float x = -kIslandHalf + i * step, z = -kIslandHalf + j * step;
        return glm::vec3(x, IslandHeight(x, z), z);
    };
    // Each 2-unit cell becomes two triangles sharing a diagonal, 20,000 in all, both wound so that
    // their normals point up.
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            g.AddTriangle(at(i, j), at(i, j + 1), at(i + 1, j), true);
            g.AddTriangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), true);
        }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-kIslandHalf * 0.8f, kIslandHalf * 0.8f);
    std::uniform_real_distribution<float> hut(1, 5);
    std::uniform_real_distribution<float> tree(0.3f, 1.2f);
    // The first 60 boxes draw their sizes from 1 to 5, the other 400 from 0.3 to 1.2. Centres stay
    // within 80 of the middle, so no box reaches the edge at 100.
    for (int k = 0; k < 460; ++k) {
        auto& size = k < 60 ? hut : tree;
        float x = coord(rng), z = coord(rng), hx = size(rng), hz = size(rng);
        g.AddBox({x, IslandHeight(x, z) + 1, z}, glm::quat(1, 0, 0, 0), {hx, 2, hz}, false);
    }
    return g;
}

}  // namespace bench
