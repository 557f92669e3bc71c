// Bakes the navigation mesh of a scene file and writes it beside it
// (assets/scenes/<scene>.navmesh), where loading the scene finds it. The scene
// is read as inert objects: none of its components runs. tools/navbake and
// tests call it.
#pragma once

#include <string>

#include "engine/nav/NavMeshData.h"

namespace eng {

class NavMeshBaker {
public:
    // False, with an error logged, when the scene cannot be read or the mesh not written.
    static bool BakeScene(const std::string& sceneName, const NavMeshBuildSettings& settings,
                          NavMeshData* result = nullptr);
    static std::string MeshPath(const std::string& sceneName);
};

}  // namespace eng
