// Island travel's rules on small fixtures built in code: which boat a level
// takes, the map's locks and hint marker by level, the new-island popup on a
// level-up, the island checkpoints, and the travel data against the scene
// build list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/GameApp.h"
#include "game/data/LogFirebaseData.h"
#include "game/online/LogFirebaseManager.h"
#include "game/persistence/FileLoader.h"
#include "game/player/Player.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/travel/TeleportGate.h"
#include "game/world/travel/TeleportManager.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"
#include "support/PlayerSpawn.h"

namespace {

// Builds gates, map entries and popups from bare objects around one TeleportManager and calls
// their methods directly, so no boat sails and no island loads. IslandTravel supplies the manager
// and the shipped travel data; IslandMap adds the map panel and, when a test first sets a level, a
// player. Level rules are tried just below and exactly at a threshold, where a wrong comparison
// would show. The levels listed here are the ones the shipped data must open islands 1 to 6 at, in
// that order.
const int32_t kTravelLevels[] = {1, 15, 30, 45, 60, 75};

// Holds what the travel tests share: the data resource, which is loaded once the asset folders are
// known, and a manager that is given it by hand.
class IslandTravel : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        data = eng::Resources::Load<TeleportData>("TeleportData");
        ASSERT_NE(data, nullptr);
        manager = eng::GameObject::Create("Travel")->AddComponent<TeleportManager>();
        manager->teleportData = data;
    }
    void TearDown() override {
        // The runtime goes first and takes its objects with it. The static pointers and storage
        // services are then cleared so that the next test cannot reach anything left from this
        // one.
        rt.reset();
        TeleportManager::Instance = nullptr;
        Player::localPlayer = nullptr;
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    // Makes an empty object to stand for a marker or a picture. The position is local: with a
    // parent it is an offset from it, without one it is the place in the world.
    eng::Transform* Point(const std::string& name, glm::vec3 at, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }

    TeleportData* data = nullptr;
    TeleportManager* manager = nullptr;
};

