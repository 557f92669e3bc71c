/*
 * Gathers the results of a scripted run and writes them as JSON. Begin takes the saved state to
 * compare with, Watch samples the player each frame and hooks the listeners that count kills,
 * deaths and revivals, and End takes a last sample before reading the final state. Gains in gold
 * and experience are measured from the first sample that found them, so what the player already
 * had is not counted. Count can be asked during the run.
 */
#include "game/play/PlayReport.h"

#include <algorithm>
#include <fstream>

#include "engine/app/ProcessMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/data/ItemData.h"
#include "game/entities/Entity.h"
#include "game/entities/Equipment.h"
#include "game/entities/Experience.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/play/StateHash.h"
#include "game/player/Player.h"
#include "game/world/Map.h"

namespace {

// The item name of the weapon the player fights with; empty without one.
std::string WeaponInUse(const Player* player) {
    const Equipment* gear = player != nullptr ? player->equipment.Get() : nullptr;
    const Weapon* weapon = gear != nullptr ? gear->weaponInUse() : nullptr;
    const Item* item = weapon != nullptr ? weapon->item.get() : nullptr;
    const ItemData* data = item != nullptr ? item->data.Get() : nullptr;
    return data != nullptr ? data->itemName : std::string();
}

}  // namespace

void PlayReport::Begin() {
    before = DataFolderSnapshot::Take();
}

void PlayReport::Follow(Player* player) {
    // Watch calls this every frame, so the id check keeps one player from getting the listeners
    // twice and counting each kill double. A player with a new id is hooked afresh, and the totals
    // carry on.
    if (player == nullptr || player->InstanceId() == followed) return;
    followed = player->InstanceId();
    // The listeners hold `this`, so the report must stay alive and in place for as long as these
    // events can fire.
    player->onDead.AddListener([this] { ++deaths; });
    player->onRevive.AddListener([this] { ++revivals; });
    if (Combat* combat = player->combat.Get())
        combat->onKilledEnemy.AddListener([this](Entity*) {
            ++kills;
            // Looked up at the moment of the kill, not when the listener was added, so a switch of
            // weapon in between is credited correctly.
            const std::string weapon = WeaponInUse(Player::localPlayer.Get());
            auto it = std::find_if(killsByWeapon.begin(), killsByWeapon.end(),
                                   [&](const auto& entry) { return entry.first == weapon; });
            if (it == killsByWeapon.end())
                killsByWeapon.emplace_back(weapon, 1);
            else
                ++it->second;
        });
}

std::optional<double> PlayReport::Count(std::string_view name, std::string_view weapon) const {
    if (name == "kills") {
        if (weapon.empty()) return kills;
        for (const auto& [used, count] : killsByWeapon)
            if (used == weapon) return count;
        // A weapon without kills is a known count of 0, unlike an unknown name, which gives
        // nothing.
        return 0;
    }
    // Only kills are split by weapon; deaths or revivals asked with one have no answer.
    if (!weapon.empty()) return std::nullopt;
    if (name == "deaths") return deaths;
    if (name == "revivals") return revivals;
    return std::nullopt;
}

void PlayReport::Watch() {
    Player* player = Player::localPlayer.Get();
    Follow(player);
    if (std::string weapon = WeaponInUse(player);
        !weapon.empty() && (weaponsUsed.empty() || weaponsUsed.back() != weapon))
        weaponsUsed.push_back(std::move(weapon));
    if (peakMemoryStart == 0 && (player != nullptr || eng::Runtime::Current().clock.frame >= 600))
        peakMemoryStart = eng::ProcessMemory::PeakResidentBytes();
    // The first frame with both a game manager and a player fixes the gold that goldEarned is
    // measured from.
    if (const GameManager* gm = GameManager::Instance.Get(); gm && !walletSeen && player) {
        walletSeen = true;
        firstGold = gm->gameData.goldAmount;
    }
    const Experience* xp = player ? player->GetComponent<Experience>() : nullptr;
    const int32_t level = player && player->level ? player->level->current : 0;
    // Without an experience component the last sample stays as it is, and the next one found is
    // compared with it.
    if (xp == nullptr) return;
    const int64_t now = xp->_current;
    // The first sample only sets the baseline. Going from 80 to 95 on the same level adds 15;
    // going from 80 of 100 to 15 on the next level adds 20 + 15 = 35. A fall in experience adds
    // nothing.
    if (experienceSeen) {
        // A level-up empties the bar: what filled the old level counts too.
        if (level == lastLevel)
            experienceEarned += std::max<int64_t>(0, now - lastExperience);
        else if (level > lastLevel)
            experienceEarned += std::max<int64_t>(0, lastExperienceMax - lastExperience) + now;
    }
    experienceSeen = true;
    lastLevel = level;
    lastExperience = now;
    lastExperienceMax = xp->max();
}

