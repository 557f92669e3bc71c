/*
 * Turns an accessory's bonuses into translated card lines, and logs faults in its numbers when it
 * awakes. Lines appear in the order of the calls in GetAbilityInfos, and a bonus of zero or less
 * gives none.
 */
#include "game/data/AccessoryData.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/DefinitionCheck.h"
#include "game/services/LanguageManager.h"

namespace {

// The general number form: as many digits as needed, at most 7 significant.
std::string GeneralNumber(float value) {
    char buf[32];
    // Seven digits hide float noise: 0.15f times 100 may land just above 15 and still prints as
    // 15. Trailing zeros are dropped too.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace

std::vector<AbilityInfo> AccessoryData::GetAbilityInfos() const {
    std::vector<AbilityInfo> lines;
    // Bonuses are stored as fractions, so 0.125 reads "+12.5%".
    const auto percent = [&lines](LanguageantIndex label, float fraction) {
        if (fraction > 0)
            lines.push_back({LanguageManager::Translate(label), "+" + GeneralNumber(fraction * 100) + "%"});
    };
    // Whole amounts are shown as they are: 50 reads "+50".
    const auto flat = [&lines](LanguageantIndex label, int32_t amount) {
        if (amount > 0) lines.push_back({LanguageManager::Translate(label), eng::Format("+{0}", amount)});
    };
    // Reordering these calls reorders the card.
    percent(LanguageantIndex::damage, damageBonus);
    percent(LanguageantIndex::sword_damage, swordDamageBonus);
    percent(LanguageantIndex::melee_damage, meleeDamageBonus);
    percent(LanguageantIndex::fruit_damage, fruitDamageBonus);
    percent(LanguageantIndex::reduce_attack_cooldown, reduceAttackCooldown);
    percent(LanguageantIndex::reduce_sword_cooldown, reduceSwordCoolDown);
    percent(LanguageantIndex::reduce_melee_cooldown, reduceMeleeCoolDown);
    percent(LanguageantIndex::reduce_fruit_cooldown, reduceFruitCoolDown);
    percent(LanguageantIndex::defense_against_attack, defenseAgainstAttack);
    percent(LanguageantIndex::defence_against_sword_attack, defenseAgainstSwordAttack);
    flat(LanguageantIndex::health, healthMaxBonus);
    flat(LanguageantIndex::mana, manaMaxBonus);
    percent(LanguageantIndex::move_speed, movementSpeedBonus);
    return lines;
}

// Faults are only reported; the numbers stay as they were loaded and the accessory remains in use.
void AccessoryData::Awake() {
    for (const std::string& fault : DefinitionCheck::CheckAccessoryNumbers(*this)) eng::Log::Error(fault);
}
