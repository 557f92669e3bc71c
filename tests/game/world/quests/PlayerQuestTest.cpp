// The player's quest state with a game manager, a tracker and quests written
// as assets: accepting, counting, completing with the rewards and the
// analytics event in their order, the save across a restart, the repair of a
// saved quest that no definition has, the recommended quest with its
// announcements on level-ups, and the distance refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/entities/monsters/Monster.h"
#include "game/gameplay/GameManagerFixture.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/KillQuest.h"
#include "game/world/quests/PlayerQuest.h"
#include "game/world/quests/QuestTrackerFixture.h"

namespace {

// The fixture writes its own monsters, quests and quest table to disk, then starts the game
// manager. The player is left out of SetUp, so a test can first prepare a save or place a giver
// and then call MakePlayer. Restart replaces only the player, so the progress it comes back with
// must have come from the save.
class PlayerQuestTest : public GameManagerTest {
public:
    void SetUp() override {
        GameManagerTest::SetUp();
        // These pointers are static and would otherwise still name objects of an earlier test.
        Player::localPlayer = nullptr;
        IngameNotification::Instance = nullptr;
        QuestUI::questUI = nullptr;
        // The two boosts differ, 3 for gold and 4 for experience, so a reward multiplied by the
        // wrong one gives a wrong sum.
        WriteSettings(R"("multiplier_bonus_gold": 3, "multiplier_bonus_exp": 4)");
        WriteMonster("Bandit");
        WriteMonster("Chief");
        WriteMonster("Ape");
        // 2^32 + 7 gold: only the low 32 bits are paid.
        WriteQuest("Quests/One/Bandits", 11, "Bandit", 3, 1, 4294967303LL, 40);
        // A target of 0 kills is the edge case for completing: the quest must wait for a kill of
        // its own monster.
        WriteQuest("Quests/One/Chief", 12, "Chief", 0, 1, 5, 6);
        // The level 3 quest on the second island serves as the locked quest for a level 1 player
        // and as one whose giver is not on the island.
        WriteQuest("Quests/Two/Apes", 21, "Ape", 2, 3, 50, 60);
        // Keys and values are matched by position, so key 1 is island One with two quests and key
        // 2 is island Two with one. A giver picks its island by npcQuestId.
        WriteAsset("Resources/NpcQuestData.json", R"({"type": "NpcQuestData", "fields": {"npcQuestData": {
            "keys": [1, 2], "values": [
              {"islandName": "One", "languageTransId": "starter_island",
               "quests": [{"asset": "Resources/Quests/One/Bandits"}, {"asset": "Resources/Quests/One/Chief"}]},
              {"islandName": "Two", "languageTransId": "jungle", "quests": [{"asset": "Resources/Quests/Two/Apes"}]}]}}})");
        // The table is loaded after the quests it refers to have been written, so that its
        // references can be resolved.
        table = eng::Resources::Load<NpcQuestData>("NpcQuestData");
        ASSERT_NE(table, nullptr);
        notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
        tracker = QuestTracker::Make();
        Start();
    }
    void TearDown() override {
        Player::localPlayer = nullptr;
        IngameNotification::Instance = nullptr;
        QuestUI::questUI = nullptr;
        GameManagerTest::TearDown();
    }

    // Two assets are written per monster: the stat with the raw name and a template whose Monster
    // points to that stat. A quest names the template. All the monsters share one localization
    // name, so only the raw name can tell them apart.
    void WriteMonster(const std::string& name) {
        WriteAsset("Resources/Monsters/" + name + ".json",
                   R"({"type": "MonsterStat", "fields": {"monterName": ")" + name +
                       R"(", "localizationMonterName": "bandit"}})");
        WriteAsset("templates/monsters/" + name + ".json",
                   R"({"template": {"name": ")" + name +
                       R"(", "components": [{"type": "Monster", "fields": {
            "monsterStat": {"asset": "Resources/Monsters/)" +
                       name + R"("}}}]}})");
    }
    // Gold is a long long so that a reward above 32 bits reaches the asset whole. Every quest gets
    // the same localized name, so tests tell them apart by id or by asset.
    void WriteQuest(const std::string& path, int id, const std::string& monster, int kills, int level,
                    long long gold, long long exp) {
        WriteAsset(
            "Resources/" + path + ".json",
            R"({"type": "KillQuest", "fields": {"questID": )" + std::to_string(id) +
                R"(, "questType": "KillQuest", "localizationQuestName": "defeat_5_bandits", "requiredLevel": )" +
                std::to_string(level) + R"(, "rewardGold": )" + std::to_string(gold) +
                R"(, "rewardExperience": )" + std::to_string(exp) +
                R"(, "monster": {"asset": "templates/monsters/)" + monster + R"("}, "targetKill": )" +
                std::to_string(kills) + "}}");
    }
    static ScriptableQuest* Def(const std::string& path) {
        return eng::Resources::Load<ScriptableQuest>(path);
    }

    // The player (level, experience, health, the quest part) started, and its
    // quest state reloaded 0.1 s later.
    PlayerQuest* MakePlayer(int level = 1) {
        eng::GameObject* go = eng::GameObject::Create("Hero");
        // The object is off while its parts are joined by hand. Switching it on starts them
        // together, with the level and the quest table already set.
        go->SetActive(false);
        player = go->AddComponent<Player>();
        auto* lv = go->AddComponent<Level>();
        lv->current = level;
        auto* health = go->AddComponent<Health>();
        health->entity = player;
        health->level = lv;
        player->level = lv;
        player->health = health;
        player->experience = go->AddComponent<PlayerExperience>();
        player->experience->level = lv;
        quest = go->AddComponent<PlayerQuest>();
        quest->player = player;
        quest->npcQuestData = table;
        player->quest = quest;
        go->SetActive(true);
        // Ten frames outlast the 0.1 s delay, so the saved quest has been loaded when this
        // returns.
        Frames(10);
        return quest;
    }
    // The new player is back at level 1, and player and quest point to new components. Listeners
    // added to the old quest part are gone, so a test that needs them has to add them again.
    void Restart() {
        eng::DestroyImmediate(player->gameObject());
        Frame();
        MakePlayer();
    }

    // The stat exists only in memory and is not the asset the quest refers to. A kill that counts
    // therefore proves a match by name and not by object.
    Monster* Victim(const std::string& rawName) {
        auto stat = std::make_unique<MonsterStat>();
        stat->monterName = rawName;
        auto* m = eng::GameObject::Create(rawName)->AddComponent<Monster>();
        m->monsterStat = stat.get();
        // Moving the unique_ptr does not move the stat, so the pointer the monster holds stays
        // good while the fixture keeps the list.
        stats.push_back(std::move(stat));
        return m;
    }
    static bool SavedFileExists() { return std::filesystem::exists(TempDir() / "data" / "dataQuest.json"); }

    NpcQuestData* table = nullptr;
    IngameNotification* notices = nullptr;
    QuestTracker tracker;
    Player* player = nullptr;
    PlayerQuest* quest = nullptr;
    std::vector<std::unique_ptr<MonsterStat>> stats;
};