void PlayReport::End(const DataFolderSnapshot& saved) {
    // One more sample first, so that changes since the last Watch still reach the totals.
    Watch();
    frames = eng::Runtime::Current().clock.frame;
    island.clear();
    if (const Map* map = eng::FindObjectOfType<Map>(true)) island = map->gameObject()->scene().name();
    if (const GameManager* gm = GameManager::Instance.Get()) {
        gold = gm->gameData.goldAmount;
        gems = gm->gameData.gemAmount;
        coins = gm->gameData.coinAmount;
        goldEarned = walletSeen ? gold - firstGold : 0;
    }
    inventory.clear();
    if (const Player* player = Player::localPlayer.Get()) {
        playerLevel = player->level ? player->level->current : 0;
        if (const Experience* xp = player->GetComponent<Experience>()) experience = xp->_current;
        if (const Inventory* inv = player->inventory.Get())
            for (const std::shared_ptr<InventorySlot>& slot : inv->slots)
                if (slot && slot->item && slot->item->data) inventory.push_back(slot->item->data->itemName);
    }
    // Compares with the snapshot from Begin, which must therefore have run before play started.
    changedKeys = DataFolderSnapshot::ChangedKeys(before, saved);
    stateHash = StateHash::Compute();
    peakMemoryEnd = eng::ProcessMemory::PeakResidentBytes();
    // A run that ended before the start sample was taken reports the same peak for both.
    if (peakMemoryStart == 0) peakMemoryStart = peakMemoryEnd;
}

nlohmann::ordered_json PlayReport::ToJson() const {
    // The ordered type keeps keys in the order they are set here; a plain json object would sort
    // them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["script"] = script;
    j["passed"] = failure.empty();
    // The failure key is present only in a failed run, so readers should test `passed` first.
    if (!failure.empty()) j["failure"] = failure;
    j["quit"] = quit;
    j["frames"] = frames;
    j["island"] = island;
    j["playerLevel"] = playerLevel;
    j["experience"] = experience;
    j["experienceEarned"] = experienceEarned;
    j["gold"] = gold;
    j["gems"] = gems;
    j["coins"] = coins;
    j["goldEarned"] = goldEarned;
    j["kills"] = kills;
    j["deaths"] = deaths;
    j["revivals"] = revivals;
    j["weaponsUsed"] = weaponsUsed;
    nlohmann::ordered_json byWeapon = nlohmann::ordered_json::object();
    for (const auto& [weapon, count] : killsByWeapon) byWeapon[weapon] = count;
    j["killsByWeapon"] = byWeapon;
    j["inventory"] = inventory;
    j["changedKeys"] = changedKeys;
    j["stateHash"] = StateHash::Hex(stateHash);
    j["peakMemoryStartMB"] = static_cast<double>(peakMemoryStart) / (1 << 20);
    j["peakMemoryEndMB"] = static_cast<double>(peakMemoryEnd) / (1 << 20);
    return j;
}

bool PlayReport::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << "\n";
    out.close();
    // Tested after close, because buffered text may fail only when it is flushed. A file that
    // never opened ends up here too, since writes to a failed stream do nothing and leave it
    // failed.
    if (!out) {
        error = "cannot write the play report '" + path + "'";
        return false;
    }
    return true;
}
