// Fixed tuning numbers of play that are not remote settings; read by the
// reward, stat, targeting and staggered-update code.
#pragma once

#include <cstdint>

struct GameConfig {
    static constexpr int32_t refundStatVideo = 5;
    static constexpr int32_t refundStatGem = 25;
    static constexpr int32_t bonusX2GoldTimePerVid = 20;
    static constexpr int32_t bonusX2ExpTimePerVid = 20;
    static constexpr int32_t bonusRemoveAdsTimePerPurchase = 1440;
    static constexpr int32_t bonusRemoveAdsTimePerPurchaseTest = 1;
    static constexpr int32_t bonusCoinPerVideo = 1;
    static constexpr float ignoreTargetTime = 3.0f;
    static constexpr int32_t bonusAbilityPointPerLevel = 3;
    static constexpr float autoAttackScanRange = 26.0f;
    static constexpr float cancelTargetRange = 35.0f;
    static constexpr float attackToMoveRangeRatio = 0.75f;
    static constexpr bool isTestMode = false;
    static constexpr int32_t updateInterval = 5;
};
