// Draws an island scene from above into a PNG, to look at the island:
//   islandshot --island N [--view overview|village|gate|boss|camp1|camp2|lair] --out FILE [game options]
// The camp views look closely at the first or second normal monster area, the lair at the boss's.
// Runs under Xvfb without a display.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/GameApp.h"
#include "game/services/LanguageManager.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "tools/ShotArguments.h"

namespace {

struct Options {
    int island = 1;
    std::string view = "overview";
} options;

glm::vec3 Focus(const Map& map) {
    eng::Transform* t = nullptr;
    if (options.view == "village") t = map.respawnTransfrom.Get();
    if (options.view == "gate") t = map.teleportGate.Get();
    if ((options.view == "boss" || options.view == "lair") && map.GetBossArea() != nullptr)
        t = map.GetBossArea()->transform();
    for (int32_t i = 0; i < 2; ++i)
        if (options.view == "camp" + std::to_string(i + 1))
            if (MonsterArea* camp = map.GetNormalMonsterAreas(i)) t = camp->transform();
    return t != nullptr ? t->position() : glm::vec3(0);
}

void Boot(eng::Runtime& runtime) {
    runtime.SetAssetsDir(GameApp::AssetsDir());
    runtime.AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    // The monsters' name plates read their names in the player's language, as in the game.
    eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    const std::string name = "Island" + std::to_string(options.island);
    eng::SceneManager::SetBuildList({name});
    eng::SceneManager::LoadScene(name);
    Map* map = eng::FindObjectOfType<Map>();
    if (map == nullptr) {
        eng::Log::Error("islandshot: " + name + " has no Map");
        return;
    }
    auto* camera = eng::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->fogDensity = 0.002f;
    cam->farClipPlane = 600;
    const glm::vec3 focus = Focus(*map);
    if (options.view == "overview") {
        cam->fieldOfView = 50;
        camera->transform()->SetPosition({0, 92, -78});
        camera->transform()->LookAt({0, 0, 2}, {0, 1, 0});
    } else if (options.view.rfind("camp", 0) == 0 || options.view == "lair") {
        cam->fieldOfView = 45;
        camera->transform()->SetPosition(focus + glm::vec3(0, 6, -10));
        camera->transform()->LookAt(focus + glm::vec3(0, 1, 0), {0, 1, 0});
    } else {
        cam->fieldOfView = 45;
        camera->transform()->SetPosition(focus + glm::vec3(0, 15, -17));
        camera->transform()->LookAt(focus, {0, 1, 0});
    }
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions app;
    app.frames = 3;
    app.width = 1280;
    app.height = 720;
    const bool read =
        tools::ReadShotArguments("islandshot", argc, argv, app, [](const std::string& a, auto& next) {
            if (a == "--island")
                options.island = std::atoi(next().c_str());
            else if (a == "--view")
                options.view = next();
            else
                return false;
            return true;
        });
    if (!read) return 2;
    return eng::Application::Run(app, Boot);
}
