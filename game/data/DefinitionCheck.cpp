/*
 * Turns definitions into lists of fault texts, where an empty list means no rule was broken. The
 * checks that take const data compare entries with each other or with the known text ids, and
 * change nothing. The checks that take a non-const definition run its fields through FieldRules,
 * which reports a bad number and also writes a usable one into the field. Both kinds name the
 * entry through FileOf, and no state is kept between calls.
 */
#include "game/data/DefinitionCheck.h"

#include <map>
#include <tuple>
#include <utility>

#include "engine/core/Format.h"
#include "game/data/AccessoryData.h"
#include "game/data/SkillConfig.h"

namespace {

// The five trailing characters a fragment adds to its item's name.
constexpr size_t kFragmentSuffix = 5;
// Cards, shops and the HUD show it; a named sprite that does not exist reads as none.
constexpr const char* kNoIcon = "icon is unset or names no sprite";

// Appends one fault when the id matches no enumerator. The id is printed as a number, since an
// unknown one has no name to show.
void CheckTextId(std::vector<std::string>& faults, const std::string& where, const char* field,
                 LanguageantIndex id) {
    if (!DefinitionCheck::IsKnownTextId(id))
        faults.push_back(
            eng::Format("{0}: {1} {2} is not a known text id", where, field, static_cast<int32_t>(id)));
}

}  // namespace

std::string DefinitionCheck::FileOf(const eng::Asset& asset) {
    // An empty path marks an asset that was not loaded from a file. Otherwise the extension is
    // added: "Items/Katana" gives "Items/Katana.json".
    if (asset.ResourcePath().empty()) return "(made in code)";
    return asset.ResourcePath() + ".json";
}

bool DefinitionCheck::IsKnownTextId(LanguageantIndex id) {
    // The null pointer is never read; its type alone selects the enum's table. A number without an
    // enumerator is recognised by its empty name.
    return !EnumInfoOf(static_cast<LanguageantIndex*>(nullptr)).NameOf(static_cast<long long>(id)).empty();
}

// Works in two passes: the first reports each entry's own faults and collects the names, the
// second looks up the item behind each fragment. One pass would not do, because a fragment may
// stand in the list before its item.
std::vector<std::string> DefinitionCheck::CheckItems(const std::vector<const ItemData*>& items,
                                                     std::string_view listName) {
    std::vector<std::string> faults;
    std::map<std::string, const ItemData*, std::less<>> byName;
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemData* item = items[i];
        if (item == nullptr) {
            faults.push_back(
                eng::Format("{0}[{1}]: the item asset is missing", listName, static_cast<int>(i)));
            continue;
        }
        const std::string where = FileOf(*item) + " (item \"" + item->itemName + "\")";
        if (item->itemName.empty()) faults.push_back(where + ": itemName is empty");
        // emplace leaves an existing entry alone, so the first holder of a name stays and later
        // ones are reported against it. Empty names go in too, so a second unnamed item gets both
        // faults.
        auto [it, added] = byName.emplace(item->itemName, item);
        if (!added) faults.push_back(where + ": itemName is already used by " + FileOf(*it->second));
        CheckTextId(faults, where, "localizationNameId", item->localizationNameId);
        CheckTextId(faults, where, "localizationDesId", item->localizationDesId);
        if (!item->icon) faults.push_back(where + ": " + kNoIcon);
    }
    for (const ItemData* item : items) {
        // Null entries are still in the list here; the first pass reported them but did not remove
        // them.
        if (item == nullptr || item->itemType != ItemType::FLAGMENT) continue;
        const std::string& name = item->itemName;
        const std::string where = FileOf(*item) + " (item \"" + name + "\")";
        // Must come before the subtraction below, which is unsigned and would wrap for a shorter
        // name. A name of exactly five characters is refused too, as its base would be empty and
        // could match an unnamed item in the map.
        if (name.size() <= kFragmentSuffix) {
            faults.push_back(where + ": a fragment is named as its item plus five characters");
            continue;
        }
        // "KatanaPiece" has 11 characters, so the first 6 remain and "Katana" is looked up.
        const std::string base = name.substr(0, name.size() - kFragmentSuffix);
        auto it = byName.find(base);
        // Finding the name is not enough: a fragment cannot serve as the item of another fragment.
        if (it == byName.end() || it->second->itemType == ItemType::FLAGMENT)
            faults.push_back(
                where + ": a fragment is named as its item plus five characters, and there is no item \"" +
                base + "\"");
    }
    return faults;
}

