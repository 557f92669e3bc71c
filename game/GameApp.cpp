/*
 * Supplies the game's scene list and data folders, and starts the game in a fixed order: folders,
 * build list, simulated services, then the first scene.
 */
#include "game/GameApp.h"

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/SdkDesktop.h"
#include "engine/sdk/SdkPanel.h"
#include "game/framework/BuildSettings.h"

std::vector<std::string> GameApp::BuildList() {
    return {"Loading", "Island1", "Island2", "Island3", "Island4", "Island5", "Island6"};
}

std::string GameApp::AssetsDir() {
    // A variable that is set but empty counts as unset, so the folder compiled into the build is
    // used.
    if (const char* dir = std::getenv("ISLES_ASSETS"); dir && *dir) return dir;
    return ISLES_ASSETS_DIR;
}

std::string GameApp::GeneratedAssetsDir() {
    if (const char* dir = std::getenv("ISLES_GENERATED_ASSETS"); dir && *dir) return dir;
    return ISLES_GENERATED_ASSETS_DIR;
}

bool GameApp::Boot(eng::Runtime& runtime) {
    runtime.SetAssetsDir(AssetsDir());
    runtime.AddGeneratedAssetsDir(GeneratedAssetsDir());
    eng::SceneManager::SetBuildList(BuildList());
    // The simulated services deliver from the first frame; their panel is for Development builds.
    eng::SdkDesktop::Attach(runtime);
    eng::SdkPanel::Attach(runtime);
    const Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    // The panel is attached in every build and merely switched here; without build settings it
    // stays off.
    eng::SdkPanel::SetEnabled(build != nullptr && build->runtimeEnvironment ==
                                                      Orvik::BuildSettings::RuntimeEnvironment::Development);
    // Copied, because the list is a temporary that is gone after this statement.
    const std::string first = BuildList().front();
    if (eng::SceneManager::LoadScene(first).IsValid()) return true;
    // Without its first scene the game would be a blank window for good.
    eng::Log::Error("The first scene \"" + first + "\" cannot be loaded; the game stops");
    eng::Application::Quit(1);
    // The caller must heed this result, as asking to quit does not by itself end Boot.
    return false;
}
