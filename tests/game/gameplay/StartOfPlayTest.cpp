// The game's own first scene, headless: it loads without an error, the
// loading screen hands over to the saved island, and what lives on is one
// game manager, one HUD and one player with the gameplay root, the island and
// its rival fighters, and no loading scene. The game manager's references
// are wired in the scene (its reward, no-video and no-internet popups show
// what they are asked to), and a saved weapon kind that is not worn starts
// play with the fighting style.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetServices.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/data/InventorySlotSaveForm.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LoadingPanel.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/persistence/SaveKeys.h"
#include "game/play/PlayerView.h"
#include "game/player/Player.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/hud/QuestUI.h"
#include "game/ui/hud/UIIngame.h"
#include "support/BootedGameFixture.h"

namespace {

class StartOfPlay : public BootedGameTest {
public:
    void PlayOnto(const std::string& island) { BootOnto(island); }
};

template <class T>
struct StartOfPlayIsRef : std::false_type {};
template <class T>
struct StartOfPlayIsRef<eng::Ref<T>> : std::true_type {};
template <class T>
struct StartOfPlayIsRefList : std::false_type {};
template <class T>
struct StartOfPlayIsRefList<std::vector<eng::Ref<T>>> : std::true_type {};

// The names of the reference fields a component leaves empty (a list when it
// is empty or holds an empty one).
struct StartOfPlayUnsetReferences {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (StartOfPlayIsRef<T>::value) {
            if (!field) names.emplace_back(name);
        } else if constexpr (StartOfPlayIsRefList<T>::value) {
            bool whole = !field.empty();
            for (const auto& ref : field) whole = whole && static_cast<bool>(ref);
            if (!whole) names.emplace_back(name);
        }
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

// Every reference of the game manager that the game calls today is set in
// the shipped scene; only the panels still to come (wired by the issues that
// build them) and the player, made at the start of play, may be empty.
TEST_F(StartOfPlay, TheShippedSceneWiresEveryReferenceOfTheGameManagerButThePanelsToCome) {
    GameApp::Boot(*rt);
    const std::vector<GameManager*> managers = eng::FindObjectsOfType<GameManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    GameManager* game = managers[0];
    const std::vector<std::string> toCome = {
        "player",         "shopPanel",    "npcQuestPanel", "luckySpinPanel", "spinnerRewardPopup",
        "inventoryPanel", "mergePanel",   "skinPanel",     "treasurePanel",  "statPanel",
        "questPanel",     "settingPopup", "chatPopup"};
    StartOfPlayUnsetReferences unset;
    game->Visit(unset);
    for (const std::string& name : unset.names)
        EXPECT_NE(std::find(toCome.begin(), toCome.end(), name), toCome.end()) << name << " is not set";
    // The currency rewards take their icons from these.
    EXPECT_EQ(game->goldData.type, RewardType::GOLD);
    EXPECT_EQ(game->gemData.type, RewardType::GEM);
    EXPECT_TRUE(game->goldData.icon) << "goldData has no icon";
    EXPECT_TRUE(game->gemData.icon) << "gemData has no icon";
}

// What the wiring gives a player: a claim shows what it granted and the
// counters fly on the claim button; the no-video popup says so; with the
// connection required, a lost connection shows the no-internet popup, which
// cannot be closed.
TEST_F(StartOfPlay, TheRewardNoVideoAndNoInternetPopupsShowInTheShippedScene) {
    PlayOnto("Island1");
    GameManager* game = GameManager::Instance.Get();
    ASSERT_NE(game, nullptr);
    PlayerView view;
    // Without a network the loading screen left the closable no-internet popup up.
    game->HideInternetPopup();
    Frames(30);
    ASSERT_FALSE(view.Visible("NoInternetPopup"));
    const int32_t gold = game->gameData.goldAmount;
    game->ClaimGold(50);
    Frames(30);
    EXPECT_EQ(game->gameData.goldAmount, gold + 50);
    EXPECT_TRUE(view.Visible("RewardPopup/Frame/Claim"));
    EXPECT_EQ(view.Text("RewardPopup/Frame/View/Slots/RewardSlot(Clone)/Amount"), "50");
    EXPECT_EQ(view.Picture("RewardPopup/Frame/View/Slots/RewardSlot(Clone)/Icon"), "UI/Gold");
    game->rewardPopup->closeBtn->Click();
    Frames(30);
    EXPECT_FALSE(view.Visible("RewardPopup"));

    game->ShowNoVideoPopup();
    Frames(30);
    EXPECT_EQ(view.Text("NoVideoPopup/Frame/Message"), "No video is available right now.");
    EXPECT_TRUE(view.Visible("NoVideoPopup/Frame/Close"));
    game->noVideoPopup->confirmBtn->Click();
    Frames(30);
    EXPECT_FALSE(view.Visible("NoVideoPopup"));

    Orvik::GameSettings::Instance()->require_internet = true;
    // The check runs every 5 s and holds the popup back for its first moments.
    Frames(64 * 11);
    EXPECT_EQ(view.Text("NoInternetPopup/Frame/Message"), "No internet connection.");
    EXPECT_FALSE(view.Visible("NoInternetPopup/Frame/Close"));
    for (const std::string& line : log.Lines(eng::LogLevel::Error)) ADD_FAILURE() << line;
}

// A saved weapon kind that is not worn, its item unknown to this build or the
// saved list damaged, starts play with the fighting style in use, its attack
// button shown, and saved as such.
TEST_F(StartOfPlay, ASavedWeaponKindThatIsNotWornStartsWithTheFightingStyleAndSavesIt) {
    struct Case {
        const char* what;
        ItemType saved;
        bool listDamaged;
    };
    for (const Case c :
         {Case{"an unknown fruit", ItemType::FRUIT, false}, Case{"a damaged list", ItemType::SWORD, true}}) {
        SCOPED_TRACE(c.what);
        if (!rt) {
            rt = std::make_unique<eng::Runtime>();
            rt->SetAssetsDir(assets.string());
        }
        UseFreshDataFolder(TempDir() / ("data-" + std::to_string(c.listDamaged)));
        if (c.listDamaged)
            SaveKeys::Store().Save(GameConstant::INVENTORY_DATA_KEY, std::string("not a list"));
        else
            SaveKeys::Store().Save(GameConstant::INVENTORY_DATA_KEY,
                                   std::vector<InventorySlotSaveForm>{{"Combat", 1, 0, true, 1},
                                                                      {"Glowberry Fruit", 1, 0, true, 1}});
        FileSaver::SaveWeaponUsing(c.saved);
        PlayOnto("Island1");
        Frames(22);
        Player* player = GameManager::Instance ? GameManager::Instance->player.Get() : nullptr;
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->equipment->weaponTypeInUse, ItemType::FIGHTING);
        ASSERT_NE(player->equipment->weaponInUse(), nullptr);
        PlayerView view;
        EXPECT_TRUE(view.Visible("Hud/Skills/Skill0"));
        EXPECT_EQ(view.Picture("Hud/Skills/Skill0/Icon"), "Icons/Skills/FistAttack");
        EXPECT_TRUE(view.Visible("Hud/Weapons/Fighting/Focus"));
        EXPECT_EQ(FileLoader::LoadWeaponInUsing(), ItemType::FIGHTING);
        rt.reset();
        WorldTimeAPI::Instance = nullptr;
        GameManager::Instance = nullptr;
        Player::localPlayer = nullptr;
    }
}

}  // namespace
