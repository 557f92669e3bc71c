// Load side of the save facade: one static load per saved datum, each naming
// its key, its store and the default a fresh installation gets. Stateless;
// every call reads the store anew. Game code loads its saved state only here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/data/GameData.h"
#include "game/data/GameEnums.h"
#include "game/data/IARData.h"
#include "game/data/LanguageSaveData.h"
#include "game/data/LogFirebaseData.h"
#include "game/data/PlayerData.h"
#include "game/data/SceneData.h"
#include "game/data/TutorialData.h"
#include "game/data/UserQuestData.h"

class Inventory;

// Saved numbers that play cannot use (a negative wallet or level, a loading
// time past kMostLoadingTime) are refused with a line naming the key.
class FileLoader {
public:
    static constexpr float kMostLoadingTime = 30;

    static GameData LoadGameData();
    static SceneData LoadSceneData();
    static TutorialData LoadTutorialData();
    static LanguageSaveData LoadLanguageData();
    static LogFirebaseData LoadLogFirebaseData();
    // Whether a logger record was ever saved.
    static bool HasLogFirebaseData();
    static IARData LoadIARData();
    static PlayerData LoadPlayerData();
    static int32_t LoadLevelData(StatCategory category);
    static int64_t LoadExperience();
    // Fills the inventory from "InventoryData" with the game database's
    // definitions, and gives the starting item, worn, when no weapon could be
    // loaded. The list is saved once, at the end, and only when every saved
    // slot was read and known; otherwise the store keeps it as it was.
    static void LoadInventoryData(Inventory* inventory);
    static int32_t LoadRefundWatchVideoProgress();
    static ItemType LoadWeaponInUsing();
    // Date texts in the fixed form of eng::DateTime::ToString.
    static std::string LoadX2GoldEndTime();
    static std::string LoadX2ExpEndTime();
    static std::string LoadRemoveAdsEndTime();
    static std::string LoadStartPlayThisGameTime();
    static bool LoadDailyRewardClaimStatus(int32_t day);
    static int32_t LoadOnlineRewardMileStone();
    static eng::DateTime LoadNextClaimChessTime(ChessType type, int32_t minutes);
    static eng::DateTime LoadNextLuckySpinTime(SpinnerType type, int32_t minutes);
    static std::string LoadNextClaimFreeCurrencyTime(Currency currency);
    static int32_t LoadClaimedTimeInDay(std::string_view name);
    static eng::DateTime LoadFirstTimeInDayLogin();
    static int32_t LoadNumOfClaimedChess(ChessType type);
    static int32_t LoadNumOfSpinWheel(SpinnerType type);
    static bool IsFirstTimePlayThisGame();
    static int32_t LoadPlayedTime();
    static bool LoadSoundSetting();
    static bool LoadMusicSetting();
    static std::string LoadEquipingSkin();
    // The player's quest state from its own file "dataQuest.json"; no active quest when absent.
    static UserQuestData LoadQuestData();
    static int32_t LoadSkinUnlockProgress(std::string_view skinName);
    static bool LoadSkinUnlock(std::string_view skinName);
};
