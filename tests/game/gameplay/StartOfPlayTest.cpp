// The game's own first scene, headless: it loads without an error, the
// loading screen hands over to the saved island, and what lives on is one
// game manager, one HUD and one player with the gameplay root, the island and
// its rival fighters, and no loading scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetServices.h"
#include "game/GameApp.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LoadingPanel.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/hud/QuestUI.h"
#include "game/ui/hud/UIIngame.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

class StartOfPlay : public EngineTest {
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
        eng::NetServices::SetHttp(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();

    // Boots the first scene and plays on until the island has started.
    void PlayOnto(const std::string& island) {
        const SceneData saved{island, 0.05f};
        FileSaver::SaveSceneData(&saved);
        GameApp::Boot(*rt);
        for (int i = 0; i < 64 * 4 && eng::SceneManager::GetSceneByName("Loading").IsValid(); ++i) Frame();
        Frames(12);
    }
};

TEST_F(StartOfPlay, TheFirstSceneHandsOverToTheSavedIslandLeavingOnlyPlay) {
    const SceneData saved{"Island2", 0.05f};
    FileSaver::SaveSceneData(&saved);
    GameApp::Boot(*rt);
    ASSERT_NE(eng::FindObjectOfType<LoadingPanel>(), nullptr);
    for (int i = 0; i < 64 * 4 && eng::SceneManager::GetSceneByName("Loading").IsValid(); ++i) Frame();
    Frames(4);
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Loading").IsValid());
    EXPECT_TRUE(eng::SceneManager::GetSceneByName("Island2").isLoaded());
    EXPECT_EQ(eng::FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<UIIngame>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<LoadingPanel>(true).size(), 0u);
    // Exactly one player, the game manager's, on the island with its rival fighters.
    const std::vector<Player*> players = eng::FindObjectsOfType<Player>(true);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_GT(eng::FindObjectsOfType<FakePlayer>(true).size(), 0u);
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance->player.Get(), players[0]);
    EXPECT_EQ(players[0]->gameObject()->scene().name(), "Island2");
    EXPECT_TRUE(GameManager::Instance->gameObject()->activeInHierarchy());
    for (const std::string& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line;
}

// The HUD's tracker is the one the quest state drives, and its labels show
// what the player reads, the markup applied.
TEST_F(StartOfPlay, WithNoQuestTheHudsTrackerNamesTheNextGiversIslandAndDistance) {
    PlayOnto("Island1");
    const QuestUI* tracker = QuestUI::questUI.Get();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->uiRecommendQuest->localScale().x, 1);
    EXPECT_EQ(tracker->uiQuest->localScale().x, 0);
    EXPECT_NE(tracker->npcPosition->parsedText().find("Starter Island"), std::string::npos)
        << tracker->npcPosition->parsedText();
    const std::string distance = tracker->recommentDistant->parsedText();
    EXPECT_NE(distance.find("m away"), std::string::npos) << distance;
    EXPECT_EQ(distance.find('<'), std::string::npos) << distance;
    for (const std::string& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(StartOfPlay, ASavedQuestShowsInTheHudsTrackerWithItsKills) {
    const UserQuestData active{101, 2};
    FileSaver::SaveQuestData(&active);
    PlayOnto("Island1");
    const QuestUI* tracker = QuestUI::questUI.Get();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->uiQuest->localScale().x, 1);
    EXPECT_EQ(tracker->uiRecommendQuest->localScale().x, 0);
    EXPECT_EQ(tracker->questProgress->parsedText(), "(2/5)");
    for (const std::string& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line;
}

}  // namespace
