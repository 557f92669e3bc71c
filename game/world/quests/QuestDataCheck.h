// The checks of the quest data, run when the quest givers' table loads and,
// for the kill targets, when an island loads. Each fault is one text naming
// the file and the entry. The game's quest givers are keyed by their island's
// number, so giver N offers the quests of Island N.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/Map.h"
#include "game/world/quests/NpcQuestData.h"
#include "game/world/quests/ScriptableQuest.h"

class NpcQuest;

class QuestDataCheck {
public:
    // A new player's level: some quest must be open to it, or nothing is recommended.
    static constexpr int32_t kStartingLevel = 1;

    // Over every definition of the resources and the table: unique ids and
    // asset names, rewards from 0 to the 32-bit maximum, every listed quest a
    // registered definition, known island names, no giver without quests, and
    // a quest whose requiredLevel lies from 0 to the starting level.
    static std::vector<std::string> Check(const NpcQuestData& data);
    static std::vector<std::string> Check(const NpcQuestData& data, const std::vector<ScriptableQuest*>& all,
                                          int32_t startingLevel);
    // Every kill target of the island's quest giver (the entry keyed by the
    // map's index) is a monster-area key of that island.
    static std::vector<std::string> CheckIsland(const NpcQuestData& data, const Map& map);
    // Every quest giver standing on the island has its quest data, its id is
    // a key of that data and the entry holds a quest.
    static std::vector<std::string> CheckGivers(const Map& map, const std::vector<const NpcQuest*>& givers);
};
