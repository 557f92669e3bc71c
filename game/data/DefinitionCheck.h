// Checks of the authored definitions, run when they load (the game database
// and each monster). Every fault is one text naming the file and the entry, so
// a broken asset is found from the log line alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/MonsterStat.h"
#include "game/data/OfflineNotificationData.h"
#include "game/data/SkinData.h"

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
};
