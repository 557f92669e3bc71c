/*
 * Runs the reward table checks with name lookups backed by the live game database, and logs what
 * they find. Both LogFaults overloads follow the same path: build the lookups, collect the fault
 * texts, write them out and report whether the list was empty.
 */
#include "game/gameplay/RewardTables.h"

#include <string>

#include "engine/core/Log.h"
#include "game/gameplay/GameDatabase.h"

namespace {

bool WriteRewardTableFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) eng::Log::Error(fault);
    return faults.empty();
}

}  // namespace

namespace RewardTables {

RewardTableCheck::KnownNames KnownToDatabase() {
    // Each lookup fetches the database when it is called, not when it is built; without one, each
    // name counts as unknown.
    return {[](const std::string& name) {
                const GameDatabase* database = GameDatabase::Instance();
                return database != nullptr && database->GetItemDataByName(name) != nullptr;
            },
            [](const std::string& name) {
                const GameDatabase* database = GameDatabase::Instance();
                return database != nullptr && database->GetSkinByName(name) != nullptr;
            }};
}

bool LogFaults(const DailyRewardData& calendar) {
    return WriteRewardTableFaults(RewardTableCheck::CheckDays(calendar, KnownToDatabase()));
}

bool LogFaults(const OnlineRewardsData& milestones) {
    return WriteRewardTableFaults(RewardTableCheck::CheckMilestones(milestones, KnownToDatabase()));
}

}  // namespace RewardTables
