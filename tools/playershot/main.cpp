// Draws the player character on an island, seen by the game's follow camera,
// into a PNG, to look at how it stands and how the camera frames it:
//   playershot --island N [--at X,Z,YAW] [--run FRAMES] [--jump FRAME] [--cast FRAME] [--turn DEGREES]
//              --out FILE [game options]
// The player is the template the game spawns, placed at the island's respawn
// point (or on the ground at X, Z facing YAW with --at); --run holds the joystick forward for that many
// frames, --jump presses the jump button at that frame, --cast casts the weapon in use's normal attack at
// that frame (to see a swing and its trail; the saved items in --data-dir choose the weapon) and --turn drags
// the camera pad. Runs under Xvfb without a display. Without --data-dir it reads and writes saves in a fresh
// folder under the system's temporary directory, never the player's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/GameApp.h"
#include "game/entities/Equipment.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/EffectManager.h"
#include "game/player/Player.h"
#include "game/world/Map.h"
#include "tools/ShotArguments.h"

namespace {

struct Options {
    int island = 1;
    int run = 0;
    int jump = -1;
    int cast = -1;
    float turn = 0;
    bool placed = false;
    glm::vec3 at{0};
    float yaw = 0;
} options;

eng::Ref<Player> hero;

void Boot(eng::Runtime& runtime) {
    runtime.SetAssetsDir(GameApp::AssetsDir());
    runtime.AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    const std::string name = "Island" + std::to_string(options.island);
    eng::SceneManager::SetBuildList({name});
    eng::SceneManager::LoadScene(name);
    Map* map = eng::FindObjectOfType<Map>();
    if (map == nullptr || !map->respawnTransfrom) {
        eng::Log::Error("playershot: " + name + " has no Map with a respawn point");
        return;
    }
    // The definitions the player's saved items and skin are read against.
    if (auto* database = eng::Resources::Load<eng::GameObject>("GameDatabase")) eng::Instantiate(database);
    PoolManagerMy::Create("GameEffect");
    if (auto* effects = eng::Resources::LoadAsset<eng::GameObject>("templates/EffectManager"))
        eng::Instantiate(effects);

    auto* camera = eng::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<eng::Camera>();
    cam->fieldOfView = 50;
    cam->fogDensity = 0.002f;
    cam->farClipPlane = 600;
    auto* rig = camera->AddComponent<eng::FollowCamera>();
    rig->distance = 7;

    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/Player");
    if (tpl == nullptr) {
        eng::Log::Error("playershot: no templates/Player");
        return;
    }
    const eng::Transform* spawn = map->respawnTransfrom.Get();
    glm::vec3 where = spawn->position();
    glm::quat facing = spawn->rotation();
    if (options.placed) {
        eng::RaycastHit ground;
        const glm::vec3 above(options.at.x, 200, options.at.z);
        where = eng::Physics::Raycast(above, {0, -1, 0}, ground, 400, eng::LayerMask::GetMask({"Ground"}))
                    ? ground.point
                    : options.at;
        facing = glm::quat(glm::radians(glm::vec3(0, options.yaw, 0)));
    }
    eng::GameObject* made = eng::Instantiate(tpl, where, facing);
    hero = made->GetComponent<Player>();
    if (!hero) return;
    rig->SetTarget(hero->cameraRoot.Get() ? hero->cameraRoot.Get() : hero->transform());

    runtime.AddPhaseHook(eng::FramePhase::Input, [] {
        Player* p = hero.Get();
        if (p == nullptr || !p->input) return;
        const int64_t frame = eng::Time::frameCount();
        p->input->SetInputDirection(frame < options.run ? glm::vec2(0, 1) : glm::vec2(0));
        if (frame == options.jump) p->input->jumpEvent.Invoke();
        // The swing itself, without a foe: the player's own path would first
        // look for a target to walk to.
        if (frame == options.cast)
            if (Equipment* gear = p->equipment.Get()) {
                gear->currentSkill = 0;
                gear->CastSkill();
            }
        if (frame == 2 && options.turn != 0)
            if (PlayerMovement* m = p->playerMovement()) {
                m->OnTouchDownCameraControl({0, 0});
                m->OnTouchDragCameraControl({options.turn / m->cameraSensitive, 0});
            }
    });
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions app;
    app.frames = 90;
    bool badPlace = false;
    const bool read =
        tools::ReadShotArguments("playershot", argc, argv, app, [&](const std::string& a, auto& next) {
            if (a == "--island")
                options.island = std::atoi(next().c_str());
            else if (a == "--run")
                options.run = std::atoi(next().c_str());
            else if (a == "--jump")
                options.jump = std::atoi(next().c_str());
            else if (a == "--cast")
                options.cast = std::atoi(next().c_str());
            else if (a == "--at") {
                float x = 0, z = 0, yaw = 0;
                if (std::sscanf(next().c_str(), "%f,%f,%f", &x, &z, &yaw) < 2) {
                    badPlace = true;
                    return true;
                }
                options.placed = true;
                options.at = {x, 0, z};
                options.yaw = yaw;
            } else if (a == "--turn")
                options.turn = static_cast<float>(std::atof(next().c_str()));
            else
                return false;
            return true;
        });
    if (badPlace) {
        std::fprintf(stderr, "playershot: --at needs X,Z[,YAW]\n");
        return 2;
    }
    if (!read) return 2;
    if (app.dataDir.empty()) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("playershot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        app.dataDir = dir.string();
    }
    return eng::Application::Run(app, Boot);
}
