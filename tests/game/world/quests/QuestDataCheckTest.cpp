// The quest data check over small fixtures: a sound table passes, and each
// kind of fault is named with its file and entry; the kill targets are
// checked against the monster areas of their giver's island.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/NpcQuestData.h"
#include "game/world/quests/QuestDataCheck.h"
#include "support/EngineFixture.h"

namespace {

// Writes small quest and monster assets, loads the quests through eng::Resources and hands them to
// QuestDataCheck beside a table and islands built in memory. Each test compares the returned fault
// lines, mostly as whole text, and an empty vector means nothing was found. SetUp must run first,
// since every quest made by Quest refers to a monster template written there; Table then spreads
// the quests over givers 1 and 2, and Island supplies the area names that kill targets are looked
// up in.
class QuestDataCheckTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Each monster takes two assets: a stat holding the raw name, and a template whose Monster
        // component points at that stat. A kill quest refers to the template, so its target name
        // "Ape" is reached through template, stat and then monterName.
        for (const char* name : {"Bandit", "Ape"}) {
            WriteAsset(
                std::string("Resources/Monsters/") + name + ".json",
                std::string(R"({"type": "MonsterStat", "fields": {"monterName": ")") + name + R"("}})");
            WriteAsset(
                std::string("templates/monsters/") + name + ".json",
                std::string(R"({"template": {"name": "M", "components": [{"type": "Monster", "fields": {
                "monsterStat": {"asset": "Resources/Monsters/)") +
                    name + R"("}}}]}})");
        }
    }
    // The path goes in without "Resources/" and ".json", as Load takes it, while fault lines show
    // it with both. Gold and experience are long long so a case can write 2147483648, which an int
    // can't hold. The monster must be one that SetUp wrote, or the reference has no template
    // behind it.
    ScriptableQuest* Quest(const std::string& path, int id, int level, const std::string& monster,
                           long long gold = 10, long long exp = 10) {
        WriteAsset("Resources/" + path + ".json",
                   R"({"type": "KillQuest", "fields": {"questID": )" + std::to_string(id) +
                       R"(, "requiredLevel": )" + std::to_string(level) + R"(, "rewardGold": )" +
                       std::to_string(gold) + R"(, "rewardExperience": )" + std::to_string(exp) +
                       R"(, "monster": {"asset": "templates/monsters/)" + monster +
                       R"("}, "targetKill": 2}})");
        return eng::Resources::Load<ScriptableQuest>(path);
    }
    // Two givers: 1 offers the bandit quests, 2 the ape quest.
    std::vector<ScriptableQuest*> SoundQuests() {
        // Ids and asset names are all distinct, and only the first quest, at level 1, is open to a
        // new player. Tests pick quests by position: 0 and 1 hunt bandits, 2 hunts apes.
        return {Quest("Quests/A/Bandits", 1, 1, "Bandit"), Quest("Quests/A/MoreBandits", 2, 4, "Bandit"),
                Quest("Quests/B/Apes", 3, 8, "Ape")};
    }
    // Both givers are keyed even when a list is empty, so an empty second list yields a giver that
    // exists but offers nothing. CheckIsland matches these keys against the island's index.
    static void Table(NpcQuestData& data, const std::vector<ScriptableQuest*>& first,
                      const std::vector<ScriptableQuest*>& second) {
        AllNpcQuestData one{"One", LanguageantIndex::starter_island, {}};
        for (ScriptableQuest* q : first) one.quests.emplace_back(q);
        AllNpcQuestData two{"Two", LanguageantIndex::jungle, {}};
        for (ScriptableQuest* q : second) two.quests.emplace_back(q);
        data.npcQuestData.Add(1, one);
        data.npcQuestData.Add(2, two);
    }
    static Map* Island(int index, const std::vector<std::string>& areas) {
        Map* map = eng::GameObject::Create("Island")->AddComponent<Map>();
        map->index = index;
        for (const std::string& name : areas)
            map->monterAreas.push_back({name, eng::GameObject::Create(name)->AddComponent<MonsterArea>()});
        return map;
    }
};

TEST_F(QuestDataCheckTest, ASoundTableAndItsIslandsPass) {
    const std::vector<ScriptableQuest*> all = SoundQuests();
    NpcQuestData data;
    Table(data, {all[0], all[1]}, {all[2]});
    // The last argument is the highest requiredLevel that counts as open to a new player; the
    // level 1 quest sits exactly on it.
    EXPECT_EQ(QuestDataCheck::Check(data, all, 1), std::vector<std::string>{});
    // "Chief" is hunted by no quest: an area without a quest is no fault, only a quest without an
    // area.
    EXPECT_EQ(QuestDataCheck::CheckIsland(data, *Island(1, {"Bandit", "Chief"})), std::vector<std::string>{});
    EXPECT_EQ(QuestDataCheck::CheckIsland(data, *Island(2, {"Ape"})), std::vector<std::string>{});
}

