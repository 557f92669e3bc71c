// The save keys and own file names that the facade builds from an
// enumerator name, a number or a skin's name, shared by FileLoader and FileSaver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/StorageServices.h"
#include "game/data/GameEnums.h"

// Builds the strings under which the saving and loading sides find the same record, so both must
// take them from here rather than spell them out. Apart from Store(), which hands out the shared
// save store, the functions are pure: equal arguments give equal text. That text is the identity
// of data already on disk, so changing a prefix, a suffix or an enumerator's name leaves existing
// records unreachable. RewardDay(3), for instance, gives "Reward_Day_3".
struct SaveKeys {
    // The store every save and load of the facade goes through.
    static eng::SaveStore& Store() { return eng::StorageServices::Saves(); }

    static constexpr const char* X2_GOLD_FILE = "bonus_reward_gold.json";
    static constexpr const char* X2_EXP_FILE = "bonus_reward_exp.json";
    static constexpr const char* REMOVE_ADS_FILE = "bonus_reward_remove_ads.json";
    static constexpr const char* START_PLAY_FILE = "start_play.json";
    static constexpr const char* SKIN_FILE = "skinData.json";
    static constexpr const char* QUEST_FILE = "dataQuest.json";
    static constexpr const char* QUEST_KEY = "dataQuest";

    static std::string LevelData(StatCategory category) { return "level_data_" + eng::EnumName(category); }
    static std::string RewardDay(int32_t day) { return "Reward_Day_" + std::to_string(day); }
    static std::string NextClaimChessTime(ChessType type) {
        return "next_claim_chess_time_" + eng::EnumName(type);
    }
    static std::string NextLuckySpinTime(SpinnerType type) {
        return "next_lucky_spin_time_" + eng::EnumName(type);
    }
    static std::string NextClaimFreeCurrencyTime(Currency currency) {
        return "next_claim_free_" + eng::EnumName(currency) + "_time";
    }
    // Derived from the key, so the file name and the key inside it can't drift apart: the file is
    // the key plus ".json".
    static std::string NextClaimFreeCurrencyFile(Currency currency) {
        return NextClaimFreeCurrencyTime(currency) + ".json";
    }
    // The view is copied into a string first because a string and a string_view can't be joined
    // with +.
    static std::string ClaimedInDay(std::string_view name) { return "claimed_in_day_" + std::string(name); }
    static std::string NumOfClaimedChess(ChessType type) {
        return "num_of_claimed_" + eng::EnumName(type) + "_chess";
    }
    static std::string NumOfSpinWheel(SpinnerType type) {
        return "num_of_spin_" + eng::EnumName(type) + "_spinner";
    }
    static std::string SkinUnlockProgress(std::string_view skinName) {
        return "Skin_Unlock_Progress_" + std::string(skinName);
    }
    static std::string SkinUnlock(std::string_view skinName) {
        return "Skin_Unlock_" + std::string(skinName);
    }
};
