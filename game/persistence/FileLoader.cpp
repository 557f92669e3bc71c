/*
 * Turns stored values into values the game can use: a load names a key and a default, and plain
 * numbers also pass a range check that logs and replaces what is out of range. Defaults that are
 * times come from the network clock at the moment of the call, so they move on until something is
 * saved. The inventory takes several stages: a codec reads the list slot by slot, the database
 * supplies the definitions, and the result goes back through FileSaver only when nothing was lost.
 * Played time and skin unlocks come from the preferences instead of the save store.
 */
#include "game/persistence/FileLoader.h"

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/storage/StorageServices.h"
#include "game/data/GameConstant.h"
#include "game/data/InventorySlotSaveForm.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/Inventory.h"
#include "game/persistence/FileSaver.h"
#include "game/persistence/SaveKeys.h"
#include "game/services/WorldTimeAPI.h"

namespace {

// The default of the end-time loads: an end time never saved reads as the present moment, in the
// same text form as a saved one.
std::string NowText() {
    return WorldTimeAPI::GetCurrentDateTime().ToString();
}

// The saved inventory read slot by slot, so one slot of the wrong shape costs
// that slot only, and the load knows whether it read the list whole.
struct SavedInventory {
    // Absent is the state of a default-made value, which the load passes as its default, so a
    // missing key stays distinct from a value that is there but is not a list.
    enum class State { Absent, NotAList, Read } state = State::Absent;
    std::vector<InventorySlotSaveForm> slots;
    // Refused slots are counted, not kept: a saved list of 5 with 1 refused gives 4 in `slots` and
    // 1 here.
    int malformed = 0;
};

// Reads each member a slot has; a member of the wrong type, or no name to
// find the item by, makes the slot malformed.
class SlotReader {
public:
    // Holds references only, so it must not outlive the slot's JSON or the context; one reader
    // serves one slot.
    SlotReader(const eng::Json& json, eng::SerialContext& ctx) : json(json), ctx(ctx) {}
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = json.find(name);
        if (it == json.end()) {
            // Any other missing member leaves the field at the form's default, so a slot without
            // an amount, say, still loads.
            if (std::string_view(name) == "itemName") whole = false;
            return;
        }
        // The visit goes on after a failure, and `whole` is never set back to true, so one bad
        // member condemns the slot whatever follows.
        if (!eng::JsonCodec<F>::Read(*it, field, ctx)) whole = false;
    }
    bool whole = true;

private:
    const eng::Json& json;
    eng::SerialContext& ctx;
};

// A saved number outside what play can use (a damaged or edited save) is
// refused with a line naming the key, and `fallback` is taken.
template <class T>
T RefusedSave(std::string_view key, std::string_view field, T value, const std::string& why, T fallback) {
    // An empty field leaves no gap in the line: a level of -3 reads "-3 is below 1; 1 is used", a
    // wallet "goldAmount -3 is below 0; 0 is used".
    const std::string name = field.empty() ? std::string() : std::string(field) + " ";
    eng::Log::Error(eng::Format("Save key \"{0}\": {1}{2} {3}; {4} is used", std::string(key), name, value,
                                why, fallback));
    return fallback;
}

// The lowest value itself is accepted. Only the returned value is replaced, not the stored one, so
// the same refusal is logged at each load until the key is saved again. The three numbers must
// share one type for T to be deduced, hence the explicit int32_t{0} and int64_t{0} at the calls.
template <class T>
T SavedAtLeast(std::string_view key, std::string_view field, T value, T lowest, T fallback) {
    if (value >= lowest) return value;
    return RefusedSave(key, field, value, "is below " + eng::ToText(lowest), fallback);
}

// Counts of claims, spins, ads and seconds never go below 0.
int32_t SavedCount(std::string_view key, int32_t value) {
    return SavedAtLeast(key, "", value, int32_t{0}, int32_t{0});
}

// Needs a non-null item in the slots it looks at; an item without a definition counts as no
// weapon.
bool HoldsAWeapon(const Inventory& inventory) {
    for (const auto& slot : inventory.slots) {
        const ItemData* data = slot->item->data.Get();
        if (data != nullptr && (data->itemType == ItemType::FIGHTING || data->itemType == ItemType::SWORD ||
                                data->itemType == ItemType::FRUIT))
            return true;
    }
    return false;
}

}  // namespace