TEST_F(QuestDataCheckTest, EachFaultOfTheDefinitionsAndTheTableIsNamed) {
    struct Case {
        const char* name;
        std::vector<std::string> faults;
    };
    const std::vector<ScriptableQuest*> sound = SoundQuests();
    // This one repeats id 1 under a new asset name, and the next repeats the asset name Bandits in
    // another folder under a new id, so each breaks a single rule.
    ScriptableQuest* twin = Quest("Quests/C/Twin", 1, 3, "Bandit");
    ScriptableQuest* sameName = Quest("Quests/C/Bandits", 5, 3, "Bandit");
    // One above the largest 32-bit int and one below zero, so this single quest gives two faults,
    // gold before experience.
    ScriptableQuest* rich = Quest("Quests/C/Rich", 6, 3, "Bandit", 2147483648LL, -1);
    ScriptableQuest* unlisted = Quest("Quests/C/Unlisted", 7, 3, "Bandit");
    // Level 2 is just past the limit of 1 that check passes on.
    ScriptableQuest* late = Quest("Quests/C/Late", 8, 2, "Bandit");

    // A new table for each call keeps one case's entries out of the next. The registered quests
    // and the listed ones are separate arguments, so a giver can list a quest that isn't
    // registered.
    const auto check = [&](const std::vector<ScriptableQuest*>& all,
                           const std::vector<ScriptableQuest*>& first,
                           const std::vector<ScriptableQuest*>& second) {
        NpcQuestData data;
        Table(data, first, second);
        return QuestDataCheck::Check(data, all, 1);
    };
    // The first case also registers sound[1] without listing it and expects no line for it: a
    // registered quest needs no giver. The twin is unlisted too, yet its id is still checked.
    const Case cases[] = {
        {"a questID twice", check({sound[0], sound[1], sound[2], twin}, {sound[0]}, {sound[2]})},
        {"an asset name twice", check({sound[0], sound[2], sameName}, {sound[0]}, {sound[2]})},
        {"rewards beyond 32 bits", check({sound[0], sound[2], rich}, {sound[0], rich}, {sound[2]})},
        {"a listed quest that is not registered",
         check({sound[0], sound[2]}, {sound[0], unlisted}, {sound[2]})},
        {"nothing open to a new player", check({late, sound[2]}, {late}, {sound[2]})},
        {"a giver without quests", check({sound[0]}, {sound[0]}, {})},
    };
    // Rows pair with cases by position, so a new case needs its row at the same index. Whole
    // vectors are compared, so an additional fault or another order fails too. The index in
    // quests[1] counts from zero: the unlisted quest is second in its giver's list.
    const std::vector<std::vector<std::string>> expected = {
        {"Resources/Quests/C/Twin.json (quest 1): questID is already used by "
         "Resources/Quests/A/Bandits.json"},
        {"Resources/Quests/C/Bandits.json (quest 5): the asset name Bandits is already used by "
         "Resources/Quests/A/Bandits.json"},
        {"Resources/Quests/C/Rich.json (quest 6): rewardGold 2147483648 is outside 0 to 2147483647",
         "Resources/Quests/C/Rich.json (quest 6): rewardExperience -1 is outside 0 to 2147483647"},
        {"(made in code) (quest giver 1): quests[1] (Resources/Quests/C/Unlisted.json (quest 7)) is not a "
         "registered quest definition"},
        {"(made in code): no quest has a requiredLevel from 0 to 1, so a new player is recommended none"},
        {"(made in code) (quest giver 2): the giver offers no quest"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].faults, expected[i]) << cases[i].name;
}

// A kill target that lives on no island of its giver (a camp moved away, a
// renamed monster) fails, as does an island whose giver is not in the table.
TEST_F(QuestDataCheckTest, AKillTargetOffTheIslandOfItsGiverFails) {
    const std::vector<ScriptableQuest*> all = SoundQuests();
    NpcQuestData data;
    // The ape quest goes to giver 1 to part it from its island. Giver 2 stays empty, which
    // CheckIsland doesn't report when asked about island 1.
    Table(data, {all[0], all[2]}, {});
    EXPECT_EQ(
        QuestDataCheck::CheckIsland(data, *Island(1, {"Bandit", "Gorilla"})),
        std::vector<std::string>{"Resources/Quests/B/Apes.json (quest 3): the kill target \"Ape\" has no "
                                 "monster area on Island1, where its quest giver stands"});
    // Ape has its area here, so the one fault comes from "bandit" differing from "Bandit" in case.
    EXPECT_EQ(QuestDataCheck::CheckIsland(data, *Island(1, {"bandit", "Ape"})).size(), 1u)
        << "names match exactly";
    EXPECT_EQ(QuestDataCheck::CheckIsland(data, *Island(4, {"Bandit"})),
              std::vector<std::string>{"(made in code): no quest giver is keyed 4 for Island4"});
}

TEST_F(QuestDataCheckTest, AGiverWithoutItsDataItsIdOrAQuestIsNamedWithItsIsland) {
    const std::vector<ScriptableQuest*> all = SoundQuests();
    NpcQuestData data;
    Table(data, {all[0]}, {});
    // The cast makes the lambda return const NpcQuest*, so the braced lists below hold pointers of
    // that type.
    const auto giver = [&](const std::string& name, int id, NpcQuestData* table) {
        NpcQuest* npc = eng::GameObject::Create(name)->AddComponent<NpcQuest>();
        npc->questData = table;
        npc->npcQuestId = id;
        return static_cast<const NpcQuest*>(npc);
    };
    // No giver is keyed 3, yet Elder passes below: CheckGivers looks up the giver's own id, and
    // the island's index only names the place in the fault text.
    const Map* island = Island(3, {"Bandit"});
    EXPECT_EQ(QuestDataCheck::CheckGivers(*island, {giver("Elder", 1, &data)}), std::vector<std::string>{});
    // Elder is sound and adds no line; the others follow in list order. Hermit's id 7 has no
    // entry, Scout's id 2 has an empty one, and Ghost has a valid id, so its null table alone is
    // at fault.
    EXPECT_EQ(
        QuestDataCheck::CheckGivers(*island, {giver("Elder", 1, &data), giver("Hermit", 7, &data),
                                              giver("Scout", 2, &data), giver("Ghost", 1, nullptr)}),
        (std::vector<std::string>{
            "Island3: the quest giver \"Hermit\" has the id 7, which (made in code) does not key",
            "Island3: the quest giver \"Scout\" has the id 2, whose entry in (made in code) holds no quest",
            "Island3: the quest giver \"Ghost\" has no quest data"}));
}

}  // namespace
