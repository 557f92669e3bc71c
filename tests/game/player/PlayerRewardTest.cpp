// The rewards of a monster kill: gold in its range times the gold boost with
// its notice and a throttled save, experience times the experience boost to
// the weapon and the player, a weighted drop into the inventory with its
// notice, and the analytics event; and the revive popup two seconds of real
// time after death.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/PoolItemData.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManagerFixture.h"
#include "game/items/Weapon.h"
#include "game/items/WeaponExperience.h"
#include "game/persistence/FileLoader.h"
#include "game/player/Player.h"
#include "game/ui/hud/IngameNotification.h"

namespace {

// Checks what Player::OnKilledEnemy pays out and what OnDeath opens, on a hero assembled by hand
// with a level, health, inventory, experience and one worn fighting weapon. Victim makes a monster
// with chosen reward ranges; a test passes it to the player and compares gold, experience,
// notices, inventory and the saved file before and after. The database and the hero are filled
// while inactive and switched on once their links are set. Statics such as Player::localPlayer are
// cleared on both sides of a test, so that none sees another's objects.
class PlayerRewardTest : public GameManagerTest {
public:
    void SetUp() override {
        GameManagerTest::SetUp();
        Player::localPlayer = nullptr;
        IngameNotification::Instance = nullptr;
        notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
        WriteAsset(
            "Resources/Items/Goggles.json",
            R"({"type": "ItemData", "fields": {"itemName": "Goggles", "itemType": "HAT", "rarity": "RARE"}})");
        WriteAsset("Resources/Items/Combat.json",
                   R"({"type": "WeaponData", "fields": {"itemName": "Combat", "itemType": "FIGHTING"}})");
        goggles = eng::Resources::Load<ItemData>("Items/Goggles");
        eng::GameObject* dbGo = eng::GameObject::Create("Database");
        // Kept inactive until the lists are filled, so that whatever runs on activation finds the
        // items and the drop pool in place.
        dbGo->SetActive(false);
        auto* db = dbGo->AddComponent<GameDatabase>();
        db->itemsData.emplace_back(goggles);
        db->itemsData.emplace_back(eng::Resources::Load<ItemData>("Items/Combat"));
        // The pool holds this one item, so the outcome of a weighted drop is known: it can only be
        // the goggles.
        drops.data.emplace_back(goggles);
        db->monsterItems = &drops;
        dbGo->SetActive(true);

        eng::GameObject* go = eng::GameObject::Create("Hero");
        // Same order for the hero: the components refer to one another, and activation must not
        // meet a half-linked player.
        go->SetActive(false);
        player = go->AddComponent<Player>();
        auto* level = go->AddComponent<Level>();
        auto* health = go->AddComponent<Health>();
        health->entity = player;
        health->level = level;
        player->level = level;
        player->health = health;
        player->inventory = go->AddComponent<Inventory>();
        player->experience = go->AddComponent<PlayerExperience>();
        player->experience->level = level;
        auto* gear = go->AddComponent<Equipment>();
        gear->entity = player;
        player->equipment = gear;
        eng::GameObject* styleGo = eng::GameObject::Create("Style");
        styleGo->transform()->SetParent(go->transform(), false);
        weapon = styleGo->AddComponent<Weapon>();
        mastery = styleGo->AddComponent<WeaponExperience>();
        mastery->level = styleGo->AddComponent<Level>();
        weapon->experience = mastery;
        // The weapon is worn before activation because a kill also pays experience to it, through
        // the mastery linked above.
        gear->Wear(ItemType::FIGHTING, weapon);
        go->SetActive(true);
        Start();
        Frame();
    }
    // The statics are cleared before the base tears down, so they do not point at the player and
    // the notices while those go away.
    void TearDown() override {
        Player::localPlayer = nullptr;
        IngameNotification::Instance = nullptr;
        GameManagerTest::TearDown();
    }
    // Both arrays are {minimum, maximum}. Where the two differ the maximum is not reached: {5, 6}
    // pays 5, and an amount from 2 to 3 drops 2. Equal ends pay exactly that number.
    Monster* Victim(int gold[2], int exp[2], bool withDrop) {
        auto stat = std::make_unique<MonsterStat>();
        stat->minRewardGold = gold[0];
        stat->maxRewardGold = gold[1];
        stat->minRewardExperience = exp[0];
        stat->maxRewardExperience = exp[1];
        if (withDrop) stat->dropChances = {{ItemRarity::RARE, ItemTab::ACCESSORY, 2, 3, 1}};
        auto* m = eng::GameObject::Create("Goblin")->AddComponent<Monster>();
        m->monsterStat = stat.get();
        // The monster holds a plain pointer to its stat, so the fixture's list takes ownership and
        // keeps it alive for the rest of the test.
        stats.push_back(std::move(stat));
        return m;
    }

