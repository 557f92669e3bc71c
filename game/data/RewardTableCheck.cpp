/*
 * Walks the reward tables entry by entry and returns each problem as a line of text, changing
 * nothing in the tables. CheckDays and CheckMilestones test their own fields, build a location
 * string for the entry, and hand its slots with that string to CheckRewards, whose faults they
 * append to their own. A fault does not stop the walk, so one run reports them all, and an empty
 * result means no rule was broken.
 */
#include "game/data/RewardTableCheck.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Format.h"
#include "game/data/DefinitionCheck.h"

namespace {

// from_chars accepts no leading space or plus sign and stops at the first character that is not a
// digit, so the test at == end is what rejects "12x". "2147483648" gives a range error, "-5"
// parses but fails value > 0, and empty text is an error.
bool IsPositiveAmount(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value > 0;
}

void AppendRewardFaults(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

namespace RewardTableCheck {

std::vector<std::string> CheckRewards(const std::vector<RewardData>& rewards, const std::string& where,
                                      const KnownNames& known) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData& reward = rewards[i];
        const std::string at = eng::Format("{0} slots[{1}]", where, static_cast<int>(i));
        if (!reward.icon) faults.push_back(at + ": icon is unset or names no sprite");
        switch (reward.type) {
            case RewardType::SKIN:
                // An unset lookup counts as an unknown name; calling an empty std::function would
                // throw.
                if (!known.skin || !known.skin(reward.text))
                    faults.push_back(at + ": no skin is named \"" + reward.text + "\"");
                break;
            case RewardType::EQUIPMENT:
                if (!known.item || !known.item(reward.text))
                    faults.push_back(at + ": no item is named \"" + reward.text + "\"");
                break;
            case RewardType::GOLD:
            case RewardType::GEM:
            case RewardType::COIN:
                if (!IsPositiveAmount(reward.text))
                    faults.push_back(at + ": the amount \"" + reward.text +
                                     "\" is not a positive whole number within 32 bits");
                break;
            case RewardType::REMOVE_ADS:
                break;
        }
    }
    return faults;
}

std::vector<std::string> CheckDays(const DailyRewardData& calendar, const KnownNames& known) {
    std::vector<std::string> faults;
    const std::string file = DefinitionCheck::FileOf(calendar);
    if (calendar.data.empty()) faults.push_back(file + ": the calendar has no day");
    for (size_t i = 0; i < calendar.data.size(); ++i) {
        const DayRewardData& day = calendar.data[i];
        const std::string where = eng::Format("{0} (data[{1}], day {2})", file, static_cast<int>(i), day.day);
        // Entry i must hold day i + 1. With days 1, 2, 2 the entry at index 2 is reported as day 2
        // standing where day 3 belongs.
        if (day.day != static_cast<int32_t>(i) + 1)
            faults.push_back(eng::Format("{0}: day {1} stands where day {2} belongs", where, day.day,
                                         static_cast<int>(i) + 1));
        if (day.slots.empty()) faults.push_back(where + ": the day has no reward");
        AppendRewardFaults(faults, CheckRewards(day.slots, where, known));
    }
    return faults;
}

// Unlike the calendar, an empty table is no fault here, and a wait of 0 passes.
std::vector<std::string> CheckMilestones(const OnlineRewardsData& milestones, const KnownNames& known) {
    std::vector<std::string> faults;
    const std::string file = DefinitionCheck::FileOf(milestones);
    for (size_t i = 0; i < milestones.data.size(); ++i) {
        const OnlineRewardData& milestone = milestones.data[i];
        const std::string where = eng::Format("{0} (data[{1}])", file, static_cast<int>(i));
        if (milestone.time < 0)
            faults.push_back(eng::Format("{0}: the wait of {1} minutes is negative", where, milestone.time));
        if (milestone.slots.empty()) faults.push_back(where + ": the milestone has no reward");
        AppendRewardFaults(faults, CheckRewards(milestone.slots, where, known));
    }
    return faults;
}

}  // namespace RewardTableCheck