// Same scheme as the first pass of CheckItems: a null entry is reported by its index, and a
// repeated name is reported against the first skin that has it.
std::vector<std::string> DefinitionCheck::CheckSkins(const std::vector<const SkinData*>& skins,
                                                     std::string_view listName) {
    std::vector<std::string> faults;
    std::map<std::string, const SkinData*, std::less<>> byName;
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinData* skin = skins[i];
        if (skin == nullptr) {
            faults.push_back(
                eng::Format("{0}[{1}]: the skin asset is missing", listName, static_cast<int>(i)));
            continue;
        }
        const std::string where = FileOf(*skin) + " (skin \"" + skin->skinName + "\")";
        if (skin->skinName.empty()) faults.push_back(where + ": skinName is empty");
        auto [it, added] = byName.emplace(skin->skinName, skin);
        if (!added) faults.push_back(where + ": skinName is already used by " + FileOf(*it->second));
        if (!skin->icon) faults.push_back(where + ": " + kNoIcon);
    }
    return faults;
}

// A range of 1 to 3 passes; 0 to 2 fails because it can give 0, and 3 to 1 fails because it is
// reversed.
bool DefinitionCheck::DropAmountIsPositive(const ItemDropChance& row) {
    return row.minAmount >= 1 && row.maxAmount >= row.minAmount;
}

// Only the sum counts, so single rows may weigh 0 as long as another is above it. An empty table
// sums to 0 and gives false, so callers that allow one test for it first.
bool DefinitionCheck::DropWeightsArePositive(const MonsterStat& monster) {
    float sum = 0;
    for (const ItemDropChance& row : monster.dropChances) sum += row.dropChance;
    return sum > 0;
}

std::vector<std::string> DefinitionCheck::CheckMonster(const MonsterStat& monster) {
    std::vector<std::string> faults;
    const std::string where = FileOf(monster) + " (monster \"" + monster.monterName + "\")";
    CheckTextId(faults, where, "localizationMonterName", monster.localizationMonterName);
    for (size_t i = 0; i < monster.dropChances.size(); ++i)
        if (!DropAmountIsPositive(monster.dropChances[i]))
            faults.push_back(
                eng::Format("{0}: dropChances[{1}] has the amount range {2} to {3}, which can give "
                            "nothing; the row is dropped",
                            where, static_cast<int>(i), monster.dropChances[i].minAmount,
                            monster.dropChances[i].maxAmount));
    // A monster without drops is valid; without the first condition its sum of 0 would be reported
    // as a fault.
    if (!monster.dropChances.empty() && !DropWeightsArePositive(monster))
        faults.push_back(where + ": the dropChances weights must sum above zero");
    return faults;
}

std::vector<std::string> DefinitionCheck::CheckNotifications(const OfflineNotificationData& notifications) {
    std::vector<std::string> faults;
    const std::string file = FileOf(notifications);
    // One rule for the eight lists below. The list name and row index go into the message, as in
    // "dailyNotificationData[2]", because the rows themselves are only told apart by position.
    const auto check = [&](const char* list, const std::vector<NotificationData>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string where = eng::Format("{0} ({1}[{2}])", file, list, static_cast<int>(i));
            CheckTextId(faults, where, "titleLanguageIndex", rows[i].titleLanguageIndex);
            CheckTextId(faults, where, "textLanguageIndex", rows[i].textLanguageIndex);
        }
    };
    check("dailyRewardNotificationData", notifications.dailyRewardNotificationData);
    check("dailyNotificationData", notifications.dailyNotificationData);
    check("woodenChessNotificationData", notifications.woodenChessNotificationData);
    check("goldenChessNotificationData", notifications.goldenChessNotificationData);
    check("woodenSpinnerNotificationData", notifications.woodenSpinnerNotificationData);
    check("goldenSpinnerNotificationData", notifications.goldenSpinnerNotificationData);
    check("freeGemNotificationData", notifications.freeGemNotificationData);
    check("freeGoldNotificationData", notifications.freeGoldNotificationData);
    return faults;
}

