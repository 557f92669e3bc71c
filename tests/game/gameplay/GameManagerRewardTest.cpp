/*
 * Tests what the game manager does with rewards and the state around them: currency, items, skins,
 * the daily reward, ad removal, popups and rival fighters, and how it reads its level table. The
 * fixture sets a database, a map and the player's templates around the switched-off manager, and
 * each test then calls Start(). A claim changes and saves the game data at once and fills the
 * popup; closing the popup runs the callback and then sends the icons flying. The last two tests
 * need no manager and check level rows directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/data/LevelTableCheck.h"
#include "game/framework/JsonHelper.h"
#include "game/gameplay/GameDataFixture.h"
#include "game/gameplay/GameManagerFixture.h"
#include "game/items/Inventory.h"
#include "game/persistence/FileLoader.h"
#include "game/player/PlayerSkin.h"
#include "game/world/Map.h"

namespace {

// Adds to the base fixture what a started manager needs for granting: two items, two skins, a
// place to respawn and the templates. The definitions are written as asset files and loaded by
// path, as the game's own are.
class GameManagerRewards : public GameManagerTest {
public:
    void SetUp() override {
        GameManagerTest::SetUp();
        WriteAsset("Resources/Items/Katana.json",
                   R"({"type": "WeaponData", "fields": {"itemName": "Katana", "itemType": "SWORD"}})");
        WriteAsset("Resources/Items/Combat.json",
                   R"({"type": "WeaponData", "fields": {"itemName": "Combat", "itemType": "FIGHTING"}})");
        WriteAsset("Resources/Skins/default.json",
                   R"({"type": "SkinData", "fields": {"skinName": "default"}})");
        WriteAsset("Resources/Skins/ninja.json",
                   R"({"type": "SkinData", "fields": {"skinName": "ninja", "unlockType": "GEM"}})");
        eng::GameObject* dbObject = eng::GameObject::Create("Database");
        // The database object stays off until its lists and drop pool are filled, so it starts
        // with complete data.
        dbObject->SetActive(false);
        GameDatabase* db = dbObject->AddComponent<GameDatabase>();
        db->itemsData = {eng::Resources::Load<ItemData>("Items/Combat"),
                         eng::Resources::Load<ItemData>("Items/Katana")};
        db->skinsData = {eng::Resources::Load<SkinData>("Skins/default"),
                         eng::Resources::Load<SkinData>("Skins/ninja")};
        dropPool.data = db->itemsData;
        // The database keeps the address of a fixture member. That holds because TearDown() ends
        // the runtime before the fixture's members are destroyed.
        db->monsterItems = &dropPool;
        dbObject->SetActive(true);

        // The island's map and the player template.
        eng::GameObject* island = eng::GameObject::Create("Island");
        map = island->AddComponent<Map>();
        eng::GameObject* spawn = Child("Respawn", island);
        // An off-centre point, so that a player left at the origin would not pass for one placed
        // here.
        spawn->transform()->SetPosition({4, 1, -2});
        map->respawnTransfrom = spawn->transform();
        // The Player component refers to its parts by id: 2 is the input, 4 the skin and 3 the
        // child object CameraRoot.
        WriteAsset("Resources/Player.json", R"({"template": {"name": "Player", "components": [
            {"type": "Player", "id": 1, "fields": {"input": {"ref": 2}, "cameraRoot": {"ref": 3},
                                                   "skin": {"ref": 4}}},
            {"type": "PlayerInput", "id": 2}, {"type": "Inventory"}, {"type": "PlayerSkin", "id": 4}],
            "children": [{"name": "CameraRoot", "id": 3, "position": [0, 2, 0]}]}})");
        WriteAsset("Resources/Rival.json",
                   R"({"template": {"name": "Rival", "components": [{"type": "FakePlayer"}]}})");
        eng::GameObject* camObject = eng::GameObject::Create("Camera");
        cam = camObject->AddComponent<eng::FollowCamera>();
        Prepare();
    }
    // Sets fields on the current manager. Restart() makes a new manager and does not call this, so
    // a test that needs the player after a restart must call Prepare() itself before the root is
    // switched on.
    void Prepare() {
        game->playerTemplate = eng::Resources::Load<eng::GameObject>("Player");
        game->fakePlayerTemplate = eng::Resources::Load<eng::GameObject>("Rival");
        game->virtualCam = cam;
    }
    // Counts the slot objects in the popup, which stands for the number of rewards it lists.
    int Slots() const { return popup->view->rewardsContainer->childCount(); }

    PoolItemData dropPool;
    Map* map = nullptr;
    eng::FollowCamera* cam = nullptr;
};

TEST_F(GameManagerRewards, ThePlayerStartsAtTheRespawnPointWithTheCameraAndTheHudBound) {
    Start();
    ASSERT_TRUE(game->player);
    EXPECT_EQ(game->player->transform()->position(), glm::vec3(4, 1, -2));
    EXPECT_EQ(cam->Target(), game->player->cameraRoot.Get());
    EXPECT_EQ(hud->playerInput.Get(), game->player->input.Get());
    int jumps = 0;
    // Listening on the player's own input shows that a tap on the HUD button travels through the
    // binding to the player.
    game->player->input->jumpEvent.AddListener([&] { ++jumps; });
    hud->jumpBtn->Click();
    EXPECT_EQ(jumps, 1);
}

TEST_F(GameManagerRewards, RewardsAreAddedAtOnceAndFlyFromTheirSlotsAfterTheCallback) {
    Start();
    std::vector<std::string> order;
    // The callback notes how many icons are in flight at the moment it runs, so "C:0" below proves
    // that it came before the first icon.
    game->ClaimReward(
        {RewardData(RewardType::GOLD, "100", nullptr), RewardData(RewardType::GEM, "5", nullptr),
         RewardData(RewardType::EQUIPMENT, "Katana", nullptr)},
        [&] { order.push_back("C:" + std::to_string(flyParent->transform()->childCount())); });
    // A new game holds 100 gold and no gems, so the claim leaves 100 + 100 = 200 gold and 0 + 5 =
    // 5 gems. The popup is still open here: granting does not wait for it to close.
    EXPECT_EQ(game->gameData, GameData(200, 5, 0));
    // Read back through the loader, so the grant is known to be saved and not just held in memory.
    EXPECT_EQ(FileLoader::LoadGameData(), GameData(200, 5, 0));
    EXPECT_EQ(Slots(), 3);
    const auto earned = Earned();
    // Three rewards give two events, because the katana is no currency.
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(Param(earned[0], "virtual_currency_name"), "gold");
    EXPECT_EQ(Param(earned[0], "value"), "100");
    EXPECT_EQ(Param(earned[1], "virtual_currency_name"), "gem");
    EXPECT_EQ(Param(earned[1], "value"), "5");
    for (const auto& e : earned) EXPECT_EQ(Param(e, "source"), "claim_reward");

    Frames(2);
    // A copy, so the positions stay comparable whatever the popup does to its own list on closing.
    const std::vector<glm::vec2> slots = popup->slotsPos;
    ASSERT_EQ(slots.size(), 3u);
    popup->closeBtn->Click();
    // The callback ran before anything flew; then the first gold icon left
    // slot 0, the five gem icons slot 1 and the item slot 2.
    EXPECT_EQ(order, std::vector<std::string>{"C:0"});
    eng::Transform* fly = flyParent->transform();
    // One gold icon, five gem icons and one item icon make seven. The 100 gold has sent just its
    // first icon at this point.
    ASSERT_EQ(fly->childCount(), 7);
    auto from = [&](int child, const char* name, glm::vec2 where) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the copy's name may carry more after the template's.
        EXPECT_EQ(fly->GetChild(child)->gameObject()->name().rfind(name, 0), 0u) << child;
        EXPECT_EQ(glm::vec2(fly->GetChild(child)->position()), where) << child;
    };
    from(0, "GoldFly", slots[0]);
    for (int i = 1; i <= 5; ++i) from(i, "GemFly", slots[1]);
    from(6, "ItemFly", slots[2]);
    // A second tap while it closes replays nothing.
    popup->closeBtn->Click();
    EXPECT_EQ(order.size(), 1u);
    // Time for the icons to land. The labels must then show the totals, 200 and 5, and no icon may
    // be left behind.
    Frames(64 * 3);
    EXPECT_EQ(hud->goldTxt->text(), "200");
    EXPECT_EQ(hud->gemTxt->text(), "5");
    EXPECT_EQ(fly->childCount(), 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(GameManagerRewards, ThePopupListsOnlyWhatWasGranted) {
    Start();
    int closed = 0;
    // Four of the five are refused: "Ninja" and "katana" differ in case from the stored names,
    // -500 is negative and "ten" is no number. The valid katana comes last, which shows that a
    // refusal does not stop the rest of the list.
    game->ClaimReward(
        {RewardData(RewardType::SKIN, "Ninja", nullptr), RewardData(RewardType::EQUIPMENT, "katana", nullptr),
         RewardData(RewardType::GOLD, "-500", nullptr), RewardData(RewardType::COIN, "ten", nullptr),
         RewardData(RewardType::EQUIPMENT, "Katana", nullptr)},
        [&] { ++closed; });
    EXPECT_EQ(Slots(), 1);
    // Still the starting 100: a negative reward must not take gold away, and no earning is
    // reported for it.
    EXPECT_EQ(game->gameData.goldAmount, 100);
    EXPECT_TRUE(Earned().empty());
    const auto errors = log.Lines(eng::LogLevel::Error);
    for (const char* line : {"Not found skin with name:Ninja", "Not found equipment with name:katana"})
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
    Inventory* inventory = game->player->GetComponent<Inventory>();
    ASSERT_EQ(inventory->slots.size(), 1u);
    EXPECT_EQ(inventory->slots[0]->item->data->itemName, "Katana");
    popup->closeBtn->Click();
    EXPECT_EQ(closed, 1);
    // The one granted item flies to the inventory button; the refused gold does not fly.
    ASSERT_EQ(flyParent->transform()->childCount(), 1);
    EXPECT_EQ(flyParent->transform()->GetChild(0)->gameObject()->name().rfind("ItemFly", 0), 0u);
}

TEST_F(GameManagerRewards, ASkinRewardUnlocksTheSkinOnThePlayer) {
    Start();
    // The player's field has a more general type, and the announcement event belongs to
    // PlayerSkin.
    auto* skin = dynamic_cast<PlayerSkin*>(game->player->skin.Get());
    ASSERT_NE(skin, nullptr);
    int announced = 0;
    skin->onReceiveNewSkin.AddListener([&] { ++announced; });
    // Claimed without a callback, which is optional.
    game->ClaimReward({RewardData(RewardType::SKIN, "ninja", nullptr)});
    EXPECT_TRUE(FileLoader::LoadSkinUnlock("ninja"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Slots(), 1);
    // Unlocked already: saved again, not announced again.
    game->ClaimReward({RewardData(RewardType::SKIN, "ninja", nullptr)});
    EXPECT_EQ(announced, 1);
}

TEST_F(GameManagerRewards, RemoveAdsTwiceEndsTwoDaysOnAndTheBannerComesBackWhenItEnds) {
    Start();
    Frames(64);
    EXPECT_LT(eng::RectTransform::Of(container->gameObject())->offsetMax().y, 0.0f);
    game->ClaimReward({RewardData(RewardType::REMOVE_ADS, "", nullptr)});
    // Time passes between the claims to tell two rules apart. The second day is added to the end
    // of the first, giving noon plus 2 x 1440 = 2880 minutes; counted from the moment of the claim
    // it would end elsewhere.
    AdvanceRealSeconds(90);
    game->ClaimReward({RewardData(RewardType::REMOVE_ADS, "", nullptr)});
    EXPECT_EQ(game->removeAdsEndTime, kNoon.AddMinutes(2880));
    EXPECT_TRUE(game->HasRemoveAds());
    // Ad removal takes effect on the region within the claim itself, without a frame in between.
    EXPECT_EQ(eng::RectTransform::Of(container->gameObject())->offsetMax().y, 0.0f);

    // A short period: the regions give the banner its room back when it ends.
    Restart();
    // The end time came through the restart from the saved data. Noon plus 2880 minutes, less
    // 2878, is 12:02, and the clock stands at about 12:01:30.
    game->AddRemoveAdsTimeTime(-2880 + 2);  // ends at 12:02, 30 s from now
    game->ReloadBannerUI();
    EXPECT_EQ(eng::RectTransform::Of(container->gameObject())->offsetMax().y, 0.0f);
    // Moves the clock to about 12:04, past the end. The frames after it let the manager notice,
    // since nothing calls ReloadBannerUI() this time.
    AdvanceRealSeconds(150);
    Frames(80, 1.0f);
    EXPECT_FALSE(game->HasRemoveAds());
    EXPECT_LT(eng::RectTransform::Of(container->gameObject())->offsetMax().y, 0.0f);
}

TEST_F(GameManagerRewards, TheDailyRewardMarksItsDayAndTheCurrencyHelpersUseTheTemplates) {
    Start();
    DayRewardData day;
    // Day 3 carries a single reward of 7 gems. Its status is saved under its own number, so day 2
    // must stay unclaimed.
    day.day = 3;
    day.slots = {game->GemToReward(7)};
    game->ClaimDailyReward(day);
    EXPECT_TRUE(FileLoader::LoadDailyRewardClaimStatus(3));
    EXPECT_FALSE(FileLoader::LoadDailyRewardClaimStatus(2));
    EXPECT_EQ(game->gameData.gemAmount, 7);
    game->ClaimGold(30);
    game->ClaimGem(2);
    // Gold is 100 + 30 = 130; gems are the 7 from the daily reward plus 2.
    EXPECT_EQ(game->gameData, GameData(130, 9, 0));
    EXPECT_EQ(game->GoldToReward(12).text, "12");
    EXPECT_EQ(game->GoldToReward(12).type, RewardType::GOLD);
    EXPECT_EQ(GameManager::ItemToReward(GameDatabase::Instance()->GetItemDataByName("Katana")).text,
              "Katana");
    EXPECT_EQ(GameManager::SkinToReward(GameDatabase::Instance()->GetSkinByName("ninja")).type,
              RewardType::SKIN);
}

TEST_F(GameManagerRewards, HideAllPopupClosesTheFifteenPanelsAndLeavesTheOthers) {
    Start();
    std::vector<eng::GameObject*> closed, kept;
    // Takes the manager's field by reference and fills it with a new, active child, then files
    // that child under the outcome expected of it.
    auto panel = [&](eng::Ref<eng::GameObject>& field, bool closes) {
        eng::GameObject* go = Child("Panel", root);
        field = go;
        (closes ? closed : kept).push_back(go);
    };
    panel(game->shopPanel, true);
    panel(game->openChessPopup, true);
    panel(game->spinnerRewardPopup, true);
    panel(game->inventoryPanel, true);
    panel(game->skinPanel, true);
    panel(game->statPanel, true);
    panel(game->defeatPopup, true);
    panel(game->luckySpinPanel, true);
    panel(game->treasurePanel, true);
    panel(game->storePanel, true);
    panel(game->onlineRewardPopup, true);
    panel(game->dailyRewardPanel, true);
    panel(game->npcQuestPanel, false);
    panel(game->mergePanel, false);
    panel(game->revivePopup, false);
    panel(game->questPanel, false);
    panel(game->chatPopup, false);
    // BuildScene() left these three switched off. They are switched on first, or the checks that
    // two of them get closed would pass without any work done.
    popup->gameObject()->SetActive(true);
    noVideo->gameObject()->SetActive(true);
    notice->gameObject()->SetActive(true);
    game->HideAllPopup();
    for (eng::GameObject* go : closed) EXPECT_FALSE(go->activeSelf());
    for (eng::GameObject* go : kept) EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(noVideo->gameObject()->activeSelf());
    // The notification is the exception among the three: it must outlast the call.
    EXPECT_TRUE(notice->gameObject()->activeSelf());
}

TEST_F(GameManagerRewards, TheNoVideoPopupIsClosableAndAnyAnswerHidesIt) {
    Start();
    // One round answers with the confirm button and one with the close button. The second round
    // also shows that the popup can be opened again after an answer.
    for (bool yes : {true, false}) {
        game->ShowNoVideoPopup();
        EXPECT_TRUE(noVideo->isShowing);
        EXPECT_TRUE(noVideo->closeBtn->gameObject()->activeSelf());
        (yes ? noVideo->confirmBtn : noVideo->closeBtn)->Click();
        // Leaves time for the closing to finish; the object is checked for being off only after
        // these frames.
        Frames(30);
        EXPECT_FALSE(noVideo->gameObject()->activeSelf()) << yes;
    }
}

TEST_F(GameManagerRewards, ClearingRivalFightersPausesThemAndASetupAfterListsOnlyTheNew) {
    Start();
    game->SetupFakePlayer(map, false, 0);
    game->SetupFakePlayer(map, false, 1);
    ASSERT_EQ(game->fakePlayers.size(), 2u);
    // The reference is kept so that the fighter can still be examined after clearing: clearing
    // pauses it and does not destroy it at once.
    eng::Ref<FakePlayer> first = game->fakePlayers[0];
    EXPECT_EQ(first->transform()->parent(), map->transform());
    EXPECT_EQ(first->map.Get(), map);
    game->ClearAllFakePlayer();
    EXPECT_TRUE(first->forcePause);
    game->SetupFakePlayer(map, true, 0);
    // One entry and not three: the two cleared fighters must not come back into the list with the
    // new one.
    ASSERT_EQ(game->fakePlayers.size(), 1u);
    EXPECT_NE(game->fakePlayers[0]->InstanceId(), first->InstanceId());
    EXPECT_FALSE(game->fakePlayers[0]->forcePause);
}

// A level table the game cannot use is reported with its file, and the
// manager starts with the rows that read (none for text that is not JSON).
TEST_F(GameManagerRewards, HostileLevelTablesAreReportedWithTheirFile) {
    const std::string file = "Level table Resources/LevelInfo.json: ";
    // The brackets nest 100000 deep, so a reader that recurses without a limit could exhaust the
    // stack. The first element is itself a list and not a row, hence the wrong type at element 0.
    const std::string deep = R"({"Items": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string row = R"({"Items": [{"level": 1, "exp": %, "mastery": 5}]})";
    // Puts the given text in place of the % sign, in a copy, so the pattern can be used again. The
    // text is raw JSON: a string value must bring its own quotes.
    auto withExp = [&](const std::string& exp) {
        std::string text = row;
        return text.replace(text.find('%'), 1, exp);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string line;  // the start of an error line
        size_t rows;
    };
    // A bad exp value costs just that field, so its row still counts and rows is 1; broken text or
    // a bad list gives 0. 2147483648 is one more than a signed 32-bit integer can hold. The byte
    // 0xff cannot occur in UTF-8. The NulBytes text passes its length, 14, because a plain literal
    // would be cut at the zero byte. The huge string is 100 x 1048576 characters long.
    const Case cases[] = {
        {"NestedDeep", deep, file + "field \"Items\": element 0 has a value of the wrong type", 0},
        {"Truncated", R"({"Items": [{"level": 1, "exp": 1)", file + "[json.exception.parse_error", 0},
        {"InvalidUtf8", "{\"Items\": [{\"level\xff\": 1}]}", file + "[json.exception.parse_error", 0},
        {"NulBytes", std::string("{\"Items\": [\0]}", 14), file + "[json.exception.parse_error", 0},
        {"ItemsNotAList", R"({"Items": 5})", file + "field \"Items\" has a value of the wrong type", 0},
        {"HugeNumber", withExp("1e300"), file + "field \"exp\" has 1e+300", 1},
        {"NaNText", withExp(R"("NaN")"), file + "field \"exp\" has a value of the wrong type", 1},
        {"IntegerPastItsRange", withExp("2147483648"), file + "field \"exp\" has 2147483648", 1},
        {"HugeString", withExp('"' + std::string(100u << 20, 'x') + '"'),
         file + "field \"exp\" has a value of the wrong type", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("Resources/LevelInfo.json", c.text);
        // Emptied before the restart, so the errors found below come from this case's table.
        log.Clear();
        Restart();
        const std::vector<std::string> errors = log.Lines(eng::LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // Only the start of the line is compared, because the parser adds its own details
            // after it.
            return e.rfind(c.line, 0) == 0;
        })) << c.line;
        EXPECT_EQ(game->levelInfors.size(), c.rows);
    }
}

// The shipped level table: every level up to the caps, rising requirements,
// and the pace it was fitted to (about 30 experience a minute at level 1,
// a hundred times that at level 100): ten minutes for island 1, two hours
// for the last island.
TEST(ShippedLevelTable, HasNoFaultAndKeepsItsPace) {
    std::ifstream file(GameApp::AssetsDir() + "/Resources/LevelInfo.json");
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<LevelInfor> rows = JsonHelper::FromJson<LevelInfor>(text.str());
    EXPECT_EQ(LevelTableCheck::Check(rows, "LevelInfo"), std::vector<std::string>{});
    // A hard stop: the loop below indexes up to rows[98] and must not run on a short table.
    ASSERT_EQ(rows.size(), 100u);
    // The first level of each of the six islands, closed by 100 as the end of the last. A span
    // runs from one entry up to but not including the next, so island 1 covers levels 1 to 14.
    const int islands[] = {1, 15, 30, 45, 60, 75, 100};
    std::vector<double> minutes;
    for (int i = 0; i < 6; ++i) {
        // The assumed rate grows evenly in ratio: 30 x 100^0 = 30 a minute at level 1, and 30 x
        // 100^1 = 3000 at level 100. Dividing a level's exp by its rate gives its minutes, and the
        // sum is the island's time.
        double spent = 0;
        for (int level = islands[i]; level < islands[i + 1]; ++level)
            spent += rows[level - 1].exp / (30.0 * std::pow(100.0, (level - 1) / 99.0));
        minutes.push_back(spent);
    }
    // Accepts 8.5 to 11.5 minutes for the first island and, below, 105 to 135 for the last.
    EXPECT_NEAR(minutes.front(), 10, 1.5);
    EXPECT_NEAR(minutes.back(), 120, 15);
    for (size_t i = 1; i < minutes.size(); ++i) EXPECT_GT(minutes[i], minutes[i - 1]);
}

TEST(LevelTableChecks, FaultsNameTheRow) {
    // Puts the given rows first and fills up to 100 with rising values, so a fault can come only
    // from the given rows or from where they meet the filler. After two rows the filler starts at
    // level 3 with exp 1003.
    auto table = [](std::vector<std::array<int, 3>> raw) {
        std::vector<LevelInfor> rows;
        for (auto [level, exp, mastery] : raw) rows.push_back({level, exp, mastery});
        while (static_cast<int>(rows.size()) < 100) {
            const int n = static_cast<int>(rows.size()) + 1;
            rows.push_back({n, 1000 + n, 1000 + n});
        }
        return rows;
    };
    struct Case {
        std::vector<std::array<int, 3>> rows;
        std::string fault;
    };
    // The second case repeats exp 10, so an equal value is a fault too: requirements must rise
    // strictly. The fourth has a valid mastery, but its message names both numbers.
    const Case cases[] = {
        {{{1, 10, 5}, {3, 20, 6}},
         "T Items[1]: level 3 where level 2 belongs; the table must list every level from 1 in order"},
        {{{1, 10, 5}, {2, 10, 6}}, "T Items[1] (level 2): exp 10 does not rise above 10 of level 1"},
        {{{1, 10, 5}, {2, 11, 4}}, "T Items[1] (level 2): mastery 4 does not rise above 5 of level 1"},
        {{{1, 0, 5}}, "T Items[0] (level 1): exp 0 and mastery 5 must be positive"},
    };
    for (const Case& c : cases) {
        const auto faults = LevelTableCheck::Check(table(c.rows), "T");
        // Looks for the line among the faults and does not demand that it be the only one, since
        // one wrong row may break several rules.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end()) << c.fault;
    }
    // The filler alone must give no fault; otherwise the cases above would prove nothing.
    EXPECT_EQ(LevelTableCheck::Check(table({}), "T"), std::vector<std::string>{});
    std::vector<LevelInfor> shortTable = table({});
    // The 40 remaining rows are correct in themselves, so the missing length must be the single
    // fault reported.
    shortTable.resize(40);
    EXPECT_EQ(
        LevelTableCheck::Check(shortTable, "T"),
        std::vector<std::string>{"T: 40 rows, but the level caps need a row for every level up to 100"});
}

}  // namespace