namespace eng {

// Plugs the slot-by-slot reading into the store's generic Load. The specialization has to stand
// before LoadInventoryData, the first code that uses it.
template <>
struct JsonCodec<SavedInventory> {
    // Never refuses: a value that is not a list is reported by the load itself.
    static bool Read(const Json& j, SavedInventory& v, SerialContext& ctx) {
        v = SavedInventory{};
        if (!j.is_array()) {
            v.state = SavedInventory::State::NotAList;
            return true;
        }
        v.state = SavedInventory::State::Read;
        for (size_t i = 0; i < j.size(); ++i) {
            // Made anew for each slot: missing members are left untouched by the reader, so a
            // shared form would carry over values from the slot before.
            InventorySlotSaveForm form;
            bool whole = j[i].is_object();
            if (whole) {
                SlotReader reader(j[i], ctx);
                form.Visit(reader);
                whole = reader.whole;
            }
            if (whole) {
                v.slots.push_back(std::move(form));
            } else {
                // The logged index counts from 0 over the whole saved list, refused slots
                // included, so it points at the slot's place in the store.
                ++v.malformed;
                Log::Error(
                    Format("Save key \"InventoryData\": slot {0} is not a saved slot and is skipped: {1}",
                           static_cast<int>(i), j[i].dump()));
            }
        }
        return true;
    }
    // Writes the bare list, the same shape FileSaver stores; the state and the malformed count are
    // about one reading and are not saved.
    static Json Write(const SavedInventory& v, SerialContext& ctx) {
        return JsonCodec<std::vector<InventorySlotSaveForm>>::Write(v.slots, ctx);
    }
};

}  // namespace eng

GameData FileLoader::LoadGameData() {
    // The starting amounts serve only as the default of the load. A negative amount becomes 0
    // below, not its starting amount, and the three are checked separately, so one bad number
    // leaves the other two alone.
    GameData data = SaveKeys::Store().Load(GameConstant::GAME_DATA_KEY, GameData(100, 0, 0));
    const char* key = GameConstant::GAME_DATA_KEY;
    data.goldAmount = SavedAtLeast(key, "goldAmount", data.goldAmount, 0, 0);
    data.gemAmount = SavedAtLeast(key, "gemAmount", data.gemAmount, 0, 0);
    data.coinAmount = SavedAtLeast(key, "coinAmount", data.coinAmount, 0, 0);
    return data;
}

SceneData FileLoader::LoadSceneData() {
    // The range check below is a negated "inside" test so that a NaN, which fails both
    // comparisons, is refused too; testing for below 0 or above the limit would let it through.
    SceneData data = SaveKeys::Store().Load(GameConstant::SCENE_DATA_KEY, SceneData());
    // The loading screen waits this long (twenty times as long offline): a
    // huge value would hold every later launch on it.
    // A time of 0 fills the bar at once.
    if (!(data.loadingTime >= 0 && data.loadingTime <= kMostLoadingTime))
        data.loadingTime =
            RefusedSave(GameConstant::SCENE_DATA_KEY, "loadingTime", data.loadingTime,
                        "is not within 0 to " + eng::ToText(kMostLoadingTime), SceneData().loadingTime);
    return data;
}

TutorialData FileLoader::LoadTutorialData() {
    return SaveKeys::Store().Load(GameConstant::TUTORIAL_DATA_KEY, TutorialData());
}

LanguageSaveData FileLoader::LoadLanguageData() {
    return SaveKeys::Store().Load(GameConstant::LANGUAGE_DATA_KEY, LanguageSaveData());
}

LogFirebaseData FileLoader::LoadLogFirebaseData() {
    return SaveKeys::Store().Load(GameConstant::LOGFIREBASE_DATA_KEY, LogFirebaseData());
}

// The logger asks this before it loads, because the load answers an absent key with a default
// record and so cannot show whether one was saved.
bool FileLoader::HasLogFirebaseData() {
    return SaveKeys::Store().Exists(GameConstant::LOGFIREBASE_DATA_KEY);
}

IARData FileLoader::LoadIARData() {
    return SaveKeys::Store().Load(GameConstant::IAR_DATA_KEY, IARData());
}

PlayerData FileLoader::LoadPlayerData() {
    return SaveKeys::Store().Load(GameConstant::PLAYER_DATA_KEY, PlayerData());
}

// Levels start at 1, so a saved 0 is refused as well as a negative one. Each category has its own
// key.
int32_t FileLoader::LoadLevelData(StatCategory category) {
    const std::string key = SaveKeys::LevelData(category);
    return SavedAtLeast(key, "", SaveKeys::Store().Load(key, int32_t{1}), 1, 1);
}

int64_t FileLoader::LoadExperience() {
    const char* key = GameConstant::PLAYER_EXPERIENCE_KEY;
    return SavedAtLeast(key, "", SaveKeys::Store().Load(key, int64_t{0}), int64_t{0}, int64_t{0});
}

