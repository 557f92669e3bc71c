// Suites that play on a shipped island scene with the game's assets, on a
// fresh data folder, the way the game loads it (the effect and sound pools
// first). The storage services are reset after the runtime goes, so no
// suite reads another's saves.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/StorageServices.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/player/Player.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

class ShippedIslandTest : public EngineTest {
public:
    void TearDown() override {
        rt.reset();
        Player::localPlayer = nullptr;
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

protected:
    void LoadIsland(const std::string& island) {
        Player::localPlayer = nullptr;
        UseFreshDataFolder(TempDir() / "data");
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
        PoolManagerMy::Create(GameConstant::SOUNDEFFECT_POOL);
        eng::SceneManager::SetBuildList({island});
        eng::SceneManager::LoadScene(island);
    }
};