// Reports only: unlike the number rules it has no fallback, so the text stays empty and the caller
// learns of it from the result.
bool FieldRules::NotEmpty(std::string_view field, const std::string& value) {
    if (!value.empty()) return true;
    Fault(std::string(field) + " is empty");
    return false;
}

std::vector<std::string> DefinitionCheck::CheckSkillConfig(SkillConfig& config) {
    std::vector<std::string> faults;
    // The rules hold a reference to faults, so the vector has to be declared first and outlive
    // them.
    FieldRules rules(faults, FileOf(config) + " (skill \"" + config.skillName + "\")");
    // The limit must have the field's own type, 0 for an integer and 0.0f for a float, because
    // both deduce the same template parameter; a mix does not compile.
    rules.AtLeast("levelUnlock", config.levelUnlock, 0);
    rules.AtLeast("percentDamage", config.percentDamage, 0.0f);
    rules.AtLeast("manaCost", config.manaCost, 0);
    // A normal attack's coolDown below 0 is its speed (the cast takes
    // coolDown + 1 seconds), so only -1 and below leaves no cast at all.
    rules.Above("coolDown", config.coolDown, -1.0f, 0.0f);
    rules.AtLeast("castRange", config.castRange, 0.0f);
    return faults;
}

std::vector<std::string> DefinitionCheck::CheckItemNumbers(ItemData& item) {
    std::vector<std::string> faults;
    FieldRules rules(faults, FileOf(item) + " (item \"" + item.itemName + "\")");
    rules.NotEmpty("itemName", item.itemName);
    rules.AtLeast("price", item.price, 0);
    rules.AtLeast("sellPrice", item.sellPrice, 0);
    return faults;
}

std::vector<std::string> DefinitionCheck::CheckAccessoryNumbers(AccessoryData& accessory) {
    // Starts from the faults of the item's own numbers; the rules below append to the same list,
    // so one call covers both.
    std::vector<std::string> faults = CheckItemNumbers(accessory);
    FieldRules rules(faults, FileOf(accessory) + " (item \"" + accessory.itemName + "\")");
    // The pairs hold pointers to the fields, so that a fallback is written into the accessory and
    // not into a copy.
    for (auto [field, value] : {std::pair{"swordDamageBonus", &accessory.swordDamageBonus},
                                {"meleeDamageBonus", &accessory.meleeDamageBonus},
                                {"fruitDamageBonus", &accessory.fruitDamageBonus},
                                {"damageBonus", &accessory.damageBonus},
                                {"movementSpeedBonus", &accessory.movementSpeedBonus}})
        rules.AtLeast(field, *value, 0.0f);
    // A whole reduction would leave no cooldown, a whole defence no damage.
    for (auto [field, value] : {std::pair{"reduceAttackCooldown", &accessory.reduceAttackCooldown},
                                {"reduceSwordCoolDown", &accessory.reduceSwordCoolDown},
                                {"reduceMeleeCoolDown", &accessory.reduceMeleeCoolDown},
                                {"reduceFruitCoolDown", &accessory.reduceFruitCoolDown},
                                {"defenseAgainstAttack", &accessory.defenseAgainstAttack},
                                {"defenseAgainstSwordAttack", &accessory.defenseAgainstSwordAttack},
                                {"defenseAgainstFruitAttack", &accessory.defenseAgainstFruitAttack},
                                {"defenseAgainstMeleeAttack", &accessory.defenseAgainstMeleeAttack}})
        if (rules.AtLeast(field, *value, 0.0f)) rules.Below(field, *value, 1.0f, 0.0f);
    // These are whole points and not fractions, so values of 1 and more are ordinary and there is
    // no upper limit.
    rules.AtLeast("healthMaxBonus", accessory.healthMaxBonus, 0);
    rules.AtLeast("manaMaxBonus", accessory.manaMaxBonus, 0);
    return faults;
}