// Nothing is cleared first: the saved slots are added to whatever the inventory already holds. A
// null inventory is ignored.
void FileLoader::LoadInventoryData(Inventory* inventory) {
    if (inventory == nullptr) return;
    GameDatabase* database = GameDatabase::Instance();
    if (database == nullptr) {
        // Without definitions every name would be unknown and the save at the
        // end would wipe the saved inventory.
        eng::Log::Error("The inventory cannot load without a game database; the saved list is kept");
        return;
    }
    // With no saved list the state stays Absent and there are no slots: the loop does nothing, the
    // starting item is given, and the save at the end writes the first list.
    const SavedInventory saved = SaveKeys::Store().Load(GameConstant::INVENTORY_DATA_KEY, SavedInventory{},
                                                        eng::SaveStore::kDefaultFile);
    // The load goes on after this error, so the player still gets a starting item for the session.
    if (saved.state == SavedInventory::State::NotAList)
        eng::Log::Error("Save key \"InventoryData\" is not a list of slots; it is kept as it was");
    int unknown = 0;
    {
        // No save per slot: a load that stops half-way must leave the saved list whole.
        Inventory::SaveHold hold(*inventory);
        for (const InventorySlotSaveForm& form : saved.slots) {
            ItemData* data = database->GetItemDataByName(form.itemName);
            if (data == nullptr) {
                eng::Log::Error("Not found item with name:" + form.itemName);
                // A single unknown name is enough to hold back the save at the end.
                ++unknown;
                continue;
            }
            inventory->Add(std::make_shared<Item>(data, form.masteryLevel, form.masteryExperience),
                           form.equiping, true, form.amount);
        }
        // Whatever the list held, the player needs a weapon to fight with.
        if (!HoldsAWeapon(*inventory)) {
            // This has to follow the loop, since a saved weapon may have been malformed or
            // unknown. The item starts at mastery level 1 with no experience.
            if (ItemData* first = database->GetDefaultItem())
                inventory->Add(std::make_shared<Item>(first, 1, 0), true, true, 1);
            else
                eng::Log::Error("Not found item with name:Combat");
        }
    }
    // A list that was not read whole stays in the store as it was, so a
    // build lacking some definitions, or one damaged slot, cannot erase the
    // rest; the load's own additions last for this session.
    if (saved.state == SavedInventory::State::NotAList || saved.malformed > 0 || unknown > 0) {
        // A value that is not a list was already reported above and has no slots to count. Unknown
        // slots were read, so they are part of `slots`: with 6 saved, 1 malformed and 1 unknown,
        // the line says 1 + 1 = 2 of 1 + 5 = 6.
        if (saved.state != SavedInventory::State::NotAList)
            eng::Log::Warning(eng::Format(
                "The saved inventory is kept as it was: {0} of its {1} slots could not be loaded",
                saved.malformed + unknown, saved.malformed + static_cast<int>(saved.slots.size())));
        return;
    }
    // Reached only when no saved slot was lost, so this one write can replace the list; it also
    // stores a starting item given above.
    FileSaver::SaveInventoryData(&inventory->slots);
}

int32_t FileLoader::LoadRefundWatchVideoProgress() {
    return SavedCount(GameConstant::REFUND_WATCH_VIDEO_PROGRESS_KEY,
                      SaveKeys::Store().Load(GameConstant::REFUND_WATCH_VIDEO_PROGRESS_KEY, int32_t{0}));
}

ItemType FileLoader::LoadWeaponInUsing() {
    return SaveKeys::Store().Load(GameConstant::WEAPON_USING_KEY, ItemType::FIGHTING);
}

// The file named here must be the one FileSaver names for the same key, or the saved time would
// not be found; the same holds for the other loads that name a file.
std::string FileLoader::LoadX2GoldEndTime() {
    return SaveKeys::Store().Load(GameConstant::X2_GOLD_END_TIME, NowText(), SaveKeys::X2_GOLD_FILE);
}

std::string FileLoader::LoadX2ExpEndTime() {
    return SaveKeys::Store().Load(GameConstant::X2_EXP_END_TIME, NowText(), SaveKeys::X2_EXP_FILE);
}

std::string FileLoader::LoadRemoveAdsEndTime() {
    return SaveKeys::Store().Load(GameConstant::REMOVE_ADS_END_TIME, NowText(), SaveKeys::REMOVE_ADS_FILE);
}

// With nothing saved, a load at 12:00 gives 11:59, a start that already lies in the past.
std::string FileLoader::LoadStartPlayThisGameTime() {
    std::string oneMinuteAgo = WorldTimeAPI::GetCurrentDateTime().AddMinutes(-1).ToString();
    return SaveKeys::Store().Load(GameConstant::FIRST_TIME_KEY, oneMinuteAgo, SaveKeys::START_PLAY_FILE);
}

// An absent key means not claimed; the saver only ever writes true.
bool FileLoader::LoadDailyRewardClaimStatus(int32_t day) {
    return SaveKeys::Store().Load(SaveKeys::RewardDay(day), false);
}

