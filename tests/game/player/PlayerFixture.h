// The player built as its template wires it (input, joystick movement on a
// character capsule with a ground probe, the automatic walk's agent, the
// guide line), standing on a flat island with a navigation mesh, a main
// camera behind it and a map with a respawn point and a shop keeper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/NavmeshMovement.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTrackArrow.h"
#include "game/skills/RecordingSkill.h"
#include "game/world/Map.h"
#include "game/world/NpcShop.h"
#include "support/DataFolderFixture.h"

// Builds the scene the player tests run in. SetUp lays the island, its navigation mesh and its map
// on top of the fighter fixture, and a test then asks for a hero and, where needed, monsters and
// skills. MakeHero adds the components one by one and links them by hand. It also stores the main
// camera in the fixture, which Tap uses to turn a world point into a touch, so a hero must be made
// before a tap. RunUntil steps frames until a condition holds and leaves the judging to the test.
class PlayerTest : public FighterTest {
public:
    // The two storage services are static, so pointers left set would outlive this test. They are
    // cleared after the base fixture has torn down its part.
    void TearDown() override {
        FighterTest::TearDown();
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
    }
    void SetUp() override {
        FighterTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        eng::NavMeshGeometry floor;
        const glm::vec3 c[] = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
        // The corner order makes both triangles face up: (c2 - c0) x (c1 - c0) = (60, 0, 60) x
        // (60, 0, 0) = (0, 3600, 0). Listing the corners as 0, 1, 2 would turn the normal down.
        floor.AddTriangle(c[0], c[2], c[1], true);
        floor.AddTriangle(c[0], c[3], c[2], true);
        eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(floor, eng::NavMeshBuildSettings{}));
        // One unit thick and centred at -0.5, so its top lies at height 0, level with the
        // navigation mesh.
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Ground");