    IngameNotification* notices = nullptr;
    ItemData* goggles = nullptr;
    PoolItemData drops;
    Player* player = nullptr;
    Weapon* weapon = nullptr;
    WeaponExperience* mastery = nullptr;
    std::vector<std::unique_ptr<MonsterStat>> stats;
};

TEST_F(PlayerRewardTest, AKillPaysGoldAndExperienceDropsAnItemAndLogsTheEarning) {
    // Gold is measured as a difference, so the test does not depend on what a new game starts
    // with.
    const int32_t before = game->gameData.goldAmount;
    int gold[2] = {10, 20}, exp[2] = {5, 6};
    int killEvents = 0;
    player->onKillEnemy.AddListener([&] { ++killEvents; });
    player->OnKilledEnemy(Victim(gold, exp, true));
    const int32_t earned = game->gameData.goldAmount - before;
    EXPECT_GE(earned, 10);
    EXPECT_LT(earned, 20);
    EXPECT_EQ(player->experience->current(), 5) << "a maximum one above the minimum gives the minimum";
    EXPECT_EQ(mastery->current(), 5);
    const std::vector<std::string> shown = notices->ShownTexts();
    // The order is fixed: gold first, then experience, then the drop.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("<color=yellow>" + std::to_string(earned) + "</color>"), std::string::npos);
    EXPECT_NE(shown[1].find("<color=yellow>5 "), std::string::npos);
    EXPECT_NE(shown[2].find("(2x)"), std::string::npos) << shown[2];
    const auto slots = player->inventory->slots;
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.back()->item->data.Get(), goggles);
    EXPECT_EQ(slots.back()->amount, 2);
    EXPECT_EQ(killEvents, 1);
    ASSERT_EQ(Earned().size(), 1u);
    // The event must carry the gold actually paid, which is random here, so it is compared with
    // the measured amount and not with a constant.
    EXPECT_EQ(Param(Earned()[0], "value"), std::to_string(earned));
    EXPECT_EQ(Param(Earned()[0], "source"), "kill_monster");
    // Reads the save back from storage. Comparing the value in memory alone would not show that it
    // was written.
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, game->gameData.goldAmount)
        << "the first kill's gold is saved";
}

