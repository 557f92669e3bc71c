/*
 * Cleans a monster's drop table on loading and later draws rows from it by weight. Awake drops
 * unusable rows first, so the draw can rely on positive weights.
 */
#include "game/data/MonsterStat.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DefinitionCheck.h"
#include "game/services/LanguageManager.h"

void MonsterStat::Awake() {
    for (const std::string& fault : DefinitionCheck::CheckMonsterNumbers(*this)) eng::Log::Error(fault);
    for (const std::string& fault : DefinitionCheck::CheckMonster(*this)) eng::Log::Error(fault);
    // Runs after the checks, which thus still see the refused rows, and before the weight test,
    // which judges just the rows that stay.
    std::erase_if(dropChances,
                  [](const ItemDropChance& row) { return !DefinitionCheck::DropAmountIsPositive(row); });
    if (!DefinitionCheck::DropWeightsArePositive(*this)) dropChances.clear();
}

std::string MonsterStat::MonterName() const {
    return LanguageManager::Translate(localizationMonterName);
}

ItemDropChance MonsterStat::GetDropItem() const {
    return PickByRoll(dropChances, eng::Random::Range(0, 1000));
}

ItemDropChance MonsterStat::PickByRoll(const std::vector<ItemDropChance>& rows, int roll) {
    if (rows.empty()) return {};
    float sum = 0;
    for (const ItemDropChance& row : rows) sum += row.dropChance;
    if (sum > 0) {
        float total = 0;
        for (const ItemDropChance& row : rows) {
            // Scales the weights to a total of 1000: weights 1 and 3 end at 250 and 1000, so roll
            // 249 picks the first row and 250 the second.
            total += (1000 / sum) * row.dropChance;
            if (total > static_cast<float>(roll)) return row;
        }
    }
    // Float error at the top, or a table the loader should have refused: the
    // caller still needs a row.
    return rows.back();
}
