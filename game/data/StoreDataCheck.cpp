/*
 * Tests the store's chests, packs and scripted chest rewards and collects the faults as text,
 * without altering the data. Check takes the chests first, then the gem packs, the gold packs and
 * the scripted rows, passing one fault list to the helpers, which append to it in that order.
 * RollableRarities works out which rarities a chest can give, and the chest check uses it to
 * demand a matching item in the pool.
 */
#include "game/data/StoreDataCheck.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/data/DefinitionCheck.h"

namespace {

void StoreFieldPositive(std::vector<std::string>& faults, const std::string& where, const char* field, double value) {
    // Written as a negated test so that NaN, which is not above 0 either, is reported too.
    if (!(value > 0))
        faults.push_back(eng::Format("{0}: {1} is {2}; it must be above 0", where, field, value));
}

void StoreCheckChest(std::vector<std::string>& faults, const std::string& where, const ChessData& chest,
                const std::vector<ItemData*>& pool) {
    StoreFieldPositive(faults, where, "maxFreeInDay", chest.maxFreeInDay);
    StoreFieldPositive(faults, where, "freeDuration", chest.freeDuration);
    StoreFieldPositive(faults, where, "price", chest.price);
    const int32_t shares[] = {chest.commonProb, chest.uncommonProb, chest.rareProb, chest.legendaryProb};
    const char* names[] = {"commonProb", "uncommonProb", "rareProb", "legendaryProb"};
    for (size_t i = 0; i < 4; ++i)
        if (shares[i] < 0)
            faults.push_back(
                eng::Format("{0}: {1} is {2}; a share is at least 0", where, names[i], shares[i]));
    // Summed in 64 bits, since three 32-bit shares could overflow. legendaryProb stays out of the
    // sum: the legendary chance is what the other three leave below 100.
    const int64_t rolled = int64_t{chest.commonProb} + chest.uncommonProb + chest.rareProb;
    if (rolled > 100)
        faults.push_back(eng::Format("{0}: commonProb, uncommonProb and rareProb sum to {1}, above 100",
                                     where, static_cast<int>(rolled)));
    // A rarity that cannot be rolled may be absent from the pool. Shares of 70, 30 and 0 demand a
    // common and an uncommon item and no other; with an empty pool each rollable rarity is
    // reported. The item pointers are read directly, so the pool must hold no null.
    for (ItemRarity rarity : StoreDataCheck::RollableRarities(chest))
        if (std::none_of(pool.begin(), pool.end(),
                         [rarity](const ItemData* item) { return item->rarity == rarity; }))
            faults.push_back(where + ": the chest can roll " + eng::EnumName(rarity) +
                             " but the gacha pool holds no such item");
}

void StoreCheckFreePack(std::vector<std::string>& faults, const std::string& where, int32_t maxFreeInDay,
                   int32_t freeDuration) {
    StoreFieldPositive(faults, where, "maxFreeInDay", maxFreeInDay);
    StoreFieldPositive(faults, where, "freeDuration", freeDuration);
}

void StoreCheckScript(std::vector<std::string>& faults, const std::string& where, const char* list,
                 const std::vector<LuckySpinScriptSlot>& rows,
                 const std::function<bool(const std::string&)>& known) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const LuckySpinScriptSlot& row = rows[i];
        // A row with an amount of 0 or less is skipped, so it may lack an item.
        if (row.amount <= 0) continue;
        const std::string at = eng::Format("{0} {1}[{2}]", where, list, static_cast<int>(i));
        if (!row.item)
            faults.push_back(at + ": a row with an amount needs an item");
        else if (!known || !known(row.item->itemName))
            faults.push_back(at + ": the game database knows no item \"" + row.item->itemName + "\"");
    }
}

}  // namespace

namespace StoreDataCheck {

std::vector<ItemRarity> RollableRarities(const ChessData& chest) {
    std::vector<ItemRarity> out;
    if (chest.commonProb > 0) out.push_back(ItemRarity::COMMON);
    if (chest.uncommonProb > 0) out.push_back(ItemRarity::UNCOMMON);
    if (chest.rareProb > 0) out.push_back(ItemRarity::RARE);
    // LEGENDARY depends on the remainder, not on legendaryProb: shares of 60, 25 and 10 sum to 95,
    // so it can be rolled even when legendaryProb is 0, while a sum of exactly 100 rules it out.
    if (int64_t{chest.commonProb} + chest.uncommonProb + chest.rareProb < 100)
        out.push_back(ItemRarity::LEGENDARY);
    return out;
}

std::vector<std::string> Check(const StoreData& store, const Draw& draw) {
    std::vector<std::string> faults;
    const std::string file = DefinitionCheck::FileOf(store);
    StoreCheckChest(faults, file + " (woodenChess)", store.woodenChess, draw.pool);
    StoreCheckChest(faults, file + " (goldenChess)", store.goldenChess, draw.pool);
    if (store.gemPacks.empty()) faults.push_back(file + ": gemPacks holds no pack");
    for (size_t i = 0; i < store.gemPacks.size(); ++i) {
        const GemPackData& pack = store.gemPacks[i];
        const std::string where = eng::Format("{0} (gemPacks[{1}])", file, static_cast<int>(i));
        StoreFieldPositive(faults, where, "gemReceive", pack.gemReceive);
        // A pack in another currency gets just the currency fault; its cap and wait are not
        // tested.
        if (pack.currency != Currency::ADS)
            faults.push_back(where + ": currency is " + eng::EnumName(pack.currency) +
                             "; only rewarded-ad (ADS) gem packs can be claimed");
        else
            StoreCheckFreePack(faults, where, pack.maxFreeInDay, pack.freeDuration);
    }
    if (store.goldPacks.empty()) faults.push_back(file + ": goldPacks holds no pack");
    for (size_t i = 0; i < store.goldPacks.size(); ++i) {
        const GoldPackData& pack = store.goldPacks[i];
        const std::string where = eng::Format("{0} (goldPacks[{1}])", file, static_cast<int>(i));
        StoreFieldPositive(faults, where, "baseGoldReceive", pack.baseGoldReceive);
        if (pack.currency == Currency::ADS)
            StoreCheckFreePack(faults, where, pack.maxFreeInDay, pack.freeDuration);
        else if (pack.currency == Currency::GEM)
            StoreFieldPositive(faults, where, "price", pack.price);
        else
            faults.push_back(where + ": currency is " + eng::EnumName(pack.currency) +
                             "; a gold pack is claimed by rewarded ad (ADS) or bought with gems (GEM)");
        // Applies on top of the currency rules above: a first pack sold for gems at a valid price
        // passes those but fails here. An empty list does not reach this test and is reported
        // before the loop.
        if (i == 0 && pack.currency != Currency::ADS)
            faults.push_back(where +
                             ": the first gold pack must be the free one (ADS); the store's badge reads it");
    }
    StoreCheckScript(faults, draw.scriptsWhere, "woodenChessRewardScript", draw.wooden, draw.knownItem);
    StoreCheckScript(faults, draw.scriptsWhere, "godenChessRewardScript", draw.golden, draw.knownItem);
    return faults;
}

}  // namespace StoreDataCheck