TEST_F(PlayerQuestTest, AFirstStartShowsTheRecommendedViewAndKeepsNoSave) {
    MakePlayer();
    EXPECT_TRUE(tracker.RecommendedViewShown());
    EXPECT_EQ(tracker.ui->npcPosition->text(), "recommend_quest_des starter_island");
    // An id of -1 stands for no quest, with the kill count at 0.
    EXPECT_EQ(quest->dataQuest, (UserQuestData{-1, 0}));
    EXPECT_FALSE(SavedFileExists());
}

// A whole cycle: only exact raw names count, each counted kill is saved and
// survives a restart, and the last one shows the recommended view, stops the
// walk to the giver, deletes the save, pays the low 32 bits of the gold times
// the boost and the experience times its boost, raises the completion and
// then logs the earning with the same gold.
TEST_F(PlayerQuestTest, AQuestIsCountedSavedAcrossARestartAndPaidWhenItsLastKillComes) {
    MakePlayer();
    NpcQuest* giver = eng::GameObject::Create("Giver")->AddComponent<NpcQuest>();
    giver->questData = table;
    giver->npcQuestId = 1;
    giver->SendQuest(Def("Quests/One/Bandits"));
    EXPECT_TRUE(tracker.QuestViewShown());
    // Accepting saves at once, with a count of 0, before any kill.
    EXPECT_EQ(FileLoader::LoadQuestData(), (UserQuestData{11, 0}));
    EXPECT_EQ(tracker.ui->questProgress->text(), "(<color=red>0/3</color>)");
    EXPECT_EQ(tracker.ui->moneyReward->text(), "4294967303");
    EXPECT_EQ(tracker.ui->expReward->text(), "40 <color=#5BFD22>EXP</color>");

    // The near misses differ in case, by a missing or an added letter, or by a leading space;
    // Chief is another monster altogether.
    for (const char* other : {"bandit", "BANDIT", "Bandi", "Bandits", " Bandit", "Chief"})
        quest->OnKilledEnemy(Victim(other));
    // Null and an entity that is no monster are both passed over without a count.
    quest->OnKilledEnemy(nullptr);
    quest->OnKilledEnemy(player);
    EXPECT_EQ(quest->dataQuest.currentKill, 0);
    quest->OnKilledEnemy(Victim("Bandit"));
    quest->OnKilledEnemy(Victim("Bandit"));
    EXPECT_EQ(FileLoader::LoadQuestData(), (UserQuestData{11, 2}));
    EXPECT_EQ(tracker.ui->questProgress->text(), "(<color=red>2/3</color>)");

    Restart();
    EXPECT_EQ(quest->dataQuest, (UserQuestData{11, 2}));
    EXPECT_TRUE(tracker.QuestViewShown());
    EXPECT_EQ(tracker.ui->questProgress->text(), "(<color=red>2/3</color>)");

    // Both boosts are running before the last kill, because the reward is worked out when that
    // kill comes.
    game->AddX2GoldTime(10);
    game->AddX2ExpTime(10);
    // Tracking is switched on so that completing the quest has a walk to stop.
    tracker.ui->OnClickTrackBtn();
    ASSERT_TRUE(tracker.TrackingGiver());
    const int32_t goldBefore = game->gameData.goldAmount;
    // The listener fills one of these while the completion event is being raised. It shows which
    // steps are already done by then; checks after the kill could not tell their order.
    struct AtCompletion {
        bool recommended, tracking, saved;
        int32_t gold;
        int64_t exp;
        size_t earned;
    };
    std::vector<AtCompletion> seen;
    quest->onCompleteCurrentQuest.AddListener([&] {
        seen.push_back({tracker.RecommendedViewShown(), tracker.TrackingGiver(), SavedFileExists(),
                        game->gameData.goldAmount - goldBefore, player->experience->current(),
                        Earned().size()});
    });
    // The third kill, with two carried over from before the restart, meets the target of 3.
    quest->OnKilledEnemy(Victim("Bandit"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].recommended);
    EXPECT_FALSE(seen[0].tracking);
    EXPECT_FALSE(seen[0].saved);
    EXPECT_EQ(seen[0].gold, 21) << "(2^32 + 7) read as 7, times 3";
    EXPECT_EQ(seen[0].exp, 160) << "40 times 4";
    EXPECT_EQ(seen[0].earned, 0u) << "the earning is logged after the completion event";
    ASSERT_EQ(Earned().size(), 1u);
    EXPECT_EQ(Param(Earned()[0], "virtual_currency_name"), "gold");
    EXPECT_EQ(Param(Earned()[0], "value"), "21");
    EXPECT_EQ(Param(Earned()[0], "source"), "quest_reward");
    EXPECT_EQ(quest->dataQuest, (UserQuestData{-1, 0}));
    EXPECT_EQ(tracker.ui->moneyReward->text(), "4294967303") << "the tracker keeps the base reward";

    quest->OnKilledEnemy(Victim("Bandit"));
    EXPECT_EQ(seen.size(), 1u) << "kills with no quest active change nothing";
    // A second restart shows that the completed quest does not come back from disk.
    Restart();
    EXPECT_EQ(quest->dataQuest.currentQuestID, -1);
    EXPECT_TRUE(tracker.RecommendedViewShown());
}