// Each negative bonus becomes 0, which means no bonus; an empty name is reported but kept.
std::vector<std::string> DefinitionCheck::CheckSkinNumbers(SkinData& skin) {
    std::vector<std::string> faults;
    FieldRules rules(faults, FileOf(skin) + " (skin \"" + skin.skinName + "\")");
    rules.NotEmpty("skinName", skin.skinName);
    rules.AtLeast("meleeBonus", skin.meleeBonus, 0);
    rules.AtLeast("fruitBonus", skin.fruitBonus, 0);
    rules.AtLeast("swordBonus", skin.swordBonus, 0);
    rules.AtLeast("defenseBonus", skin.defenseBonus, 0);
    return faults;
}

std::vector<std::string> DefinitionCheck::CheckMonsterNumbers(MonsterStat& monster) {
    std::vector<std::string> faults;
    FieldRules rules(faults, FileOf(monster) + " (monster \"" + monster.monterName + "\")");
    rules.NotEmpty("monterName", monster.monterName);
    rules.AtLeast("showLevel", monster.showLevel, 0);
    rules.Within("islandAppearIndex", monster.islandAppearIndex, 1, 6, 1);
    rules.AtLeast("level", monster.level, 1);
    // The fallback differs from the limit: a health of 1 is accepted as authored, while 0 becomes
    // 100.
    rules.AtLeast("baseHealth", monster.baseHealth, 1, 100);
    rules.Above("respawnTime", monster.respawnTime, 0.0f, 10.0f);
    // A time of 0 is allowed here, unlike respawnTime, which must be above it; -1 becomes 30.
    rules.AtLeast("deathTime", monster.deathTime, 0.0f, 30.0f);
    rules.AtLeast("moveDistance", monster.moveDistance, 0.0f);
    rules.AtLeast("followDistance", monster.followDistance, 0.0f);
    rules.AtLeast("aggressiveRange", monster.aggressiveRange, 0.0f);
    // A value outside the range is replaced and not clamped: 1.5 becomes 0.1, not 1.
    rules.Within("inHungryHealthRecoveryRate", monster.inHungryHealthRecoveryRate, 0.0f, 1.0f, 0.1f);
    // The minimum is corrected before the pair is compared. With -5 and -2 it becomes 0, and
    // Ordered then raises the maximum to 0. In the other order -5 and -2 would pass, leaving 0 and
    // -2. The gold pair follows the same order.
    rules.AtLeast("minRewardExperience", monster.minRewardExperience, 0);
    rules.Ordered("minRewardExperience", monster.minRewardExperience, "maxRewardExperience",
                  monster.maxRewardExperience);
    rules.AtLeast("minRewardGold", monster.minRewardGold, 0);
    rules.Ordered("minRewardGold", monster.minRewardGold, "maxRewardGold", monster.maxRewardGold);
    // Runs before repeats are removed, so the index in a message is the row's authored position.
    // It also means rows are compared with corrected weights: two otherwise equal rows with -1 and
    // 0 both hold 0 by then and count as repeats.
    for (size_t i = 0; i < monster.dropChances.size(); ++i)
        rules.AtLeast("dropChances[" + std::to_string(i) + "].dropChance", monster.dropChances[i].dropChance,
                      0.0f);
    // A row written twice (a copy left in) doubles that drop's weight.
    rules.DropRepeats("dropChances", monster.dropChances, [](const ItemDropChance& row) {
        // All five fields form the key, so two rows that differ only in amount or weight are both
        // kept.
        return std::tuple{row.rarity, row.itemType, row.minAmount, row.maxAmount, row.dropChance};
    });
    return faults;
}
