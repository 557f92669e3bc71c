// Checks of the authored definitions, run when they load (the game database
// and each monster). Every fault is one text naming the file and the entry, so
// a broken asset is found from the log line alone.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Format.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/MonsterStat.h"
#include "game/data/OfflineNotificationData.h"
#include "game/data/SkinData.h"

class AccessoryData;
class SkillConfig;

// The rules for the numbers and lists an author sets in one entry: each broken
// rule is one fault naming the entry and the field, and the value is put back
// to the entry's fallback so play goes on with a harmless one. New kinds of
// definition (skills, their templates) check theirs with these:
//
//   FieldRules rules(faults, DefinitionCheck::FileOf(config) + " (skill \"Punch\")");
//   rules.AtLeast("manaCost", config.manaCost, 0);
//   rules.Above("coolDown", config.coolDown, -1.0f, 0.0f);
class FieldRules {
public:
    FieldRules(std::vector<std::string>& faults, std::string where)
        : faults(faults), where(std::move(where)) {}

    // value >= lowest; otherwise `fallback` (lowest when not given) is used.
    template <class T>
    bool AtLeast(std::string_view field, T& value, T lowest) {
        return AtLeast(field, value, lowest, lowest);
    }
    template <class T>
    bool AtLeast(std::string_view field, T& value, T lowest, T fallback) {
        if (value >= lowest) return true;
        return Refuse(field, value, fallback, "is below " + eng::ToText(lowest));
    }
    // value > bound; otherwise `fallback` is used.
    template <class T>
    bool Above(std::string_view field, T& value, T bound, T fallback) {
        if (value > bound) return true;
        return Refuse(field, value, fallback, "is not above " + eng::ToText(bound));
    }
    // value < bound; otherwise `fallback` is used.
    template <class T>
    bool Below(std::string_view field, T& value, T bound, T fallback) {
        if (value < bound) return true;
        return Refuse(field, value, fallback, "is not below " + eng::ToText(bound));
    }
    // lowest <= value <= highest; otherwise `fallback` is used.
    template <class T>
    bool Within(std::string_view field, T& value, T lowest, T highest, T fallback) {
        if (value >= lowest && value <= highest) return true;
        return Refuse(field, value, fallback,
                      "is outside " + eng::ToText(lowest) + " to " + eng::ToText(highest));
    }
    // low <= high; otherwise `high` takes `low`'s value.
    template <class T>
    bool Ordered(std::string_view lowField, const T& low, std::string_view highField, T& high) {
        if (low <= high) return true;
        Fault(std::string(highField) + " " + eng::ToText(high) + " is below " + std::string(lowField) + " " +
              eng::ToText(low) + "; " + eng::ToText(low) + " is used");
        high = low;
        return false;
    }
    bool NotEmpty(std::string_view field, const std::string& value);

    // Rows of `list` whose key an earlier row has: each is a fault naming
    // both rows and is removed, so a table holds every key once.
    template <class Row, class Key>
    void DropRepeats(std::string_view list, std::vector<Row>& rows, Key key) {
        std::map<std::decay_t<decltype(key(rows.front()))>, size_t> first;
        std::vector<Row> kept;
        kept.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            auto [it, added] = first.emplace(key(rows[i]), i);
            if (added) {
                kept.push_back(std::move(rows[i]));
                continue;
            }
            Fault(std::string(list) + "[" + std::to_string(i) + "] repeats " + std::string(list) + "[" +
                  std::to_string(it->second) + "]; the row is dropped");
        }
        rows = std::move(kept);
    }

    void Fault(const std::string& text) { faults.push_back(where + ": " + text); }

private:
    template <class T>
    bool Refuse(std::string_view field, T& value, T fallback, const std::string& why) {
        Fault(std::string(field) + " " + eng::ToText(value) + " " + why + "; " + eng::ToText(fallback) +
              " is used");
        value = fallback;
        return false;
    }

    std::vector<std::string>& faults;
    std::string where;
};

class DefinitionCheck {
public:
    // The asset's file under the assets folder, or a note that it was made in code.
    static std::string FileOf(const eng::Asset& asset);
    static bool IsKnownTextId(LanguageantIndex id);

    // Unique names, known text ids, an icon, and fragments named as their item
    // plus five trailing characters (skins: unique names and an icon).
    // `listName` names the list in the messages; a null entry is a missing asset.
    static std::vector<std::string> CheckItems(const std::vector<const ItemData*>& items,
                                               std::string_view listName);
    static std::vector<std::string> CheckSkins(const std::vector<const SkinData*>& skins,
                                               std::string_view listName);
    // Known text id, and drop weights summing above zero.
    static std::vector<std::string> CheckMonster(const MonsterStat& monster);
    static bool DropWeightsArePositive(const MonsterStat& monster);
    // A drop row whose amount range can give 0 (or is reversed) hands out nothing.
    static bool DropAmountIsPositive(const ItemDropChance& row);
    static std::vector<std::string> CheckNotifications(const OfflineNotificationData& notifications);

    // The numbers of one definition, each out-of-range one put back to a
    // harmless value (FieldRules); run when the definition loads.
    static std::vector<std::string> CheckSkillConfig(SkillConfig& config);
    static std::vector<std::string> CheckItemNumbers(ItemData& item);
    static std::vector<std::string> CheckAccessoryNumbers(AccessoryData& accessory);
    static std::vector<std::string> CheckSkinNumbers(SkinData& skin);
    // Stats, ranges and a drop table without a row written twice.
    static std::vector<std::string> CheckMonsterNumbers(MonsterStat& monster);
};
