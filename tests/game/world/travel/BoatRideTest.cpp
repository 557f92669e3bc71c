// Boat rides on the real game, headless, on a stepped clock: the boarding
// steps on their timeline, the island activating only behind the black
// screen, the start island saved only after the load, the player riding the
// deck and then standing on the new island's mesh with its agent on, one of
// each manager left, and the map usable again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetServices.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/entities/NavmeshMovement.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/gameplay/GameManager.h"
#include "game/online/LogFirebaseManager.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/hud/UIIngame.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/ui/popups/UIRewardPopup.h"
#include "game/world/travel/TeleportGate.h"
#include "game/world/travel/TeleportManager.h"
#include "support/BootedGameFixture.h"

namespace {

// Boots the game onto an island at a chosen level, starts a ride with OnStartTeleport and steps
// frames until the manager stops riding. PlayOnto must come first, because it fills the manager
// and player that the other helpers use. StandByTheBoat shortens the walk where the walk is not
// the subject. The tests follow a ride by its visible signs, such as the camera, the tween and the
// loaded scenes, and afterwards count what is left.
class BoatRide : public BootedGameTest {
public:
    void PlayOnto(const std::string& island, int32_t level) {
        // The level is written to the save before the boot, so the game starts up with it.
        FileSaver::SaveLevelData(StatCategory::BASE, level);
        BootOnto(island);
        manager = TeleportManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        player = Player::localPlayer.Get();
        ASSERT_NE(player, nullptr);
    }
    // Looks the gate up afresh on each call, because a ride replaces the island and its gate with
    // it. Gives null when no object carries the tag.
    TeleportGate* Gate() const {
        eng::GameObject* go = eng::GameObject::FindWithTag("TeleportGate");
        return go != nullptr ? go->GetComponent<TeleportGate>() : nullptr;
    }
    // Puts the player a step from the boarding spot, so the walk there is short.
    void StandByTheBoat() {
        TeleportGate* gate = Gate();
        ASSERT_NE(gate, nullptr);
        const glm::vec3 spot = gate->comeBoardPoint->position();
        // Points from the boarding spot towards the gate, so the player is put 1.5 units from the
        // spot on the gate's side.
        const glm::vec3 back = glm::normalize(gate->transform()->position() - spot);
        player->autoMovement->Warp(spot + back * 1.5f);
        Frames(2);
    }
    // Steps until `done` holds; false when it never did within `seconds`.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        // Counts 64 frames to the second, so a limit of 20 allows 1280 frames. The condition is
        // tested before each step: if it already holds, no frame runs. It is asked again on
        // return, so it must be harmless to repeat.
        for (int i = 0; i < static_cast<int>(seconds * 64) && !done(); ++i) Frame();
        return done();
    }
    // Means no more than that no ride is in progress, so it tells of an arrival only once
    // OnStartTeleport has been called.
    bool Arrived() const { return !manager->riding(); }

    TeleportManager* manager = nullptr;
    Player* player = nullptr;
};

// Slow and fast loads of the next island.
class BoatRideLoad : public BoatRide, public ::testing::WithParamInterface<int> {};