TEST_F(PlayerQuestTest, AcceptingAnotherQuestRestartsTheCountWithNoRewardAndNoAbandon) {
    MakePlayer();
    int completed = 0, abandoned = 0;
    quest->onCompleteCurrentQuest.AddListener([&] { ++completed; });
    quest->onAbandonCurrentQuest.AddListener([&] { ++abandoned; });
    quest->AcceptQuest(Def("Quests/One/Bandits"));
    quest->OnKilledEnemy(Victim("Bandit"));
    quest->OnKilledEnemy(Victim("Bandit"));
    // Taken after two of the three Bandit kills, to show that giving the quest up for another pays
    // nothing.
    const int32_t gold = game->gameData.goldAmount;
    // A target of 0 is met by the first kill of its monster, not by accepting.
    quest->AcceptQuest(Def("Quests/One/Chief"));
    EXPECT_EQ(FileLoader::LoadQuestData(), (UserQuestData{12, 0}));
    EXPECT_EQ(completed, 0);
    // The Bandit quest has been replaced, so its monster no longer counts.
    quest->OnKilledEnemy(Victim("Bandit"));
    EXPECT_EQ(quest->dataQuest, (UserQuestData{12, 0}));
    // The count goes from 0 to 1, which meets the target of 0.
    quest->OnKilledEnemy(Victim("Chief"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(abandoned, 0);
    // No boost runs in this test, so the 5 gold are paid as they are and not times 3.
    EXPECT_EQ(game->gameData.goldAmount, gold + 5);

    quest->AcceptQuest(Def("Quests/One/Bandits"));
    tracker.ui->OnClickAbandon();
    EXPECT_EQ(abandoned, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(SavedFileExists());
    EXPECT_TRUE(tracker.RecommendedViewShown());
    // Abandoning pays nothing, so the gold still stands at the Chief reward.
    EXPECT_EQ(game->gameData.goldAmount, gold + 5);
}

TEST_F(PlayerQuestTest, AQuestGiverShowsEachQuestsStateAndAcceptsOnlyAtItsLevel) {
    MakePlayer();
    NpcQuest* giver = eng::GameObject::Create("Giver")->AddComponent<NpcQuest>();
    giver->questData = table;
    giver->npcQuestId = 1;
    ScriptableQuest* bandits = Def("Quests/One/Bandits");
    ScriptableQuest* apes = Def("Quests/Two/Apes");
    EXPECT_EQ(giver->CanPlayerHadAnyQuestHere(bandits), QuestState::Pending);
    // The Apes quest belongs to island Two, yet this giver of island One answers for it: the state
    // comes from the quest and the player, here level 1 against the required 3.
    EXPECT_EQ(giver->CanPlayerHadAnyQuestHere(apes), QuestState::Lock);
    giver->SendQuest(apes);
    EXPECT_EQ(quest->dataQuest.currentQuestID, -1) << "level 1 may not take a level-3 quest";
    giver->SendQuest(bandits);
    EXPECT_EQ(giver->CanPlayerHadAnyQuestHere(bandits), QuestState::InProgress);
    // An active quest does not block the others; Chief stays open to be accepted in its place.
    EXPECT_EQ(giver->CanPlayerHadAnyQuestHere(Def("Quests/One/Chief")), QuestState::Pending);
}

// A saved quest that the data no longer has is dropped at load, with a line
// naming its id; the player starts with no quest and the recommended view.
TEST_F(PlayerQuestTest, ASavedQuestThatNoDefinitionHasIsClearedAtLoad) {
    const UserQuestData saved{99, 4};
    // The save has to be there before MakePlayer, as the quest state is loaded while the player
    // starts.
    FileSaver::SaveQuestData(&saved);
    MakePlayer();
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Warning,
                       "PlayerQuest: the saved quest 99 has no definition; the saved quest is cleared"));
    EXPECT_FALSE(SavedFileExists());
    EXPECT_EQ(quest->dataQuest, (UserQuestData{-1, 0}));
    EXPECT_TRUE(tracker.RecommendedViewShown());
}

// Quests at levels 2, 3 and 3 (the later one met last) and 5: each level-up
// from 1 announces the level that is exactly the recommended quest's.
TEST_F(PlayerQuestTest, GainingSeveralLevelsAtOnceAnnouncesEachRecommendedLevelOnce) {
    struct Row {
        const char* path;
        int level;
        const char* name;
    };
    NpcQuestData levels;
    AllNpcQuestData entry;
    entry.languageTransId = LanguageantIndex::jungle;
    for (const Row& r : {Row{"Q2", 2, "defeat_6_monkeys"}, Row{"Q3a", 3, "defeat_axe"},
                         Row{"Q3b", 3, "defeat_yeti"}, Row{"Q5", 5, "defeat_shark"}}) {
        WriteAsset(std::string("Resources/Levels/") + r.path + ".json",
                   std::string(R"({"type": "KillQuest", "fields": {"localizationQuestName": ")") + r.name +
                       R"(", "requiredLevel": )" + std::to_string(r.level) + "}}");
        // The order of the entries matters: Q3b is added after Q3a and so wins between the two
        // quests of level 3.
        entry.quests.emplace_back(Def(std::string("Levels/") + r.path));
    }
    levels.npcQuestData.Add(1, entry);
    MakePlayer();
    // The table is swapped after the player's first load, so that load used the ordinary one and
    // only the level-ups see this one.
    quest->npcQuestData = &levels;
    // The player goes from 1 to 4. Level 2 announces Q2 and level 3 announces Q3b. At level 4 the
    // recommended quest is still Q3b, whose level is 3 and not 4, so nothing is announced.
    for (int i = 0; i < 3; ++i) player->level->LevelUp();
    EXPECT_EQ(notices->ShownTexts(),
              (std::vector<std::string>{"<color=#FF8F00>mission defeat_6_monkeys is_unlocked</color>",
                                        "<color=#FF8F00>mission defeat_yeti is_unlocked</color>"}));
    EXPECT_EQ(tracker.ui->npcPosition->text(), "recommend_quest_des jungle");
    // The local table dies with this test body while the player lives on until TearDown, so the
    // lasting table is put back.
    quest->npcQuestData = table;
}