// The boosts multiply what a kill pays, each its own: a gold factor of 3 and
// an experience factor of 2, so a factor lost or taken for the other shows.
TEST_F(PlayerRewardTest, TheGoldAndExperienceBoostsMultiplyTheirOwnRewardOnly) {
    Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // The fraction is dropped before multiplying: 7 gold pays 7 * 3 = 21, where 7 * 3.5 would give
    // 24.5. The experience factor turns 5 into 10.
    settings->multiplier_bonus_gold = 3.5f;
    settings->multiplier_bonus_exp = 2;
    struct Case {
        const char* what;
        bool goldBoost, expBoost;
        int32_t gold, exp;
    };
    const Case cases[] = {{"both boosts", true, true, 21, 10},
                          {"the gold boost", true, false, 21, 5},
                          {"the experience boost", false, true, 7, 10},
                          {"none", false, false, 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A boost that ended is one whose end is not later than now.
        game->x2GoldEndTime = game->x2ExpEndTime = eng::DateTime();
        // The cases share one game, and the first switches both boosts on, so a case adds its own
        // only after both end times have been reset.
        if (c.goldBoost) game->AddX2GoldTime(20);
        if (c.expBoost) game->AddX2ExpTime(20);
        const int32_t gold = game->gameData.goldAmount;
        const int64_t exp = player->experience->current();
        const int64_t weaponExp = mastery->current();
        // Equal ends take the chance out of the reward, so the expected amounts can be exact.
        int range[2] = {7, 7}, points[2] = {5, 5};
        player->OnKilledEnemy(Victim(range, points, false));
        EXPECT_EQ(game->gameData.goldAmount - gold, c.gold);
        EXPECT_EQ(player->experience->current() - exp, c.exp);
        EXPECT_EQ(mastery->current() - weaponExp, c.exp);
        const std::vector<std::string> shown = notices->ShownTexts();
        ASSERT_GE(shown.size(), 2u);
        // Read from the end of the list: with no drop table a kill adds two notices, gold and then
        // experience, so gold is the last but one.
        EXPECT_NE(shown[shown.size() - 2].find("<color=yellow>" + std::to_string(c.gold) + "</color>"),
                  std::string::npos);
        EXPECT_NE(shown.back().find("<color=yellow>" + std::to_string(c.exp) + " "), std::string::npos);
        // The notices leave before the next kill, which may say the same.
        Frames(64 * 4);
    }
}

TEST_F(PlayerRewardTest, ASecondKillWithinThirtySecondsKeepsItsGoldInMemoryUntilTheNextSave) {
    int gold[2] = {7, 7}, exp[2] = {0, 0};
    player->OnKilledEnemy(Victim(gold, exp, false));
    // The first kill saves at once and opens the thirty seconds in which later kills are kept in
    // memory.
    const int32_t savedAfterFirst = FileLoader::LoadGameData().goldAmount;
    EXPECT_EQ(savedAfterFirst, game->gameData.goldAmount);
    EXPECT_EQ(notices->ShownTexts().size(), 2u) << "no drop table, no third notice";
    // Ten seconds at 64 frames a second, well inside the thirty.
    Frames(64 * 10);
    player->OnKilledEnemy(Victim(gold, exp, false));
    EXPECT_EQ(game->gameData.goldAmount, savedAfterFirst + 7);
    // Memory is 7 ahead of the file at this point, and the file still holds the first kill's
    // total.
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, savedAfterFirst);
    game->OnApplicationPause(true);
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, savedAfterFirst + 7) << "a pause saves it";
    // Ten seconds and these 21 make 31 since the first kill's save, but only 21 since the pause.
    // The save expected next therefore means that a pause does not start the thirty seconds anew.
    Frames(64 * 21);
    player->OnKilledEnemy(Victim(gold, exp, false));
    EXPECT_EQ(FileLoader::LoadGameData().goldAmount, savedAfterFirst + 14)
        << "after 30 s the next kill saves";
}

TEST_F(PlayerRewardTest, TheRevivePopupOpensTwoSecondsOfRealTimeAfterDeathEvenWithTimeStopped) {
    eng::GameObject* popup = eng::GameObject::Create("RevivePopup");
    popup->SetActive(false);
    game->revivePopup = popup;
    // Scaled time stands still from here, so a delay counted in game time would never end and the
    // popup would stay closed.
    eng::Time::SetTimeScale(0);
    player->health->SetCurrent(0);
    player->OnDeath();
    // At 64 frames a second, 120 frames are 1.875 s, just short of the two seconds; the 12 below
    // bring it to about 2.06 s.
    Frames(120);
    EXPECT_FALSE(popup->activeSelf());
    Frames(12);
    EXPECT_TRUE(popup->activeSelf());
    // The time scale is static, so it is put back to 1 for the tests that follow.
    eng::Time::SetTimeScale(1);
}

}  // namespace