TEST_P(BoatRideLoad, BoardingStepsKeepTheirTimelineAndTheIslandWaitsForTheBlackScreen) {
    eng::SceneManager::SetLoadFrames(GetParam());
    PlayOnto("Island1", 16);
    StandByTheBoat();
    TeleportGate* gate = Gate();
    EXPECT_TRUE(gate->shipInfo[1]->gameObject()->activeSelf()) << "level 16 sails the sloop";
    manager->OnStartTeleport(2, "Island2");

    // A value of -1 means not seen yet. Each of these keeps the time of the first frame on which
    // its sign was found, and later frames leave it alone.
    double b1 = -1, b2 = -1, b3 = -1, b4 = -1, activated = -1;
    float leastDistanceAtSea = 1e9f;
    // Gives up after 1920 frames, or 30 seconds; the assertions on b1 and b4 below then fail
    // instead of the test hanging.
    for (int i = 0; i < 64 * 30 && b4 < 0; ++i) {
        Frame();
        const double now = eng::Time::time();
        if (b1 < 0 && gate->teleportCamera->gameObject()->activeSelf()) b1 = now;
        if (b2 < 0 && gate->boardEffect->isPlaying()) b2 = now;
        if (b3 < 0 && manager->moveBoardTween.IsActive()) b3 = now;
        // Also runs on the frame that ends the voyage, because b4 is set further down.
        if (b3 >= 0 && b4 < 0) {
            // Riding the deck, not pulled back to the pier.
            EXPECT_LT(glm::distance(player->transform()->position(), gate->onBoardPoint->position()), 0.01f);
            // The agent has to stay off while the boat carries the player, as it would tie him to
            // the navigation mesh.
            EXPECT_FALSE(player->autoMovement->agent->IsEnabled());
        }
        if (manager->voyageDone()) b4 = now;
        if (activated < 0 && eng::SceneManager::GetSceneByName("Island2").isLoaded()) activated = now;
    }
    ASSERT_GE(b1, 0);
    ASSERT_GE(b4, 0);
    const double frame = EngineTest::kFrame;
    // The steps come 0.75, 1.75 and 5.75 seconds after the camera, so the waits are 0.75, 1 and 4
    // seconds. Each wait can end up to a frame late and the lateness adds up, hence one, two and
    // three frames of tolerance, with a little more for rounding.
    EXPECT_NEAR(b2 - b1, 0.75, frame * 1.01);
    EXPECT_NEAR(b3 - b1, 1.75, frame * 2.01);
    EXPECT_NEAR(b4 - b1, 5.75, frame * 3.01);
    // The loop stops once the voyage is done, so an island that activates later leaves the value
    // at -1. Activating on that same frame is allowed.
    EXPECT_TRUE(activated < 0 || activated >= b4) << "the island activated before the screen was black";
    leastDistanceAtSea = glm::distance(player->transform()->position(), gate->comeBoardPoint->position());
    EXPECT_GT(leastDistanceAtSea, 10.0f) << "the boat has sailed with the player aboard";
    EXPECT_EQ(FileLoader::LoadSceneData().targetScene, "Island1") << "saved before the island loaded";

    // The slow load takes 600 frames, a little under 9.4 seconds, so 20 seconds leave room for
    // either speed.
    ASSERT_TRUE(PlayUntil([&] { return Arrived(); }, 20));
    EXPECT_EQ(FileLoader::LoadSceneData().targetScene, "Island2");
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Island1").IsValid());
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Island2");
    EXPECT_EQ(eng::FindObjectsOfType<Player>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<TeleportManager>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<UIIngame>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<Map>(true).size(), 1u);
    // Without this check an empty list would pass the loop below without testing a single rival.
    EXPECT_FALSE(GameManager::Instance->fakePlayers.empty());
    for (const auto& rival : GameManager::Instance->fakePlayers)
        EXPECT_EQ(rival->gameObject()->scene().name(), "Island2");
    const Map* island = manager->map.Get();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->index, 2);
    EXPECT_LT(glm::distance(player->transform()->position(), island->respawnTransfrom->position()), 1.0f);
    EXPECT_TRUE(player->autoMovement->agent->IsEnabled());
    EXPECT_FALSE(manager->teleportUIManager->uiBlock->gameObject()->activeSelf()) << "the map stays usable";
    EXPECT_TRUE(GameManager::Instance->ingamePanel->gameObject()->activeSelf());

    const double arrival = eng::Time::time();
    // The limit of 4 seconds is longer than the 2 that are allowed, so controls that return late
    // are reported with the time they took.
    ASSERT_TRUE(PlayUntil([&] { return player->playerMovement()->IsEnabled(); }, 4));
    EXPECT_LE(eng::Time::time() - arrival, 2.0 + frame * 3);
    const auto& sent = LogFirebaseManager::Instance->data.checkpointData;
    // Checkpoint 30 belongs to Island2 and must be logged once, however long the load took.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 30), 1);
}

INSTANTIATE_TEST_SUITE_P(Loads, BoatRideLoad, ::testing::Values(1, 600),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the two runs readable names: a load of 1 frame is Fast, the
                             // other value Slow.
                             return info.param == 1 ? std::string("Fast") : std::string("Slow");
                         });

