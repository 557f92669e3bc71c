// A quest as designed: a settings asset under the game's resources, the base
// of every kind of quest (only KillQuest so far). The registry `All` holds
// every definition by id; the player's quest state, the quest givers and the
// quest panels reach a definition through `Quest`.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/data/LanguageantIndex.h"
#include "game/world/quests/QuestType.h"

namespace eng {
class Collider;
}

class ScriptableQuest : public eng::Asset {
    ENG_TYPE(ScriptableQuest, eng::Asset)
public:
    // The registry key and the id the player's save keeps.
    int32_t questID = 0;
    QuestType questType = QuestType::None;
    // Carried; no panel shows it.
    eng::Ref<eng::Sprite> questAvata;
    // With {NAME}, {REWARDGOLD} and {REWARDEXPERIENCE} (and a kind's own) in it.
    std::string toolTip;
    LanguageantIndex localizationQuestName = LanguageantIndex::loading;
    int32_t requiredLevel = 0;
    // Readable by name; no rule uses it.
    eng::Ref<ScriptableQuest> predecessor;
    // Before the boosts' multipliers.
    int64_t rewardGold = 0;
    int64_t rewardExperience = 0;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("questID", questID);
        v("questType", questType);
        v("questAvata", questAvata);
        v("toolTip", toolTip);
        v("localizationQuestName", localizationQuestName);
        v("requiredLevel", requiredLevel);
        v("predecessor", predecessor);
        v("rewardGold", rewardGold);
        v("rewardExperience", rewardExperience);
    }

    // Every definition of the game's resources by questID, built on the first
    // access that finds it empty and then kept for the run. While two
    // definitions share an asset name it logs each such name and stays empty.
    static const std::map<int32_t, eng::Ref<ScriptableQuest>>& All();

    // The file name without its folder.
    std::string AssetName() const;
    // The display name in the current language.
    std::string LocalizationQuestName() const;

    virtual std::string ToolTip() const;
    // The raw name of what the quest is about (a kill quest's monster); the
    // key of the island's monster areas. Empty in the base.
    virtual std::string QuestTargetName() const;
    virtual std::string QuestDescription() const;
    virtual std::string QuestTarget() const;
    virtual void OnKilled(const std::string& monsterName);
    // The contract of quests fulfilled at a place; no kind uses it yet.
    virtual void OnLocation(const eng::Collider* volume);
    virtual bool IsFulfilledKillQuest(int32_t count) const;
    virtual bool IsFulfilledLocalQuest(const eng::Collider* volume) const;
};
