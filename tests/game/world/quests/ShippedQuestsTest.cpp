// The quests as shipped: the givers' table loads clean, lists every monster
// kind once in the order a new player meets them with rising levels inside
// each island's opening levels, and on each island the quest giver stands
// with its island's quests, whose kill targets are that island's monster
// areas; the player's quest counts the player's own kills only.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameApp.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/world/Map.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/KillQuest.h"
#include "game/world/quests/PlayerQuest.h"
#include "game/world/quests/QuestDataCheck.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// The islands' opening levels (tools/leveltable), and the cap.
const int kQuestIslandOpening[] = {1, 15, 30, 45, 60, 75, 100};

// Adds the real asset folders and an empty data folder to the island fixture, so that quests load
// as shipped and no earlier save affects the player. The folders must be set before anything is
// loaded from Resources.
class ShippedQuests : public ShippedIslandTest {
public:
    void SetUp() override {
        ShippedIslandTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
};

TEST_F(ShippedQuests, TheTableListsEveryMonsterOnceInTheOrderMetWithRisingLevels) {
    const NpcQuestData* data = eng::Resources::Load<NpcQuestData>("NpcQuestData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    const LanguageantIndex islands[] = {LanguageantIndex::starter_island, LanguageantIndex::jungle,
                                        LanguageantIndex::pirate_village, LanguageantIndex::water_park,
                                        LanguageantIndex::desert,         LanguageantIndex::frozen_village};
    std::set<std::string> monsters;
    // Declared outside both loops, so the rising-level check also spans islands: the first quest
    // of one giver is compared with the last quest of the giver before.
    int previousLevel = -1, giver = 0;
    for (const auto& [id, entry] : data->npcQuestData) {
        ++giver;
        SCOPED_TRACE(giver);
        EXPECT_EQ(id, giver) << "one giver per island, in island order";
        EXPECT_EQ(entry.languageTransId, islands[giver - 1]);
        ASSERT_EQ(entry.quests.size(), 3u);
        for (size_t i = 0; i < entry.quests.size(); ++i) {
            // The cast gives null for a quest of another kind, and the assertion below then stops
            // the test before the pointer is used.
            const auto* kill = dynamic_cast<const KillQuest*>(entry.quests[i].Get());
            ASSERT_NE(kill, nullptr);
            SCOPED_TRACE(kill->AssetName());
            // Compares pointers: the table and the list by id must hold the same object, not two
            // quests with equal contents.
            EXPECT_EQ(ScriptableQuest::All().at(kill->questID).Get(), kill);
            EXPECT_EQ(kill->questType, QuestType::KillQuest);
            // The name gives the kills; a boss, the last of its island, asks one.
            const std::string name = eng::EnumName(kill->localizationQuestName);
            EXPECT_EQ(kill->AssetName(), name);
            if (i + 1 == entry.quests.size()) {
                EXPECT_EQ(kill->targetKill, 1);
            } else {
                // A quest asking 5 kills must have a name that starts with "defeat_5_". Searching
                // backwards from position 0 can match only at the start of the name.
                EXPECT_EQ(name.rfind("defeat_" + std::to_string(kill->targetKill) + "_", 0), 0u);
            }
            // The insert reports false when the name is already in the set, which catches a
            // monster used by two quests, even on different islands.
            EXPECT_TRUE(monsters.insert(kill->QuestTargetName()).second) << "one quest per monster kind";
            EXPECT_EQ(kill->monster->monsterStat->islandAppearIndex, giver);
            EXPECT_GT(kill->requiredLevel, previousLevel) << "levels rise along the table";
            // The second giver's quests must lie from 15 to 29 and the sixth's from 75 to 99. That
            // last range is why the array of opening levels has a seventh entry, 100.
            EXPECT_GE(kill->requiredLevel, kQuestIslandOpening[giver - 1]);
            EXPECT_LT(kill->requiredLevel, kQuestIslandOpening[giver]);
            if (i == 0) {
                EXPECT_EQ(kill->requiredLevel, kQuestIslandOpening[giver - 1]);
            }
            EXPECT_GT(kill->rewardGold, 0);
            EXPECT_GT(kill->rewardExperience, 0);
            previousLevel = kill->requiredLevel;
        }
    }
    // The loop checks just the entries it meets, so a table that ends early would pass without
    // this count.
    EXPECT_EQ(giver, 6);
    std::set<std::string> kinds;
    for (const auto& f : std::filesystem::directory_iterator(GameApp::AssetsDir() + "/Resources/Monsters"))
        kinds.insert(f.path().stem().string());
    // Comparing whole sets works in both directions: it finds a monster file that no quest targets
    // and a quest target that has no file.
    EXPECT_EQ(monsters, kinds);
    // Six givers with three quests make 18 different targets. A further quest that is loaded but
    // offered by no giver would raise this size and fail here.
    EXPECT_EQ(ScriptableQuest::All().size(), kinds.size());
    const ScriptableQuest* first = data->npcQuestData.begin()->second.quests.front().Get();
    EXPECT_EQ(first->localizationQuestName, LanguageantIndex::defeat_5_bandits);
    EXPECT_LE(first->requiredLevel, 1);
    // Looks at the log once more, for errors raised after the check made straight after loading.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

// The parameter is the island's number, which is used to build the scene name.
class ShippedIslandQuests : public ShippedIslandTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedIslandQuests, TheIslandsGiverOffersItsQuestsWhoseTargetsAreItsMonsterAreas) {
    LoadIsland("Island" + std::to_string(GetParam()));
    Frames(2);
    const Map* map = eng::FindObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    const std::vector<NpcQuest*> givers = eng::FindObjectsOfType<NpcQuest>();
    ASSERT_EQ(givers.size(), 1u);
    // The map's index is the key into the givers' table, so a giver with another id would offer
    // some other island's quests.
    EXPECT_EQ(givers[0]->npcQuestId, map->index);
    EXPECT_EQ(givers[0]->transform(), map->ncpQuest.Get());
    const NpcQuestData* data = givers[0]->questData.Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QuestDataCheck::CheckIsland(*data, *map), std::vector<std::string>{});
    AllNpcQuestData entry;
    ASSERT_TRUE(data->npcQuestData.TryGetValue(map->index, entry));
    ASSERT_EQ(givers[0]->quests.size(), entry.quests.size());
    // The recommended-quest lookup, handed this island's entry, must come back with the very
    // transform the map names as its giver.
    EXPECT_EQ(PlayerQuest::FindRecommendTrans(&entry), map->ncpQuest.Get());
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

// Range leaves out its end, so this runs islands 1 to 6.
INSTANTIATE_TEST_SUITE_P(Islands, ShippedIslandQuests, ::testing::Range(1, 7));

// Kills reach the quest through the player's own combat part only: a rival
// fighter's kill of the same monster is not counted.
TEST_F(ShippedQuests, OnlyThePlayersOwnKillsCount) {
    LoadIsland("Island1");
    Frames(2);
    const Map* map = eng::FindObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    Player* player = SpawnPlayerTemplate(map->respawnTransfrom->position());
    ASSERT_NE(player, nullptr);
    auto* rivalTpl = eng::Resources::LoadAsset<eng::GameObject>("templates/FakePlayer");
    ASSERT_NE(rivalTpl, nullptr);
    FakePlayer* rival = eng::Instantiate(rivalTpl, map->transform())->GetComponent<FakePlayer>();
    Frames(10);
    PlayerQuest* quest = player->quest.Get();
    ASSERT_NE(quest, nullptr);
    quest->AcceptQuest(ScriptableQuest::All().at(101).Get());
    Monster* bandit = map->GetMonsterArea("Bandit")->monsters.front().Get();
    // The kill events are raised directly, with no fight. The rival goes first so that a wrongly
    // counted kill shows as 1 instead of 0; the same bandit then counts for the player, which
    // proves that it was a valid target.
    rival->combat->onKilledEnemy.Invoke(bandit);
    EXPECT_EQ(quest->dataQuest.currentKill, 0);
    player->combat->onKilledEnemy.Invoke(bandit);
    EXPECT_EQ(quest->dataQuest.currentKill, 1);
}

}  // namespace