TEST_F(BoatRide, BoardingEndsAClosingPopupAndItsRewardFlightsRatherThanFreezingThem) {
    PlayOnto("Island1", 16);
    StandByTheBoat();
    int claimed = 0;
    GameManager::Instance->ClaimReward({GameManager::Instance->GoldToReward(40)}, [&] { ++claimed; });
    Frames(40);
    UIRewardPopup* popup = GameManager::Instance->rewardPopup.Get();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    // No frame runs between closing the popup and starting the ride, so boarding meets the popup
    // while it is still closing.
    popup->Close();
    manager->OnStartTeleport(2, "Island2");
    TeleportGate* gate = Gate();
    ASSERT_TRUE(PlayUntil([&] { return gate->teleportCamera->gameObject()->activeSelf(); }, 2));
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup ends closed";
    // Exactly one call: cutting the popup short must neither lose the claim nor pay it twice.
    EXPECT_EQ(claimed, 1);
    // The completed flights start the count, which runs on to the new amount instead of stopping.
    const std::string gold = std::to_string(GameManager::Instance->gameData.goldAmount);
    const eng::Label* label = GameManager::Instance->ingamePanel->goldTxt.Get();
    EXPECT_TRUE(PlayUntil([&] { return label->text().find(gold) != std::string::npos; }, 2))
        << label->text() << " against " << gold;
}

TEST_F(BoatRide, AWalkThatNeverReachesTheBoatPutsThePlayerAboardAfterFifteenSeconds) {
    PlayOnto("Island1", 1);
    // Taken before the ride starts, so the measured time covers the whole wait for the walk. The
    // player is not moved near the boat here.
    const double start = eng::Time::time();
    manager->OnStartTeleport(2, "Island2");
    Frames(3);
    // The walk to the boat has begun; an agent switched off never brings it there.
    player->autoMovement->agent->SetEnabled(false);
    TeleportGate* gate = Gate();
    // The 17 seconds leave room past the 15-second limit, so that a late boarding is caught by the
    // time check below and not by this wait.
    ASSERT_TRUE(PlayUntil([&] { return gate->teleportCamera->gameObject()->activeSelf(); }, 17));
    EXPECT_NEAR(eng::Time::time() - start, TeleportManager::kBoardingWalkSeconds, 0.1);
    // Once aboard, the ride must run to its normal end, although the player never reached the boat
    // on foot.
    ASSERT_TRUE(PlayUntil([&] { return Arrived(); }, 12));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Island2");
    EXPECT_TRUE(GameManager::Instance->ingamePanel->gameObject()->activeSelf());
}

TEST_F(BoatRide, RidesRoundAllSixIslandsAndHomeLeaveOneOfEverything) {
    PlayOnto("Island1", 80);
    // Level 80 is above the last unlock level, 75, so every stop is open. Ending on 1 brings the
    // player back to an island that was unloaded earlier in the trip.
    for (const int to : {2, 3, 4, 5, 6, 1}) {
        const std::string name = "Island" + std::to_string(to);
        SCOPED_TRACE(name);
        // Repeated for each leg, since the player arrives at the new island's respawn point and
        // not at its boat.
        StandByTheBoat();
        EXPECT_TRUE(Gate()->shipInfo[2]->gameObject()->activeSelf()) << "level 80 sails the ship";
        manager->OnStartTeleport(to, name);
        ASSERT_TRUE(PlayUntil([&] { return Arrived(); }, 30));
        // Two more frames pass before the objects are counted, so that the change of scene has
        // settled.
        Frames(2);
        EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), name);
        EXPECT_EQ(eng::SceneManager::sceneCount(), 1) << "only the island (the kept objects are not counted)";
        EXPECT_EQ(eng::FindObjectsOfType<Player>(true).size(), 1u);
        EXPECT_EQ(eng::FindObjectsOfType<Map>(true).size(), 1u);
        EXPECT_EQ(eng::FindObjectsOfType<TeleportGate>(true).size(), 1u);
    }
    const auto& sent = LogFirebaseManager::Instance->data.checkpointData;
    // Islands 2 to 6 log 30 to 34, the island number plus 28, each once over the whole trip.
    for (int32_t n = 30; n <= 34; ++n) EXPECT_EQ(std::count(sent.begin(), sent.end(), n), 1) << n;
}

}  // namespace
