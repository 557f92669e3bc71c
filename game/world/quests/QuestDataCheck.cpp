/*
 * Compares quest definitions, the quest givers' table and the loaded island with one another and
 * returns what does not fit as a list of texts, empty when nothing was found. Check first indexes
 * the definitions by id and by asset name, then walks the table against that index. CheckIsland
 * and CheckGivers look at one map: the first at the kill targets of its giver, the second at the
 * givers standing on it. The data is only read, and what to do with the faults is left to the
 * caller.
 */
#include "game/world/quests/QuestDataCheck.h"

#include <limits>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/DefinitionCheck.h"
#include "game/world/NpcQuest.h"
#include "game/world/quests/KillQuest.h"

namespace {

std::string QuestCheckWhere(const ScriptableQuest& q) {
    return eng::Format("{0} (quest {1})", DefinitionCheck::FileOf(q), q.questID);
}

// Rewards are held in 64 bits but must fit in 32: 2147483647 passes, while 2147483648 and -1 are
// each reported with the field's name.
void CheckReward(std::vector<std::string>& faults, const ScriptableQuest& q, const char* field,
                 int64_t value) {
    if (value < 0 || value > std::numeric_limits<int32_t>::max())
        faults.push_back(eng::Format("{0}: {1} {2} is outside 0 to {3}", QuestCheckWhere(q), field, value,
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Takes the definitions straight from the resources, not from ScriptableQuest::All, because that
// registry drops the second holder of an id and the duplicate would go unseen here.
std::vector<std::string> QuestDataCheck::Check(const NpcQuestData& data) {
    return Check(data, eng::Resources::LoadAll<ScriptableQuest>(), kStartingLevel);
}

// The pointers in `all` are followed without a test, so the list must hold no null.
std::vector<std::string> QuestDataCheck::Check(const NpcQuestData& data,
                                               const std::vector<ScriptableQuest*>& all,
                                               int32_t startingLevel) {
    std::vector<std::string> faults;
    std::map<int32_t, const ScriptableQuest*> byId;
    std::map<std::string, const ScriptableQuest*> byName;
    for (const ScriptableQuest* q : all) {
        // emplace leaves an existing entry alone, so the first definition keeps the id and each
        // later one is reported against it. The asset names below work the same way.
        if (auto [it, added] = byId.emplace(q->questID, q); !added)
            faults.push_back(QuestCheckWhere(*q) + ": questID is already used by " +
                             DefinitionCheck::FileOf(*it->second));
        if (auto [it, added] = byName.emplace(q->AssetName(), q); !added)
            faults.push_back(QuestCheckWhere(*q) + ": the asset name " + q->AssetName() +
                             " is already used by " + DefinitionCheck::FileOf(*it->second));
        CheckReward(faults, *q, "rewardGold", q->rewardGold);
        CheckReward(faults, *q, "rewardExperience", q->rewardExperience);
    }

    const std::string file = DefinitionCheck::FileOf(data);
    bool openToNewPlayer = false;
    for (const auto& [giver, entry] : data.npcQuestData) {
        const std::string where = eng::Format("{0} (quest giver {1})", file, giver);
        if (!DefinitionCheck::IsKnownTextId(entry.languageTransId))
            faults.push_back(eng::Format("{0}: languageTransId {1} is not a known text id", where,
                                         static_cast<int32_t>(entry.languageTransId)));
        if (entry.quests.empty()) faults.push_back(where + ": the giver offers no quest");
        for (size_t i = 0; i < entry.quests.size(); ++i) {
            const ScriptableQuest* q = entry.quests[i].Get();
            // A missing reference is reported by its position and skipped, since the tests after
            // it read the quest.
            if (q == nullptr) {
                faults.push_back(eng::Format("{0}: quests[{1}] is missing", where, static_cast<int32_t>(i)));
                continue;
            }
            // Finding the id is not enough; the entry must be this very object. A listed quest
            // that lost its id to an earlier definition is therefore reported here as well as
            // above.
            if (auto it = byId.find(q->questID); it == byId.end() || it->second != q)
                faults.push_back(eng::Format("{0}: quests[{1}] ({2}) is not a registered quest definition",
                                             where, static_cast<int32_t>(i), QuestCheckWhere(*q)));
            // Gathered over all givers, so one open quest anywhere in the table is enough. With a
            // starting level of 1, required levels 0 and 1 count, while -1 and 2 do not.
            openToNewPlayer |= q->requiredLevel >= 0 && q->requiredLevel <= startingLevel;
        }
    }
    if (!openToNewPlayer)
        faults.push_back(
            eng::Format("{0}: no quest has a requiredLevel from 0 to {1}, so a new player is "
                        "recommended none",
                        file, startingLevel));
    return faults;
}

// The map's index doubles as the giver's key: for index 3 the entry keyed 3 is read. Without that
// entry there are no targets to test, so the single fault is returned at once.
std::vector<std::string> QuestDataCheck::CheckIsland(const NpcQuestData& data, const Map& map) {
    std::vector<std::string> faults;
    AllNpcQuestData entry;
    if (!data.npcQuestData.TryGetValue(map.index, entry)) {
        faults.push_back(eng::Format("{0}: no quest giver is keyed {1} for Island{1}",
                                     DefinitionCheck::FileOf(data), map.index));
        return faults;
    }
    for (const eng::Ref<ScriptableQuest>& ref : entry.quests) {
        // The cast gives null both for a missing reference and for a quest of another kind, and
        // both are passed over; missing references are reported by Check.
        const auto* kill = dynamic_cast<const KillQuest*>(ref.Get());
        if (kill == nullptr) continue;
        const std::string target = kill->QuestTargetName();
        // An empty target is a fault by itself, and testing it first keeps the empty name out of
        // the area look-up.
        if (target.empty() || map.GetMonsterArea(target) == nullptr)
            faults.push_back(
                eng::Format("{0}: the kill target \"{1}\" has no monster area on Island{2}, where "
                            "its quest giver stands",
                            QuestCheckWhere(*kill), target, map.index));
    }
    return faults;
}

std::vector<std::string> QuestDataCheck::CheckGivers(const Map& map,
                                                     const std::vector<const NpcQuest*>& givers) {
    std::vector<std::string> faults;
    for (const NpcQuest* giver : givers) {
        const std::string who =
            eng::Format("Island{0}: the quest giver \"{1}\"", map.index, giver->gameObject()->name());
        const NpcQuestData* data = giver->questData.Get();
        AllNpcQuestData entry;
        // The tests form a chain because each needs the one before it to have passed: data, then
        // the key, then the quests. A giver thus adds one fault at most. The givers themselves
        // must not be null.
        if (data == nullptr)
            faults.push_back(who + " has no quest data");
        else if (!data->npcQuestData.TryGetValue(giver->npcQuestId, entry))
            faults.push_back(eng::Format("{0} has the id {1}, which {2} does not key", who, giver->npcQuestId,
                                         DefinitionCheck::FileOf(*data)));
        else if (entry.quests.empty())
            faults.push_back(eng::Format("{0} has the id {1}, whose entry in {2} holds no quest", who,
                                         giver->npcQuestId, DefinitionCheck::FileOf(*data)));
    }
    return faults;
}
