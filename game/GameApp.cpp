#include "game/GameApp.h"

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

std::vector<std::string> GameApp::BuildList() {
    return {"Loading", "Island1", "Island2", "Island3", "Island4", "Island5", "Island6"};
}

std::string GameApp::AssetsDir() {
    if (const char* dir = std::getenv("ISLES_ASSETS"); dir && *dir) return dir;
    return ISLES_ASSETS_DIR;
}

std::string GameApp::GeneratedAssetsDir() {
    if (const char* dir = std::getenv("ISLES_GENERATED_ASSETS"); dir && *dir) return dir;
    return ISLES_GENERATED_ASSETS_DIR;
}

void GameApp::Boot(eng::Runtime& runtime) {
    runtime.SetAssetsDir(AssetsDir());
    runtime.AddGeneratedAssetsDir(GeneratedAssetsDir());
    eng::SceneManager::SetBuildList(BuildList());
    eng::SceneManager::LoadScene(BuildList().front());
}
