// A built navigation mesh as bytes: what the bake writes next to a scene
// ("<scene>.navmesh") and what loading the scene reads back. An empty mesh
// (nothing walkable) is valid and holds no tile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"

namespace eng {

class NavMeshData {
public:
    NavMeshBuildSettings settings;
    std::vector<uint8_t> tile;  // Detour's tile data; empty for an empty mesh
    int polygonCount = 0;

    bool IsEmpty() const { return tile.empty(); }
    // False with an error logged when the file cannot be written or read.
    bool Save(const std::string& path) const;
    bool Load(const std::string& path);
};

}  // namespace eng
