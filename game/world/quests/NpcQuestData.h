// Which quests each quest giver offers: a settings asset keyed by the
// giver's id (NpcQuest::npcQuestId; the game's givers use their island's
// number). Its entries keep the asset's order, which breaks ties of the
// recommended quest. Checked when it loads (see QuestDataCheck).
#pragma once

#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "game/framework/SerializableDictionary.h"
#include "game/world/quests/AllNpcQuestData.h"

class NpcQuestData : public eng::Asset {
    ENG_TYPE(NpcQuestData, eng::Asset)
public:
    Orvik::Utilities::SerializableDictionary<int32_t, AllNpcQuestData> npcQuestData;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("npcQuestData", npcQuestData);
    }

    void Awake() override;
};
