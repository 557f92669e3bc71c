// A reward panel's rewarded ad with its retention events: the call event
// when it asks, then, only when the ad pays out, the reward first and the
// success event after it. Every reward panel asks through this.
#pragma once

#include <functional>
#include <string>

namespace RewardedOffer {

// "reward_call_follow_retention" with "retention_day" and "item".
void LogCall(const std::string& item);
// "reward_success_follow_retention" with "retention_day" and "item".
void LogSuccess(const std::string& item);
// The retention day of the event logger as decimal text; "0" before it exists.
std::string RetentionDay();

// Logs the call with `callItem`, asks the game's ad controller for a
// rewarded ad at `placement`; on success runs `reward`, then logs the
// success with `successItem`. False when the ad was refused.
bool Ask(const std::string& placement, const std::string& callItem, const std::string& successItem,
         std::function<void()> reward);

}  // namespace RewardedOffer