// Which quest is recommended, over small tables of givers: the highest
// required level not above the player's, the last met among equals, never a
// negative one; none while no quest qualifies.
TEST_F(PlayerQuestTest, TheRecommendedQuestIsTheHighestLevelNotAboveThePlayersLastAmongEquals) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> givers;  // required levels, per giver in table order
        int level;
        int giver, index;  // the expected quest, -1 for none
    };
    // In the first row the player is level 5: 1 and 4 qualify and 9 does not, so the pick is 4, at
    // giver 0, index 1. In the third row both 3s equal the player's level, and the one at giver 1,
    // index 0 is met later and wins.
    const Case cases[] = {
        {"highest not above", {{1, 4}, {9}}, 5, 0, 1},
        {"exactly the level", {{1, 4}, {5}}, 5, 1, 0},
        {"last met among equals", {{1, 3}, {3, 2}}, 3, 1, 0},
        {"equal in one giver", {{2, 2}}, 2, 0, 1},
        {"zero qualifies", {{0}}, 0, 0, 0},
        {"negative never", {{-1}, {-5}}, 10, -1, -1},
        {"negative beside a zero", {{0, -1}}, 3, 0, 0},
        {"nothing low enough", {{4}}, 3, -1, -1},
    };
    MakePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This list owns the quests; the table entries only point to them, so it must live as long
        // as the table does.
        std::vector<std::unique_ptr<KillQuest>> made;
        NpcQuestData data;
        for (size_t g = 0; g < c.givers.size(); ++g) {
            AllNpcQuestData entry;
            for (int lv : c.givers[g]) {
                made.push_back(std::make_unique<KillQuest>());
                made.back()->requiredLevel = lv;
                entry.quests.emplace_back(made.back().get());
            }
            // Table keys start at 1 while the givers in a case count from 0, hence the c.giver + 1
            // in the lookup below.
            data.npcQuestData.Add(static_cast<int32_t>(g) + 1, entry);
        }
        quest->npcQuestData = &data;
        const AllNpcQuestData* entry = quest->LoadRecommentQuest(c.level);
        const ScriptableQuest* best = quest->LoadRecommentScriptableQuest(c.level);
        if (c.giver < 0) {
            EXPECT_EQ(entry, nullptr);
            EXPECT_EQ(best, nullptr);
            continue;
        }
        AllNpcQuestData expected;
        ASSERT_TRUE(data.npcQuestData.TryGetValue(c.giver + 1, expected));
        ASSERT_NE(entry, nullptr);
        // The expected entry is a copy, so its address says nothing. Size and first quest identify
        // it, as every quest here is an object of its own.
        EXPECT_EQ(entry->quests.size(), expected.quests.size());
        EXPECT_EQ(entry->quests.front().Get(), expected.quests.front().Get());
        EXPECT_EQ(best, expected.quests[static_cast<size_t>(c.index)].Get());
    }
    // The last table went out of scope with the loop, so the quest part must not keep pointing to
    // it.
    quest->npcQuestData = table;
}

