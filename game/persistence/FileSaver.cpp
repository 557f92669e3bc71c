/*
 * Writes values under the keys, and in the separate files where there are any, that the matching
 * FileLoader calls read, so a key, file or type must change on both sides together. Most saves
 * simply overwrite; the start time is written once, and the inventory is first reduced to names
 * and numbers. Numbers are not range-checked here, as that happens on loading. Played time and
 * skin unlocks go to the preferences, the rest to the save store.
 */
#include "game/persistence/FileSaver.h"

#include "engine/storage/StorageServices.h"
#include "game/data/GameConstant.h"
#include "game/data/InventorySlotSaveForm.h"
#include "game/persistence/SaveKeys.h"

namespace {

// A null record leaves the stored one as it was; it does not clear it.
template <class T>
void SaveRecord(const char* key, const T* record) {
    if (record != nullptr) SaveKeys::Store().Save(key, *record);
}

}  // namespace

void FileSaver::SaveGameData(const GameData* data) {
    SaveRecord(GameConstant::GAME_DATA_KEY, data);
}

void FileSaver::SaveSceneData(const SceneData* data) {
    SaveRecord(GameConstant::SCENE_DATA_KEY, data);
}

void FileSaver::SaveTutorialData(const TutorialData* data) {
    SaveRecord(GameConstant::TUTORIAL_DATA_KEY, data);
}

void FileSaver::SaveLanguageData(const LanguageSaveData* data) {
    SaveRecord(GameConstant::LANGUAGE_DATA_KEY, data);
}

void FileSaver::SaveIARData(const IARData* data) {
    SaveRecord(GameConstant::IAR_DATA_KEY, data);
}

void FileSaver::SaveLogFirebaseData(const LogFirebaseData* data) {
    SaveRecord(GameConstant::LOGFIREBASE_DATA_KEY, data);
}

void FileSaver::SavePlayerData(const PlayerData* data) {
    SaveRecord(GameConstant::PLAYER_DATA_KEY, data);
}

void FileSaver::SaveSoundSetting(bool on) {
    SaveKeys::Store().Save(GameConstant::SOUND_SETTING_KEY, on);
}

void FileSaver::SaveMusicSetting(bool on) {
    SaveKeys::Store().Save(GameConstant::MUSIC_SETTING_KEY, on);
}

void FileSaver::SaveExperience(int64_t experience) {
    SaveKeys::Store().Save(GameConstant::PLAYER_EXPERIENCE_KEY, experience);
}

void FileSaver::SaveLevelData(StatCategory category, int32_t level) {
    SaveKeys::Store().Save(SaveKeys::LevelData(category), level);
}

// A null list changes nothing, but an empty one is written and replaces whatever was saved.
void FileSaver::SaveInventoryData(const std::vector<std::shared_ptr<InventorySlot>>* slots) {
    if (slots == nullptr) return;
    std::vector<InventorySlotSaveForm> forms;
    forms.reserve(slots->size());
    for (const std::shared_ptr<InventorySlot>& slot : *slots) {
        // A slot without a definition has no name to be found by again.
        const ItemData* data = slot != nullptr && slot->item != nullptr ? slot->item->data.Get() : nullptr;
        if (data == nullptr) continue;
        // The name alone stands for the definition: the load looks the item up by it, so renaming
        // an item in the database makes its saved slots unknown.
        forms.emplace_back(data->itemName, slot->item->masteryLevel, slot->item->masteryExperience,
                           slot->equiping, slot->amount);
    }
    // The whole list is replaced at once, so a slot skipped above is gone from the store after
    // this.
    SaveKeys::Store().Save(GameConstant::INVENTORY_DATA_KEY, forms);
}

void FileSaver::SaveWeaponUsing(ItemType type) {
    SaveKeys::Store().Save(GameConstant::WEAPON_USING_KEY, type);
}

// There is no counterpart here that locks a skin again.
void FileSaver::SaveSkinUnlock(std::string_view skinName) {
    eng::StorageServices::Prefs().SetInt(SaveKeys::SkinUnlock(skinName), 1);
}

void FileSaver::SaveRefundWatchVideoProgress(int32_t progress) {
    SaveKeys::Store().Save(GameConstant::REFUND_WATCH_VIDEO_PROGRESS_KEY, progress);
}

// The text is stored unchecked and should have the form of eng::DateTime::ToString, like the
// default the loader gives. It is copied into a std::string, the type the loader reads back.
void FileSaver::SaveX2GoldEndTime(std::string_view dateText) {
    SaveKeys::Store().Save(GameConstant::X2_GOLD_END_TIME, std::string(dateText), SaveKeys::X2_GOLD_FILE);
}

