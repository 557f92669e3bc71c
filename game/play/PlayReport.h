// What a scripted play ends with: frames run, the island, the player's level
// and experience, the wallet, kills, deaths and revivals, the weapons used and
// the kills of each, the inventory's item names, the saved keys the run
// changed, the state hash and the peak memory when play began and at the end,
// written as one JSON object. It watches the run once a frame (the player's
// kill, death and revival events, the experience gained, the weapon in use)
// and reads the rest at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/play/DataFolderSnapshot.h"

class Player;

class PlayReport {
public:
    // Takes the saved state the run starts from.
    void Begin();
    // Once a frame, at its end.
    void Watch();
    // Reads the end state; `saved` is the data folder after the run.
    void End(const DataFolderSnapshot& saved);

    // What a script's condition reads of the run so far: "kills" (with
    // `weapon`, the kills of that weapon only), "deaths" and "revivals";
    // nothing for another name.
    std::optional<double> Count(std::string_view name, std::string_view weapon = {}) const;

    // The members in the order above, so the file reads top down.
    nlohmann::ordered_json ToJson() const;
    // False with `error` set when the file cannot be written.
    bool Write(const std::string& path, std::string& error) const;

    std::string script;
    std::string failure;
    bool quit = false;
    int64_t frames = 0;
    std::string island;
    int32_t playerLevel = 0;
    int64_t experience = 0;
    int64_t experienceEarned = 0;
    int32_t gold = 0, gems = 0, coins = 0;
    int32_t goldEarned = 0;
    int kills = 0, deaths = 0, revivals = 0;
    // The weapon in use when the player first showed, then one more name for
    // each switch ("Combat", "Cutlass", "Combat").
    std::vector<std::string> weaponsUsed;
    // Kills by the weapon in use at the kill, in the order of each weapon's first kill.
    std::vector<std::pair<std::string, int>> killsByWeapon;
    std::vector<std::string> inventory;
    std::vector<std::string> changedKeys;
    uint64_t stateHash = 0;
    // Peak resident memory once play began (the first frame with a player, or
    // frame 600 of a run without one) and at the end; soak runs compare them.
    int64_t peakMemoryStart = 0, peakMemoryEnd = 0;

private:
    void Follow(Player* player);

    DataFolderSnapshot before;
    uint64_t followed = 0;  // instance id of the player whose events are counted
    bool walletSeen = false;
    int32_t firstGold = 0;
    bool experienceSeen = false;
    int32_t lastLevel = 0;
    int64_t lastExperience = 0, lastExperienceMax = 0;
};