int32_t FileLoader::LoadOnlineRewardMileStone() {
    return SavedCount(GameConstant::ONLINE_MILESTONE_KEY,
                      SaveKeys::Store().Load(GameConstant::ONLINE_MILESTONE_KEY, int32_t{0}));
}

// `minutes` shapes the default only; a saved time is returned as it is. With nothing saved and 30
// minutes, a call at 10:00 gives 10:30 and one at 10:10 gives 10:40: the default is not stored
// here, so the caller must save a time for the wait to run out.
eng::DateTime FileLoader::LoadNextClaimChessTime(ChessType type, int32_t minutes) {
    return SaveKeys::Store().Load(SaveKeys::NextClaimChessTime(type),
                                  WorldTimeAPI::GetCurrentDateTime().AddMinutes(minutes));
}

// The default moves on with the clock just as the chess time does, until SaveNextSpinWheel stores
// a time.
eng::DateTime FileLoader::LoadNextLuckySpinTime(SpinnerType type, int32_t minutes) {
    return SaveKeys::Store().Load(SaveKeys::NextLuckySpinTime(type),
                                  WorldTimeAPI::GetCurrentDateTime().AddMinutes(minutes));
}

// The default is now, not later, so a currency never claimed has no wait ahead of it.
std::string FileLoader::LoadNextClaimFreeCurrencyTime(Currency currency) {
    return SaveKeys::Store().Load(SaveKeys::NextClaimFreeCurrencyTime(currency), NowText(),
                                  SaveKeys::NextClaimFreeCurrencyFile(currency));
}

// The date is not looked at: the count is the last one saved, and starting a new day from 0 is
// left to the caller.
int32_t FileLoader::LoadClaimedTimeInDay(std::string_view name) {
    const std::string key = SaveKeys::ClaimedInDay(name);
    return SavedCount(key, SaveKeys::Store().Load(key, int32_t{0}));
}

// The default is a day back, so a fresh installation's last login falls on an earlier date than
// today.
eng::DateTime FileLoader::LoadFirstTimeInDayLogin() {
    return SaveKeys::Store().Load(GameConstant::FIRST_TIME_LOGIN_IN_DAY_KEY,
                                  WorldTimeAPI::GetCurrentDateTime().AddDays(-1));
}

int32_t FileLoader::LoadNumOfClaimedChess(ChessType type) {
    const std::string key = SaveKeys::NumOfClaimedChess(type);
    return SavedCount(key, SaveKeys::Store().Load(key, int32_t{0}));
}

int32_t FileLoader::LoadNumOfSpinWheel(SpinnerType type) {
    const std::string key = SaveKeys::NumOfSpinWheel(type);
    return SavedCount(key, SaveKeys::Store().Load(key, int32_t{0}));
}

// Stays true across launches until SaveIsFirstTimePlayThisGame stores false.
bool FileLoader::IsFirstTimePlayThisGame() {
    return SaveKeys::Store().Load(GameConstant::IS_FIRST_PLAY_KEY, true);
}

int32_t FileLoader::LoadPlayedTime() {
    eng::Preferences& prefs = eng::StorageServices::Prefs();
    // Asked first so that a missing key gives 0 without relying on what the preferences return for
    // it.
    if (!prefs.HasKey(GameConstant::PLAYED_TIME_KEY)) return 0;
    return SavedCount(GameConstant::PLAYED_TIME_KEY, prefs.GetInt(GameConstant::PLAYED_TIME_KEY));
}

bool FileLoader::LoadSoundSetting() {
    return SaveKeys::Store().Load(GameConstant::SOUND_SETTING_KEY, true);
}

bool FileLoader::LoadMusicSetting() {
    return SaveKeys::Store().Load(GameConstant::MUSIC_SETTING_KEY, true);
}

std::string FileLoader::LoadEquipingSkin() {
    return SaveKeys::Store().Load(GameConstant::SKIN_EQUIPING_KEY, std::string("default"),
                                  SaveKeys::SKIN_FILE);
}

UserQuestData FileLoader::LoadQuestData() {
    return SaveKeys::Store().Load(SaveKeys::QUEST_KEY, UserQuestData(), SaveKeys::QUEST_FILE);
}

int32_t FileLoader::LoadSkinUnlockProgress(std::string_view skinName) {
    const std::string key = SaveKeys::SkinUnlockProgress(skinName);
    return SavedCount(key, SaveKeys::Store().Load(key, int32_t{0}));
}

// Only a stored 1, the value SaveSkinUnlock writes, counts as unlocked. The unlock is in the
// preferences while the progress is in the save store, so neither is derived from the other.
bool FileLoader::LoadSkinUnlock(std::string_view skinName) {
    eng::Preferences& prefs = eng::StorageServices::Prefs();
    std::string key = SaveKeys::SkinUnlock(skinName);
    return prefs.HasKey(key) && prefs.GetInt(key) == 1;
}
