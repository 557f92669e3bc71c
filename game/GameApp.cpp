#include "game/GameApp.h"

#include <cstdlib>

std::vector<std::string> GameApp::BuildList() {
    return {"Loading", "Island1", "Island2", "Island3", "Island4", "Island5", "Island6"};
}

std::string GameApp::AssetsDir() {
    if (const char* dir = std::getenv("ISLES_ASSETS")) return dir;
    return ISLES_ASSETS_DIR;
}
