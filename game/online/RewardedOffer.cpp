/*
 * Surrounds a rewarded-ad request with two analytics events of the same shape. Ask logs the call
 * before it asks, so refused requests are counted too, while the success is logged from inside the
 * callback and so waits for the ad controller to run it. No state is kept here: the retention day
 * is read anew for each event.
 */
#include "game/online/RewardedOffer.h"

#include <vector>

#include "engine/device/Analytics.h"
#include "game/online/LogFirebaseManager.h"
#include "game/online/MyAdsController.h"
#include "game/services/GAManager.h"

namespace {

void LogRetentionEvent(const std::string& name, const std::string& item) {
    Orvik::Firebase::Analytics::GAManager::LogEvent(
        name, std::vector<eng::AnalyticsParameter>{{"retention_day", RewardedOffer::RetentionDay()},
                                                   {"item", item}});
}

}  // namespace

namespace RewardedOffer {

std::string RetentionDay() {
    const LogFirebaseManager* logger = LogFirebaseManager::Instance.Get();
    return std::to_string(logger != nullptr ? logger->WhatIsDay() : 0);
}

void LogCall(const std::string& item) {
    LogRetentionEvent("reward_call_follow_retention", item);
}

void LogSuccess(const std::string& item) {
    LogRetentionEvent("reward_success_follow_retention", item);
}

bool Ask(const std::string& placement, const std::string& callItem, const std::string& successItem,
         std::function<void()> reward) {
    LogCall(callItem);
    // The reward and `successItem` are captured by value because the callback can run after Ask
    // has returned.
    return MyAdsController::Instance()->ShowRewardedAd(placement, [reward = std::move(reward), successItem] {
        if (reward) reward();
        LogSuccess(successItem);
    });
}

}  // namespace RewardedOffer
