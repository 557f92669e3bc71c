// The reward tables' load check against the live game database.
#pragma once

#include <vector>

#include "game/data/RewardTableCheck.h"

namespace RewardTables {

// The names the game database knows now (none without a database).
RewardTableCheck::KnownNames KnownToDatabase();
// Writes each fault of the calendar as an error line; true when there was none.
bool LogFaults(const DailyRewardData& calendar);
bool LogFaults(const OnlineRewardsData& milestones);

}  // namespace RewardTables
