// The game booted from its own first scene, headless and offline, on a fresh
// data folder: the tests of what the scenes wire together start here.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/net/NetServices.h"
#include "game/GameApp.h"
#include "game/gameplay/GameManager.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/travel/TeleportManager.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

class BootedGameTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        eng::HttpResponse offline;
        offline.result = eng::HttpResult::ConnectionError;
        offline.error = "unreachable";
        http->canned = offline;
        eng::NetServices::SetHttp(http);
    }
    void TearDown() override {
        rt.reset();
        WorldTimeAPI::Instance = nullptr;
        GameManager::Instance = nullptr;
        TeleportManager::Instance = nullptr;
        Player::localPlayer = nullptr;
        eng::NetServices::SetHttp(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    // Boots the first scene and plays on until the saved island has started
    // (a slow load holds the island back too: up to 20 s of loading).
    void BootOnto(const std::string& island) {
        const SceneData saved{island, 0.05f};
        FileSaver::SaveSceneData(&saved);
        GameApp::Boot(*rt);
        for (int i = 0; i < 64 * 20 && eng::SceneManager::GetSceneByName("Loading").IsValid(); ++i) Frame();
        Frames(12);
    }

    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
};