void FileSaver::SaveX2ExpEndTime(std::string_view dateText) {
    SaveKeys::Store().Save(GameConstant::X2_EXP_END_TIME, std::string(dateText), SaveKeys::X2_EXP_FILE);
}

void FileSaver::SaveRemoveAdsEndTime(std::string_view dateText) {
    SaveKeys::Store().Save(GameConstant::REMOVE_ADS_END_TIME, std::string(dateText),
                           SaveKeys::REMOVE_ADS_FILE);
}

void FileSaver::SaveStartPlayThisGameTime(std::string_view dateText) {
    // The first saved start wins and later calls change nothing. The check must name the same file
    // as the save, or it would miss the stored time and let it be overwritten.
    if (SaveKeys::Store().Exists(GameConstant::FIRST_TIME_KEY, SaveKeys::START_PLAY_FILE)) return;
    SaveKeys::Store().Save(GameConstant::FIRST_TIME_KEY, std::string(dateText), SaveKeys::START_PLAY_FILE);
}

void FileSaver::SaveClaimStatus(int32_t day) {
    SaveKeys::Store().Save(SaveKeys::RewardDay(day), true);
}

void FileSaver::SaveOnlineRewardMilestone(int32_t milestone) {
    SaveKeys::Store().Save(GameConstant::ONLINE_MILESTONE_KEY, milestone);
}

// Stored as a DateTime, not as text like the end times, because LoadNextClaimChessTime reads that
// type.
void FileSaver::SaveNextClaimChessTime(ChessType type, eng::DateTime time) {
    SaveKeys::Store().Save(SaveKeys::NextClaimChessTime(type), time);
}

void FileSaver::SaveNextSpinWheel(SpinnerType type, eng::DateTime time) {
    SaveKeys::Store().Save(SaveKeys::NextLuckySpinTime(type), time);
}

void FileSaver::SaveNextClaimFreeCurrencyTime(Currency currency, std::string_view dateText) {
    SaveKeys::Store().Save(SaveKeys::NextClaimFreeCurrencyTime(currency), std::string(dateText),
                           SaveKeys::NextClaimFreeCurrencyFile(currency));
}

// The count replaces the stored one, so the caller passes the new total, not an increase.
void FileSaver::SaveClaimedTimeInDay(std::string_view name, int32_t count) {
    SaveKeys::Store().Save(SaveKeys::ClaimedInDay(name), count);
}

void FileSaver::SaveFirstTimeLoginInDay(eng::DateTime time) {
    SaveKeys::Store().Save(GameConstant::FIRST_TIME_LOGIN_IN_DAY_KEY, time);
}

void FileSaver::SaveNumOfClaimedChess(ChessType type, int32_t count) {
    SaveKeys::Store().Save(SaveKeys::NumOfClaimedChess(type), count);
}

void FileSaver::SaveNumOfSpinWheel(SpinnerType type, int32_t count) {
    SaveKeys::Store().Save(SaveKeys::NumOfSpinWheel(type), count);
}

// Stores false, which ends the first play: code that still has to ask IsFirstTimePlayThisGame must
// run before this.
void FileSaver::SaveIsFirstTimePlayThisGame() {
    SaveKeys::Store().Save(GameConstant::IS_FIRST_PLAY_KEY, false);
}

// Nothing is added up here: the seconds must be the total played, as they replace the stored
// number.
void FileSaver::SavePlayTime(int32_t seconds) {
    eng::StorageServices::Prefs().SetInt(GameConstant::PLAYED_TIME_KEY, seconds);
}

void FileSaver::SaveEquipingSkin(std::string_view skinName) {
    SaveKeys::Store().Save(GameConstant::SKIN_EQUIPING_KEY, std::string(skinName), SaveKeys::SKIN_FILE);
}

void FileSaver::SaveQuestData(const UserQuestData* data) {
    // SaveRecord is not used because it names no file, and quests live in their own. Null leaves
    // the saved quest alone; clearing takes ClearQuestData.
    if (data != nullptr) SaveKeys::Store().Save(SaveKeys::QUEST_KEY, *data, SaveKeys::QUEST_FILE);
}

// Removes the whole file, so anything else stored in it would go too. The next LoadQuestData then
// gives a default UserQuestData.
void FileSaver::ClearQuestData() {
    SaveKeys::Store().DeleteFile(SaveKeys::QUEST_FILE);
}

// Saving progress does not unlock the skin, whatever the count; that takes a separate
// SaveSkinUnlock.
void FileSaver::SaveSkinUnlockProgress(std::string_view skinName, int32_t count) {
    SaveKeys::Store().Save(SaveKeys::SkinUnlockProgress(skinName), count);
}
