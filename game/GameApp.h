// What the application needs to know about the game to start it: the scene
// build list, the assets folder and the boot step. Called by app/main.cpp and tests.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Runtime;
}

class GameApp {
public:
    // Scenes in build order; index 0 is the first scene loaded at launch.
    static std::vector<std::string> BuildList();
    static std::string AssetsDir();
    // Where the build writes the synthesised sounds; searched after AssetsDir().
    static std::string GeneratedAssetsDir();
    // Points the runtime at the game's data, makes the simulated services deliver from the
    // first frame (with their panel in Development builds) and loads the first scene; when
    // that scene cannot be loaded, logs it, asks the application to quit with exit code 1
    // and gives false.
    static bool Boot(eng::Runtime& runtime);
};