TEST_F(IslandTravel, TheBoatIsChosenByLevelOnceAndTheRowingBoatMovesTheRider) {
    struct Case {
        int32_t level;
        int ship;
    };
    // Both thresholds are tried from either side: 14 takes boat 0, 15 to 44 boat 1, and 45 upwards
    // boat 2.
    const Case cases[] = {{14, 0}, {15, 1}, {16, 1}, {44, 1}, {45, 2}, {46, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new gate for each level, because loading a ship can replace the gate's onBoardPoint
        // and move its camera.
        auto* gate = eng::GameObject::Create("Gate")->AddComponent<TeleportGate>();
        gate->teleportManager = manager;
        eng::Transform* deck = Point("On Board", {0, 1, 0});
        gate->onBoardPoint = deck;
        gate->teleportCamera = Point("Ride Camera", {0, 0, 0});
        for (int i = 0; i < 3; ++i) {
            auto* ship = eng::GameObject::Create("Ship")->AddComponent<ShipInfo>();
            ship->comeBoardPoint = Point("Board Point", {float(i), 0.5f, 0}, ship->transform());
            // The camera views are 3, 4 and 5 units high, so the camera's height alone tells which
            // ship it was set for.
            ship->camPos = Point("Camera View", {0, 3.0f + float(i), -8}, ship->transform());
            gate->shipInfo[static_cast<size_t>(i)] = ship;
        }
        gate->OnLoadShip(c.level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(gate->shipInfo[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == c.ship) << i;
        const ShipInfo* chosen = gate->shipInfo[static_cast<size_t>(c.ship)].Get();
        // Boat 0 has the rider stand at its own board point; the two larger boats leave the gate's
        // deck point as it was.
        EXPECT_EQ(gate->onBoardPoint.Get(), c.ship == 0 ? chosen->comeBoardPoint.Get() : deck);
        // At level 45 boat 2 is chosen and the camera must stand at height 5.
        EXPECT_FLOAT_EQ(gate->teleportCamera->position().y, 3.0f + float(c.ship));
    }
}

// Six entries, each with its hint point placed apart so the marker's place names the entry.
class IslandMap : public IslandTravel {
public:
    // Connects the panel and the manager to each other by hand and starts with the block and the
    // panel hidden, so that a test can see them being shown.
    void SetUp() override {
        IslandTravel::SetUp();
        panel = manager->gameObject()->AddComponent<TeleportUIManager>();
        panel->teleportManager = manager;
        manager->teleportUIManager = panel;
        panel->uiHint = Point("Hint", {0, 0, 0});
        panel->uiBlock = Point("Block", {0, 0, 0});
        panel->uiBlock->gameObject()->SetActive(false);
        panel->uiPanel = Point("Panel", {0, 0, 0});
        panel->uiPanel->gameObject()->SetActive(false);
        for (int i = 0; i < 6; ++i) {
            auto* entry = eng::GameObject::Create("Entry")->AddComponent<TeleportUIEntry>();
            entry->sceneName = "Island" + std::to_string(i + 1);
            // The scene index counts from 1 and the island index from 0: Island3 has 3 and 2.
            entry->sceneIndex = i + 1;
            entry->islandIndex = i;
            entry->uiManager = panel;
            entry->lockImg = Point("Lock", {0, 0, 0});
            entry->btn = eng::GameObject::Create("Button")->AddComponent<eng::Button>();
            // Entry i has its hint point at x = i + 1, so the marker's x reads directly as an
            // island number.
            entry->hintPoint = Point("HintPoint", {float(i + 1), 0, 0});
            panel->entries[entry->sceneName] = entry;
        }
    }
    // Creates the player on the first call only, after switching to an empty data folder so that
    // no old save is read. Later calls just overwrite the level, which lets a table of cases reuse
    // one player.
    void SetPlayerLevel(int32_t level) {
        if (!player) {
            UseFreshDataFolder(TempDir() / "data");
            player = SpawnPlayerTemplate({0, 0, 0});
            ASSERT_NE(player, nullptr);
            Frames(2);
        }
        player->level->current = level;
    }
    bool Locked(int island) const {
        const TeleportUIEntry* e = panel->entries.at("Island" + std::to_string(island)).Get();
        // The lock picture and the button must tell the same story: a locked island shows the
        // picture and cannot be clicked. The picture's state can then answer for both.
        EXPECT_EQ(e->lockImg->gameObject()->activeSelf(), !e->btn->interactable());
        return e->lockImg->gameObject()->activeSelf();
    }
    TeleportUIManager* panel = nullptr;
    Player* player = nullptr;
};

TEST_F(IslandMap, IslandsUnlockAtExactlyTheirLevelAndTheHintMarksTheFurthestReachable) {
    struct Case {
        int32_t level;
        int unlocked;  // islands 1 .. unlocked are open
    };
    // Each pair straddles an unlock level: 74 leaves five islands open and 75 opens the sixth,
    // while 100 shows that nothing more changes above it.
    const Case cases[] = {{1, 1}, {14, 1}, {15, 2}, {29, 2}, {30, 3}, {74, 5}, {75, 6}, {100, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetPlayerLevel(c.level);
        panel->OnLoadUI(*data);
        for (int island = 1; island <= 6; ++island) EXPECT_EQ(Locked(island), island > c.unlocked) << island;
        // At level 29 two islands are open, so the marker must be at x = 2, on Island2's hint
        // point.
        EXPECT_FLOAT_EQ(panel->uiHint->position().x, float(c.unlocked));
    }
}

TEST_F(IslandMap, TheButtonsAreBoundOnceHoweverOftenTheMapOpensAndCloses) {
    auto* open = eng::GameObject::Create("Open")->AddComponent<eng::Button>();
    auto* close = eng::GameObject::Create("Close")->AddComponent<eng::Button>();
    panel->btnOpenUI = open;
    panel->btnCloseUI = close;
    int shown = 0;
    manager->showMapAction.AddListener([&] { ++shown; });
    for (int i = 0; i < 5; ++i) {
        // The player comes and leaves in every round, as those are the moments when the buttons
        // could be bound a second time. The map is then opened after he has left.
        manager->PlayerCome();
        manager->PlayerLeave();
        open->Click();
        EXPECT_TRUE(panel->uiPanel->gameObject()->activeSelf());
        close->Click();
        EXPECT_FALSE(panel->uiPanel->gameObject()->activeSelf());
    }
    // Five clicks give five calls. If each visit added another listener, the rounds would give 1,
    // 2, 3, 4 and 5 calls, 15 in all.
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(open->onClick.ListenerCount(), 1);
    EXPECT_EQ(close->onClick.ListenerCount(), 1);
}

TEST_F(IslandTravel, ALevelUpOntoAnUnlockLevelDropsInThePopupForThatIsland) {
    auto* popup = eng::GameObject::Create("Popup")->AddComponent<TeleportPopupNewIsland>();
    popup->popup = Point("Card", {0, 0, 0});
    popup->popup->gameObject()->SetActive(false);
    manager->teleportPopupNewIsland = popup;
    // The popup needs an exact match: 14 is one short of Island2's level, while 16 and 29 are past
    // it but reach no new island.
    for (const int32_t level : {14, 16, 29}) {
        manager->ShowPopupNewIsland(level);
        EXPECT_FALSE(popup->popup->gameObject()->activeSelf()) << level;
    }
    manager->ShowPopupNewIsland(15);
    EXPECT_TRUE(popup->popup->gameObject()->activeSelf());
    // Checked before any frame has run: the card is already at its starting height, so it is never
    // seen at its final place first.
    EXPECT_FLOAT_EQ(popup->popup->localPosition().y, TeleportPopupNewIsland::kDropFrom);
    // After 8 frames the card must have left the top, and after 48 in all it must rest exactly at
    // 0.
    Frames(8);
    EXPECT_LT(popup->popup->localPosition().y, TeleportPopupNewIsland::kDropFrom);
    Frames(40);
    EXPECT_FLOAT_EQ(popup->popup->localPosition().y, 0);
    popup->OnClickClose();
    EXPECT_FALSE(popup->popup->gameObject()->activeSelf());
}

TEST_F(IslandTravel, ArrivingOnIslandsTwoToSixLogsCheckpointsThirtyToThirtyFourOnce) {
    UseFreshDataFolder(TempDir() / "data");
    auto* logger = eng::GameObject::Create("Logger")->AddComponent<LogFirebaseManager>();
    Frames(2);
    // Taken as a baseline, so the test holds even if the logger has already recorded checkpoints
    // as it started.
    const std::vector<int32_t> before = logger->data.checkpointData;
    // The 14 calls may add just five entries. Island1 and Loading have no checkpoint, and the
    // second round repeats islands that are already logged.
    for (int round = 0; round < 2; ++round)
        for (const char* island :
             {"Island1", "Island2", "Island3", "Island4", "Island5", "Island6", "Loading"})
            logger->LogCheckPointIsland(island);
    Frames(2);
    std::vector<int32_t> expected = before;
    for (int32_t n = 30; n <= 34; ++n) expected.push_back(n);
    EXPECT_EQ(logger->data.checkpointData, expected);
    // The saved file must match the list in memory, or a restart would log the same islands again.
    EXPECT_EQ(FileLoader::LoadLogFirebaseData().checkpointData, expected);
}

TEST_F(IslandTravel, TheShippedTravelDataOpensTheIslandsAtTheLevelTablesLevelsAndAgreesWithTheBuildList) {
    const std::vector<std::string> build = GameApp::BuildList();
    ASSERT_EQ(data->gateData.size(), 6u);
    const LanguageantIndex names[] = {LanguageantIndex::starter_island, LanguageantIndex::jungle,
                                      LanguageantIndex::pirate_village, LanguageantIndex::water_park,
                                      LanguageantIndex::desert,         LanguageantIndex::frozen_village};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(data->gateData[i].levelUnlock, kTravelLevels[i]) << i;
        EXPECT_EQ(data->gateData[i].mapNameTrans, names[i]) << i;
        EXPECT_NE(data->gateData[i].sceneIcon.Get(), nullptr) << i;
    }
    // The shipped data has to pass before it is broken below, so that a fault found there comes
    // from the one change made. The last argument is the level a new player starts at.
    EXPECT_TRUE(TeleportData::Check(data->gateData, build, 1).empty());
    struct Case {
        const char* name;
        void (*breakIt)(std::vector<GateData>&);
        const char* fault;
    };
    // Each case spoils one value. For example, a level of 20 for the fourth island falls below the
    // third island's 30, and index 5 does not fit the third scene.
    const Case cases[] = {
        {"wrong index", [](std::vector<GateData>& d) { d[2].sceneIndex = 5; }, "has build index 5"},
        {"unknown scene", [](std::vector<GateData>& d) { d[4].sceneName = "Island9"; },
         "not in the scene build list"},
        {"first above start", [](std::vector<GateData>& d) { d[0].levelUnlock = 2; }, "starting level"},
        {"falling levels", [](std::vector<GateData>& d) { d[3].levelUnlock = 20; },
         "above the island before"},
        {"too few", [](std::vector<GateData>& d) { d.resize(3); }, "fewer than four"},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the loaded data is shared and the next case needs it unspoiled.
        std::vector<GateData> broken = data->gateData;
        c.breakIt(broken);
        const std::vector<std::string> faults = TeleportData::Check(broken, build, 1);
        // The assertion protects the front() call below, which needs at least one fault. Only the
        // first fault is compared, so the broken rule must be the first one reported.
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << c.name << ": " << faults.front();
    }
}

}  // namespace
