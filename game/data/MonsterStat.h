// One kind of monster as authored: its stats, kill rewards and drop table.
// Read by the monsters, the player's kill reward and the kill quests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "game/data/ItemDropChance.h"
#include "game/data/LanguageantIndex.h"

class MonsterStat : public eng::Asset {
    ENG_TYPE(MonsterStat, eng::Asset)

    std::string monterName;
    LanguageantIndex localizationMonterName = LanguageantIndex::loading;
    int32_t showLevel = 0;
    int32_t islandAppearIndex = 1;
    int32_t level = 1;
    int32_t baseHealth = 100;
    float respawnTime = 10;
    float deathTime = 30;
    float moveDistance = 10;
    float followDistance = 20;
    bool isAggressive = false;
    float aggressiveRange = 0;
    float inHungryHealthRecoveryRate = 0.1f;
    int32_t minRewardExperience = 0;
    int32_t maxRewardExperience = 0;
    int32_t minRewardGold = 0;
    int32_t maxRewardGold = 0;
    std::vector<ItemDropChance> dropChances;

    // Checks the loaded monster; a drop table without positive weight is
    // refused (emptied), so the monster drops nothing rather than always its last row.
    void Awake() override;

    // The shown name in the current language.
    std::string MonterName() const;

    // One row picked by weight; call only with a non-empty table.
    ItemDropChance GetDropItem() const;
    // The row that a roll in 0 ... 999 picks.
    static ItemDropChance PickByRoll(const std::vector<ItemDropChance>& rows, int roll);

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("monterName", monterName);
        v("localizationMonterName", localizationMonterName);
        v("showLevel", showLevel);
        v("islandAppearIndex", islandAppearIndex);
        v("level", level);
        v("baseHealth", baseHealth);
        v("respawnTime", respawnTime);
        v("deathTime", deathTime);
        v("moveDistance", moveDistance);
        v("followDistance", followDistance);
        v("isAggressive", isAggressive);
        v("aggressiveRange", aggressiveRange);
        v("inHungryHealthRecoveryRate", inHungryHealthRecoveryRate);
        v("minRewardExperience", minRewardExperience);
        v("maxRewardExperience", maxRewardExperience);
        v("minRewardGold", minRewardGold);
        v("maxRewardGold", maxRewardGold);
        v("dropChances", dropChances);
    }
};
