// One quest giver's record in NpcQuestData: its island's names and the quests
// it offers, in the order its panel lists them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Serialize.h"
#include "game/data/LanguageantIndex.h"
#include "game/world/quests/ScriptableQuest.h"

struct AllNpcQuestData {
    // For designers; not read.
    std::string islandName;
    // The island's shown name, on the tracker's recommended line.
    LanguageantIndex languageTransId = LanguageantIndex::loading;
    std::vector<eng::Ref<ScriptableQuest>> quests;

    template <class V>
    void Visit(V& v) {
        v("islandName", islandName);
        v("languageTransId", languageTransId);
        v("quests", quests);
    }
};
