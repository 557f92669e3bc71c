// The load check of the store's data with the chests' draw: run when the
// store first starts. Each fault names the file and the entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/ItemData.h"
#include "game/data/LuckySpinScriptSlot.h"
#include "game/data/StoreData.h"

namespace StoreDataCheck {

// What the chests draw from: the gacha pool, the scripted first rewards of
// each chest, and whether the game database knows an item by name.
struct Draw {
    std::vector<ItemData*> pool;
    std::vector<LuckySpinScriptSlot> wooden, golden;
    std::string scriptsWhere;  // the database's file, for the scripted rows
    std::function<bool(const std::string&)> knownItem;
};

// Chests: a positive cap, wait and price, shares of at least 0 whose first
// three sum to at most 100, and an item in the pool of every rarity they can
// roll. Packs: at least one of each kind, the first a free one (the HUD's
// badge reads it), positive amounts, caps and waits, gold packs for gems at a
// positive price. Scripted rows with an amount: an item the database knows.
std::vector<std::string> Check(const StoreData& store, const Draw& draw);

// The rarities a chest's shares can roll.
std::vector<ItemRarity> RollableRarities(const ChessData& chest);

}  // namespace StoreDataCheck
