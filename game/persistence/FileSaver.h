// Save side of the save facade: one static save per saved datum, written to
// the store at once on the calling thread. Stateless; throttles belong to the
// callers. A missing record (null) writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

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
#include "game/items/InventorySlot.h"

class FileSaver {
public:
    static void SaveGameData(const GameData* data);
    static void SaveSceneData(const SceneData* data);
    static void SaveTutorialData(const TutorialData* data);
    static void SaveLanguageData(const LanguageSaveData* data);
    static void SaveIARData(const IARData* data);
    static void SaveLogFirebaseData(const LogFirebaseData* data);
    static void SavePlayerData(const PlayerData* data);
    static void SaveSoundSetting(bool on);
    static void SaveMusicSetting(bool on);
    static void SaveExperience(int64_t experience);
    static void SaveLevelData(StatCategory category, int32_t level);
    // One saved form per slot, in inventory order.
    static void SaveInventoryData(const std::vector<std::shared_ptr<InventorySlot>>* slots);
    static void SaveWeaponUsing(ItemType type);
    static void SaveSkinUnlock(std::string_view skinName);
    static void SaveRefundWatchVideoProgress(int32_t progress);
    static void SaveX2GoldEndTime(std::string_view dateText);
    static void SaveX2ExpEndTime(std::string_view dateText);
    static void SaveRemoveAdsEndTime(std::string_view dateText);
    // Written once per installation: a later call leaves the first text.
    static void SaveStartPlayThisGameTime(std::string_view dateText);
    static void SaveClaimStatus(int32_t day);
    static void SaveOnlineRewardMilestone(int32_t milestone);
    static void SaveNextClaimChessTime(ChessType type, eng::DateTime time);
    static void SaveNextSpinWheel(SpinnerType type, eng::DateTime time);
    static void SaveNextClaimFreeCurrencyTime(Currency currency, std::string_view dateText);
    static void SaveClaimedTimeInDay(std::string_view name, int32_t count);
    static void SaveFirstTimeLoginInDay(eng::DateTime time);
    static void SaveNumOfClaimedChess(ChessType type, int32_t count);
    static void SaveNumOfSpinWheel(SpinnerType type, int32_t count);
    static void SaveIsFirstTimePlayThisGame();
    static void SavePlayTime(int32_t seconds);
    static void SaveEquipingSkin(std::string_view skinName);
    // The quest state, whole, in its own file "dataQuest.json".
    static void SaveQuestData(const UserQuestData* data);
    // No active quest is stored as the absence of that file.
    static void ClearQuestData();
    static void SaveSkinUnlockProgress(std::string_view skinName, int32_t count);
};
