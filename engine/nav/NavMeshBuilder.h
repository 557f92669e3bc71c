// Builds a navigation mesh from triangles with Recast and packs it for
// Detour. The bake tool and tests call it; the game only loads its results.
#pragma once

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace eng {

class NavMeshBuilder {
public:
    // Nothing walkable gives an empty mesh. Polygons carry area 0 and flag 1.
    static NavMeshData Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace eng