        eng::GameObject* mapGo = eng::GameObject::Create("Island");
        map = mapGo->AddComponent<Map>();
        eng::GameObject* respawn = Child(mapGo, "Respawn");
        respawn->transform()->SetPosition({4, 0, -6});
        respawn->transform()->SetEulerAngles({0, 90, 0});
        map->respawnTransfrom = respawn->transform();
        eng::GameObject* keeper = Child(mapGo, "ShopKeeper");
        keeper->transform()->SetPosition({-12, 0, 8});
        shopKeeper = keeper->AddComponent<NpcShop>();
        shopKeeper->onInteract.AddListener([this] { ++shopVisits; });
        map->ncpShop = keeper->transform();
    }

    // Plain pointers into the scene that own nothing: they dangle once the hero's object is
    // destroyed. The camera is not among them, because the fixture keeps just the latest one.
    struct Hero {
        Parts parts;
        Player* player = nullptr;
        PlayerInput* input = nullptr;
        PlayerMovement* movement = nullptr;
        eng::CharacterController* capsule = nullptr;
        NavmeshMovement* walk = nullptr;
        eng::NavMeshAgent* agent = nullptr;
        PlayerTrackArrow* arrow = nullptr;
        eng::LineRenderer* line = nullptr;
        eng::Transform* cameraTarget = nullptr;
    };

    // The hero with the main camera `cameraOffset` away, looking at it. Skills
    // may be added to parts.weapon before the first frame.
    Hero MakeHero(glm::vec3 at = {0, 0, 0}, glm::vec3 cameraOffset = {0, 3, -8}) {
        Hero h;
        h.parts = Make<Player>("Hero", at);
        h.player = static_cast<Player*>(h.parts.entity);
        eng::GameObject* go = h.player->gameObject();
        go->SetLayer(eng::LayerMask::NameToLayer("Player"));
        h.input = go->AddComponent<PlayerInput>();
        h.input->player = h.player;
        h.player->input = h.input;
        h.capsule = go->AddComponent<eng::CharacterController>();
        h.movement = go->AddComponent<PlayerMovement>();
        h.movement->entity = h.player;
        h.movement->player = h.player;
        h.movement->characterController = h.capsule;
        h.movement->baseSpeed = 6;
        eng::GameObject* probe = Child(go, "Probe");
        probe->transform()->SetLocalPosition({0, 0.1f, 0});
        h.movement->groundChecker = {probe->transform()};
        eng::GameObject* camRoot = Child(go, "CameraRoot");
        camRoot->transform()->SetLocalPosition({0, 1.5f, 0});
        h.cameraTarget = camRoot->transform();
        h.movement->cameraTarget = h.cameraTarget;
        h.player->cameraRoot = h.cameraTarget;
        h.player->movement = h.movement;

        h.agent = go->AddComponent<eng::NavMeshAgent>();
        h.agent->SetAcceleration(60);
        h.walk = go->AddComponent<NavmeshMovement>();
        h.walk->entity = h.player;
        h.walk->agent = h.agent;
        h.walk->baseSpeed = 6;
        h.player->autoMovement = h.walk;

        eng::GameObject* lineGo = Child(go, "TrackLine");
        h.line = lineGo->AddComponent<eng::LineRenderer>();
        h.arrow = go->AddComponent<PlayerTrackArrow>();
        h.arrow->lineRender = h.line;
        h.player->trackArrow = h.arrow;

        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        cam->transform()->SetPosition(at + cameraOffset);
        // The direction runs from the camera to a point one unit above the hero's feet. With the
        // default offset that is (0, 1, 0) - (0, 3, -8) = (0, -2, 8), forward and slightly down.
        cam->transform()->SetForward(at + glm::vec3(0, 1, 0) - (at + cameraOffset));
        camera = cam->GetComponent<eng::Camera>();
        Frames(2);
        return h;
    }

    // A monster whose "TargetSelector" trigger sphere the touch ray can find.
    Parts MakeMonster(const std::string& name, glm::vec3 at) {
        Parts m = Make<Monster>(name, at);
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        eng::GameObject* selector = Child(m.entity->gameObject(), "TargetSelector");
        selector->SetLayer(eng::LayerMask::NameToLayer("TargetSelector"));
        // Centred one unit up with a radius of 1.2, the sphere reaches from 0.2 below the feet to
        // 2.2 above them.
        selector->transform()->SetLocalPosition({0, 1, 0});
        auto* sphere = selector->AddComponent<eng::SphereCollider>();
        sphere->SetRadius(1.2f);
        sphere->SetIsTrigger(true);
        return m;
    }

    template <class S = RecordingSkill>
    S* AddSkill(const Parts& p, int32_t id, float castRange, float castTime, bool normal) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = castRange;
        S* skill = p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = id;
        // The skill gets a plain pointer while the fixture's list owns the config. Moving the
        // unique_ptr into the list leaves the config at its address, and the list lives until the
        // fixture is destroyed, after TearDown.
        skill->skillConfig = config.get();
        skill->castTime = castTime;
        skill->releaseDamageTime = castTime / 2;
        skill->isNormalAttack = normal;
        // Decided at compile time, so a skill type outside the DamageSkill family needs no
        // autoAttack member.
        if constexpr (std::is_base_of_v<DamageSkill, S>) skill->autoAttack = false;
        configs.push_back(std::move(config));
        return skill;
    }

    // Press and release get a frame of their own, so the game sees the finger down before it sees
    // it lifted.
    void Tap(glm::vec3 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        eng::Input::Scripted().TouchDown(0, {screen.x, screen.y});
        Frame();
        eng::Input::Scripted().TouchUp(0);
        Frame();
    }

    // The condition is tested before each frame, so one that already holds returns 0 without
    // stepping. Running out of time is not a failure here: the loop just stops, and the caller has
    // to check the outcome. A condition may also record values as it goes.
    template <class F>
    int RunUntil(F done, double seconds = 20) {
        int frames = 0;
        for (; frames < seconds / kFrame && !done(); ++frames) Frame();
        return frames;
    }
    // Distance on the ground plane, height ignored: (3, 9, 4) and (0, 0, 0) are 5 apart.
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    Map* map = nullptr;
    NpcShop* shopKeeper = nullptr;
    eng::Camera* camera = nullptr;
    int shopVisits = 0;
    std::vector<std::unique_ptr<SkillConfig>> configs;
};
