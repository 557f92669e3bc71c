/*
 * Checks the island list against the scene build list and finds the island that a level opens.
 * Check gathers its faults and goes on, so one run can report several for the same island.
 */
#include "game/world/travel/TeleportData.h"

#include <algorithm>
#include <set>

std::vector<std::string> TeleportData::Check(const std::vector<GateData>& gateData,
                                             const std::vector<std::string>& buildList, int32_t startLevel) {
    std::vector<std::string> faults;
    if (gateData.size() < 4) faults.push_back("TeleportData: fewer than four islands");
    if (!gateData.empty() && gateData.front().levelUnlock > startLevel)
        faults.push_back("TeleportData: the first island opens above the starting level");
    std::set<std::string> seen;
    for (size_t i = 0; i < gateData.size(); ++i) {
        const GateData& gate = gateData[i];
        const std::string where =
            "TeleportData: island " + std::to_string(i + 1) + " (" + gate.sceneName + ")";
        if (!seen.insert(gate.sceneName).second) faults.push_back(where + " is listed twice");
        // Equal levels are a fault too: after an island at 10, the next must open at 11 or later.
        // UnlockedAt relies on this, as it could never return the second of two equal ones.
        if (i > 0 && gate.levelUnlock <= gateData[i - 1].levelUnlock)
            faults.push_back(where + " does not open above the island before it");
        // The scene's position in the build list is its index, so a scene found third must carry
        // sceneIndex 2.
        const auto at = std::find(buildList.begin(), buildList.end(), gate.sceneName);
        if (at == buildList.end())
            faults.push_back(where + " is not in the scene build list");
        else if (gate.sceneIndex != static_cast<int32_t>(at - buildList.begin()))
            faults.push_back(where + " has build index " + std::to_string(gate.sceneIndex) +
                             ", the build list says " + std::to_string(at - buildList.begin()));
    }
    return faults;
}

// Needs an exact match: with islands at 10 and 20, level 10 gives the first and level 11 gives
// null. The pointer leads into gateData and holds only while that list is unchanged.
const GateData* TeleportData::UnlockedAt(int32_t level) const {
    for (const GateData& gate : gateData)
        if (gate.levelUnlock == level) return &gate;
    return nullptr;
}
