// What the application needs to know about the game to start it: the scene
// build list and the first scene. Called by app/main.cpp and by tests.
#pragma once

#include <string>
#include <vector>

class GameApp {
public:
    // Scenes in build order; index 0 is the first scene loaded at launch.
    static std::vector<std::string> BuildList();
    static std::string AssetsDir();
};
