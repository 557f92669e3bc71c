/*
 * Derives a skin's price and ability lines from its authored fields: the price comes from the game
 * settings through the skin's group, the lines from its own bonuses. Both are worked out anew on
 * each call, so the skin stores neither. Awake runs the bonus check and logs its faults.
 */
#include "game/data/SkinData.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/DefinitionCheck.h"
#include "game/framework/GameSettings.h"

namespace {

int32_t GroupPrice(SkinGroup group, const Orvik::GameSettings& s) {
    switch (group) {
        case SkinGroup::Group1:
            return s.multiplier_skin_group_1;
        case SkinGroup::Group2:
            return s.multiplier_skin_group_2;
        case SkinGroup::Group3:
            return s.multiplier_skin_group_3;
        case SkinGroup::Group4:
            return s.multiplier_skin_group_4;
        case SkinGroup::Group5:
            return s.multiplier_skin_group_5;
        case SkinGroup::Group6:
            return s.multiplier_skin_group_6;
        case SkinGroup::Group7:
            return s.multiplier_skin_group_7;
        // A group outside the seven is priced at 1, not free.
        default:
            return 1;
    }
}

}  // namespace

int32_t SkinData::Price() const {
    const Orvik::GameSettings* live = Orvik::GameSettings::Instance();
    // A remote price below zero would pay the player for the skin.
    return std::max(GroupPrice(skinGroup, live != nullptr ? *live : Orvik::GameSettings::Defaults()), 0);
}

std::vector<AbilityInfo> SkinData::GetAbilityInfos() const {
    std::vector<AbilityInfo> lines;
    // A bonus of 0 or less gives no line: melee 3 with the rest at 0 yields just "Melee" with
    // "+3".
    const auto add = [&lines](const char* label, int32_t bonus) {
        if (bonus > 0) lines.push_back({label, eng::Format("+{0}", bonus)});
    };
    add("Melee", meleeBonus);
    add("Defense", defenseBonus);
    add("Sword", swordBonus);
    add("Kelvo Fruit", fruitBonus);
    return lines;
}

void SkinData::Awake() {
    for (const std::string& fault : DefinitionCheck::CheckSkinNumbers(*this)) eng::Log::Error(fault);
}
