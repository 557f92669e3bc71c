// Checks of the reward tables (the daily calendar, the online milestones),
// run when their panels first start. Each fault names the file and the entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/DailyRewardData.h"
#include "game/data/OnlineRewardsData.h"

namespace RewardTableCheck {

// Which names the game database knows.
struct KnownNames {
    std::function<bool(const std::string&)> item;
    std::function<bool(const std::string&)> skin;
};

// Days 1 to n in order, each with a reward.
std::vector<std::string> CheckDays(const DailyRewardData& calendar, const KnownNames& known);
// No negative wait.
std::vector<std::string> CheckMilestones(const OnlineRewardsData& milestones, const KnownNames& known);
// Every record: a known icon; a known skin or item name; an amount of gold,
// gems or coins written as a positive whole number within 32 bits.
std::vector<std::string> CheckRewards(const std::vector<RewardData>& rewards, const std::string& where,
                                      const KnownNames& known);

}  // namespace RewardTableCheck