// With no quest active the label refreshes every 0.1 s in whole metres
// (12.9 reads 12), to the giver of the recommended quest or to the gate when
// that giver is on another island; the target found stays until the next load.
TEST_F(PlayerQuestTest, TheDistanceRefreshesTenTimesASecondToTheGiverOrTheGate) {
    eng::GameObject* giverGo = eng::GameObject::Create("Giver");
    giverGo->transform()->SetPosition({12.9f, 0, 0});
    NpcQuest* giver = giverGo->AddComponent<NpcQuest>();
    giver->questData = table;
    giver->npcQuestId = 1;
    eng::GameObject* gate = eng::GameObject::Create("Gate");
    // The gate is found by this tag and not by its name. It exists before the player starts, as
    // does the giver, because the target is looked up at load.
    gate->SetTag("TeleportGate");
    gate->transform()->SetPosition({0, 0, 30});
    MakePlayer();
    EXPECT_EQ(tracker.Distance(), "12m away");

    // The giver walks off a metre a frame: each refresh shows a new distance.
    int refreshes = 0;
    std::string last = tracker.Distance();
    // The giver moves every frame but the label changes only at a refresh, so counting changes
    // counts refreshes. Ten of them at 0.1 s make these 64 frames about one second.
    for (int i = 0; i < 64; ++i) {
        giverGo->transform()->SetPosition(giverGo->transform()->position() + glm::vec3(1, 0, 0));
        Frame();
        if (tracker.Distance() != last) ++refreshes;
        last = tracker.Distance();
    }
    EXPECT_EQ(refreshes, 10);
    giverGo->transform()->SetPosition({12.9f, 0, 0});

    // Level 3 makes the Apes quest of island Two the recommended one, and no giver of that island
    // is here. The level is written directly, so OnLevelUp is called by hand.
    player->level->current = 3;
    quest->OnLevelUp();
    Frames(8);
    EXPECT_EQ(tracker.ui->npcPosition->text(), "recommend_quest_des jungle");
    EXPECT_EQ(tracker.Distance(), "12m away") << "kept until the next island load";
    // A new load looks for the target again, finds no giver for island Two and takes the gate, 30
    // units away.
    quest->OnSceneLoaded();
    EXPECT_EQ(tracker.Distance(), "30m away");

    quest->AcceptQuest(Def("Quests/Two/Apes"));
    // The gate moves to 40 to give a refresh something to show. Sixteen frames are long enough for
    // two refreshes, so a label still at 30 means that none ran.
    gate->transform()->SetPosition({0, 0, 40});
    Frames(16);
    EXPECT_EQ(tracker.Distance(), "30m away") << "no refresh while a quest is active";
}

}  // namespace
