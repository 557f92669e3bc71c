/*
 * Start-up in Awake loads the saved wallet and period ends, reads the level table and creates the
 * player; the object pools follow a second later by timer. Wallet changes go through AddGold,
 * AddGem and AddCoin, which check the balance, update the HUD, store, save and then notify
 * listeners. Rewards are granted first and shown afterwards: ClaimReward applies each one,
 * collects its flying animation and plays the animations when the popup closes. Boosts and the
 * ad-free period are kept as end times and compared with the clock whenever they are asked for.
 */
#include "game/gameplay/GameManager.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "game/data/GameConstant.h"
#include "game/data/LevelTableCheck.h"
#include "game/framework/GameSettings.h"
#include "game/framework/JsonHelper.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/CharacterSkin.h"
#include "game/items/Inventory.h"
#include "game/online/MyAdsController.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/GAManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/WorldTimeAPI.h"

namespace {

using Orvik::Firebase::Analytics::GAManager;

constexpr double kLoadPoolDelaySeconds = 1;
// 1440 minutes are one day.
constexpr int32_t kRemoveAdsRewardMinutes = 1440;
constexpr float kRefusalSeconds = 1;

eng::DateTime Now() {
    return WorldTimeAPI::GetCurrentDateTime();
}

// The balance after a change, summed in 64 bits: a gain stops at the 32-bit
// maximum, a payment that would go below zero gives nothing.
std::optional<int32_t> Changed(int32_t balance, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    // Only payments are refused: 50 with -80 gives nothing, while a gain on a negative balance
    // still passes, so -5 with 3 becomes -2.
    if (amount < 0 && sum < 0) return std::nullopt;
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The clamp makes the narrowing cast exact: 2147483600 plus 100 becomes 2147483647 instead of
    // wrapping round.
    return static_cast<int32_t>(std::clamp(sum, kMin, kMax));
}

// A float truncated toward zero into the 32-bit range; NaN gives `fallback`.
int32_t Truncated(double value, int32_t fallback) {
    if (std::isnan(value)) return fallback;
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // Clamped before the cast, because converting an out-of-range floating value to an integer is
    // undefined. 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

const Orvik::GameSettings* Settings() {
    return Orvik::GameSettings::Instance();
}

eng::DateTime Extended(eng::DateTime end, int32_t minutes) {
    const eng::DateTime now = Now();
    // A running period is lengthened from its end and a finished one restarts from now. With 10
    // minutes left, adding 30 leaves 40; if it ended an hour ago, adding 30 leaves 30.
    return (end > now ? end : now).AddMinutes(minutes);
}

// A saved period end; one that cannot be read counts as ended now.
eng::DateTime PeriodEnd(const std::string& text, const char* key) {
    if (std::optional<eng::DateTime> end = eng::DateTime::Parse(text)) return *end;
    eng::Log::Warning(
        eng::Format("GameManager: {0} \"{1}\" is not a date; the period counts as ended", key, text));
    return Now();
}

std::optional<int32_t> DecimalAmount(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops early and fails, as do a leading space, a
    // plus sign and a value beyond 32 bits. A minus sign is accepted.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

void LogEarned(const char* currency, int32_t amount) {
    GAManager::LogEvent("earn_virtual_currency", std::vector<std::pair<std::string, std::string>>{
                                                     {"virtual_currency_name", currency},
                                                     {"value", eng::Format("{0}", amount)},
                                                     {"source", "claim_reward"},
                                                 });
}

void Deactivate(eng::GameObject* panel) {
    if (panel != nullptr) panel->SetActive(false);
}

// Takes references to panel components and switches off the object that carries them. For a plain
// object reference the non-template overload below is preferred.
template <class T>
void Deactivate(const eng::Ref<T>& panel) {
    if (T* p = panel.Get()) Deactivate(p->gameObject());
}

void Deactivate(const eng::Ref<eng::GameObject>& panel) {
    Deactivate(panel.Get());
}

}  // namespace

// Null until the manager exists and LoadPool has run, so callers have to test the result.
eng::Pool* GameManager::GameEffectPool() {
    GameManager* game = Instance.Get();
    return game != nullptr ? game->gameEffectPool.Get() : nullptr;
}

eng::Pool* GameManager::SoundEffectPool() {
    GameManager* game = Instance.Get();
    return game != nullptr ? game->soundEffectPool.Get() : nullptr;
}

// ---- start-up ----

void GameManager::Awake() {
    if (!Instance) Instance = this;
    // A display that reports no rate counts as 60 Hz.
    eng::Application::SetTargetFrameRate(
        Truncated(eng::DeviceServices::Info().DisplayRefreshRate().Hz(), 60));
    // Loaded before the rest of start-up, so the wallet and the period ends are in place before
    // the player exists.
    LoadGameData();
    Invoke("LoadPool", kLoadPoolDelaySeconds);
    ReadLevelTable();
    CreatePlayer();
}

void GameManager::LoadGameData() {
    gameData = FileLoader::LoadGameData();
    x2GoldEndTime = PeriodEnd(FileLoader::LoadX2GoldEndTime(), GameConstant::X2_GOLD_END_TIME);
    x2ExpEndTime = PeriodEnd(FileLoader::LoadX2ExpEndTime(), GameConstant::X2_EXP_END_TIME);
    removeAdsEndTime = PeriodEnd(FileLoader::LoadRemoveAdsEndTime(), GameConstant::REMOVE_ADS_END_TIME);
    firstTimeInDayLogin = FileLoader::LoadFirstTimeInDayLogin();
    totalPlayedTime = static_cast<float>(FileLoader::LoadPlayedTime());
    // The first save comes after 30 seconds and then one every 60, so a sudden end loses about a
    // minute of counted time at most once saving has begun.
    InvokeRepeating("SavePlayedTime", 30, 60);
    if (UIIngame* hud = ingamePanel.Get())
        hud->UpdateCurrency(gameData.goldAmount, gameData.gemAmount, gameData.coinAmount);
    Invoke("CheckFirstTimePlayGame", 3);
    // Runs without delay and then every 3 seconds, so a day that changes during play is noticed
    // without a restart.
    InvokeRepeating("CheckFirstTimeLoginInDay", 0, 3);
    Invoke("ReloadBannerUI", 1);
    // Set last, once the ad-free end has been read.
    MyAdsController::Instance()->LoadingDone = true;
}

void GameManager::ReadLevelTable() {
    // Cleared before anything can fail: after an unreadable or malformed file the table is empty
    // and Row returns null.
    levelInfors.clear();
    const std::string where = "Level table " + levelInfoJson;
    const std::string path = eng::Runtime::Current().FindAssetFile(levelInfoJson);
    std::ifstream file(path);
    if (path.empty() || !file) {
        eng::Log::Error(where + ": the file cannot be read");
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<LevelInfor> rows;
    try {
        rows = JsonHelper::FromJson<LevelInfor>(text.str(), where);
    } catch (const std::exception& e) {
        eng::Log::Error(where + ": " + e.what());
        return;
    }
    // Faults are only reported; the rows are still used.
    for (const std::string& fault : LevelTableCheck::Check(rows, where)) eng::Log::Error(fault);
    // A repeated level keeps its first row.
    for (const LevelInfor& row : rows) levelInfors.emplace(row.level, row);
}

void GameManager::CreatePlayer() {
    // The map supplies the respawn point for a player built from the template; a player found in
    // the scene keeps its own place.
    Map* map = eng::FindObjectOfType<Map>();
    // A player placed in the scene already is used as it is.
    if (!player)
        player = Player::localPlayer.Get() ? Player::localPlayer.Get() : eng::FindObjectOfType<Player>();
    if (!player) {
        eng::GameObject* tpl = playerTemplate.Get();
        if (tpl == nullptr) {
            eng::Log::Warning("GameManager: no player template; play starts without a player");
            return;
        }
        eng::GameObject* made = nullptr;
        // Position and rotation both come from the respawn point, so the player also faces the way
        // the island intends.
        if (eng::Transform* spawn = map != nullptr ? map->respawnTransfrom.Get() : nullptr) {
            made = eng::Instantiate(tpl, spawn->position(), spawn->rotation());
        } else {
            eng::Log::Warning(
                "GameManager: no island map with a respawn point; the player starts where its "
                "template stands");
            made = eng::Instantiate(tpl);
        }
        player = made->GetComponent<Player>();
        if (!player) {
            eng::Log::Error("GameManager: the player template has no Player component");
            return;
        }
    }
    // Reached for found and created players alike. The camera follows the player's camera root
    // when it has one, otherwise the player's own transform.
    if (eng::FollowCamera* cam = virtualCam.Get())
        cam->SetTarget(player->cameraRoot.Get() ? player->cameraRoot.Get() : player->transform());
}

void GameManager::OnEnable() {
    // The listener captures a reference, not a raw pointer, so a call after the manager is
    // destroyed finds null and does nothing.
    sceneLoadedListener = eng::SceneManager::sceneLoaded().AddListener(
        [self = eng::Ref<GameManager>(this)](eng::Scene scene, eng::LoadSceneMode mode) {
            if (GameManager* game = self.Get()) game->OnSceneLoaded(scene, mode);
        });
}

void GameManager::OnDisable() {
    eng::SceneManager::sceneLoaded().RemoveListener(sceneLoadedListener);
    // The handle is cleared after removal, so it no longer names a registered listener while the
    // manager is disabled.
    sceneLoadedListener = 0;
}

// The HUD gets its input here because the player is found or made only in Awake.
void GameManager::Start() {
    if (UIIngame* hud = ingamePanel.Get())
        if (Player* p = player.Get()) hud->SetUpController(p->input.Get());
}

void GameManager::Update() {
    totalPlayedTime += eng::Time::deltaTime();
}

void GameManager::OnApplicationPause(bool paused) {
    // Phones end a paused game without a quit: the wallet, whose kill gold
    // is saved only now and then, is written before that can happen.
    if (paused) FileSaver::SaveGameData(&gameData);
    // Runs on pause and on resume, since the ad-free period may run out while the game is in the
    // background.
    ReloadBannerUI();
}

void GameManager::OnSceneLoaded(eng::Scene, eng::LoadSceneMode) {
    // The pools are rebuilt for the new scene after the same delay as at start-up.
    Invoke("LoadPool", kLoadPoolDelaySeconds);
}

// ---- wallet ----

void GameManager::RefusePayment(LanguageantIndex textId) {
    UIPopupNotification* popup = popupNotification.Get();
    if (popup == nullptr) return;
    LanguageManager* language = LanguageManager::Instance();
    // Without a language manager the popup still appears, with an empty text.
    const std::string text = language != nullptr ? language->GetTranslateString(textId) : std::string();
    popup->PushNotification("<color=#e3f207>" + text + "</color>", kRefusalSeconds);
}

// A negative amount is a payment. When it is refused, the balance, the save and the listeners are
// left untouched, so the caller must test the result before handing anything over. With saveData
// false the new balance stays in memory until a later wallet save, which suits frequent small
// gains.
bool GameManager::AddGold(int32_t amount, bool updateUI, bool saveData) {
    const int32_t current = gameData.goldAmount;
    const std::optional<int32_t> next = Changed(current, amount);
    if (!next) {
        RefusePayment(LanguageantIndex::not_enough_gold);
        return false;
    }
    // The HUD is given the old and the new balance so it can animate between them.
    if (updateUI)
        if (UIIngame* hud = ingamePanel.Get()) hud->GoldChangeEffect(current, *next);
    gameData.goldAmount = *next;
    if (saveData) FileSaver::SaveGameData(&gameData);
    // Raised after the balance is stored, so listeners read the new value.
    onGoldChange.Invoke();
    return true;
}

// Follows the same steps as AddGold, except that every accepted change is saved at once.
bool GameManager::AddGem(int32_t amount, bool updateUI) {
    const int32_t current = gameData.gemAmount;
    const std::optional<int32_t> next = Changed(current, amount);
    if (!next) {
        RefusePayment(LanguageantIndex::not_enough_gem);
        return false;
    }
    if (updateUI)
        if (UIIngame* hud = ingamePanel.Get()) hud->GemChangeEffect(current, *next);
    gameData.gemAmount = *next;
    FileSaver::SaveGameData(&gameData);
    onGemChange.Invoke();
    return true;
}

bool GameManager::AddCoin(int32_t amount, bool updateUI) {
    const int32_t current = gameData.coinAmount;
    const std::optional<int32_t> next = Changed(current, amount);
    if (!next) {
        RefusePayment(LanguageantIndex::not_enough_coin);
        return false;
    }
    // The flag picks the kind of animation here, not whether there is one: false lets the coins
    // fly, while for gold and gems false leaves the HUD alone.
    if (UIIngame* hud = ingamePanel.Get()) {
        if (updateUI)
            hud->CoinChangeEffect(current, *next);
        else
            hud->CoinFlyAnimate(current, *next);
    }
    gameData.coinAmount = *next;
    FileSaver::SaveGameData(&gameData);
    onCoinChange.Invoke();
    return true;
}

// ---- boosts and the ad-free period ----

int32_t GameManager::goldMultiple() const {
    // Once the end is reached the factor is 1. While the boost runs, the setting is truncated to a
    // whole number, so 2.5 counts as 2; without settings it is 2.
    if (x2GoldEndTime <= Now()) return 1;
    const Orvik::GameSettings* settings = Settings();
    return Truncated(settings != nullptr ? settings->multiplier_bonus_gold : 2, 1);
}

int32_t GameManager::expMultiple() const {
    if (x2ExpEndTime <= Now()) return 1;
    const Orvik::GameSettings* settings = Settings();
    return Truncated(settings != nullptr ? settings->multiplier_bonus_exp : 2, 1);
}

void GameManager::AddX2GoldTime(int32_t minutes) {
    // The new end is saved at once, so a bought or earned boost survives a restart.
    x2GoldEndTime = Extended(x2GoldEndTime, minutes);
    FileSaver::SaveX2GoldEndTime(x2GoldEndTime.ToString());
}

void GameManager::AddX2ExpTime(int32_t minutes) {
    x2ExpEndTime = Extended(x2ExpEndTime, minutes);
    FileSaver::SaveX2ExpEndTime(x2ExpEndTime.ToString());
}

void GameManager::AddRemoveAdsTimeTime(int32_t minutes) {
    removeAdsEndTime = Extended(removeAdsEndTime, minutes);
    FileSaver::SaveRemoveAdsEndTime(removeAdsEndTime.ToString());
}

bool GameManager::hasRemoveAdsTimeLimited() const {
    // An end equal to the current time counts as over, matching the boosts.
    return removeAdsEndTime > Now();
}

bool GameManager::HasRemoveAds() const {
    return hasRemoveAdsTimeLimited();
}

// ---- level table ----

const LevelInfor* GameManager::Row(int32_t level) const {
    if (levelInfors.empty()) return nullptr;
    // Finds the row of the level or, if it has none, of the next higher level; levels past the
    // table use the last row. With rows 1, 2 and 5, level 3 reads row 5, level 9 also row 5 and
    // level 0 row 1.
    auto it = levelInfors.lower_bound(level);
    if (it == levelInfors.end()) return &std::prev(it)->second;
    return &it->second;
}

int32_t GameManager::GetExpByLevel(int32_t level) const {
    const LevelInfor* row = Row(level);
    if (row == nullptr) return 0;
    const Orvik::GameSettings* settings = Settings();
    const float factor = settings != nullptr ? settings->multiplier_exp_required : 1.0f;
    return Truncated(factor * static_cast<float>(row->exp), 0);
}

int32_t GameManager::GetMasteryExpByLevel(int32_t level) const {
    const LevelInfor* row = Row(level);
    return row != nullptr ? row->mastery : 0;
}

// ---- timers ----

void GameManager::SavePlayedTime() {
    // Kept as a float with fractions of a second, saved as whole seconds.
    FileSaver::SavePlayTime(Truncated(totalPlayedTime, 0));
}

void GameManager::CheckFirstTimePlayGame() {
    if (!FileLoader::IsFirstTimePlayThisGame()) return;
    // Saved first, so a listener that fails cannot make it fire again next launch.
    FileSaver::SaveIsFirstTimePlayThisGame();
    onFirstTimePlayGame.Invoke();
}

void GameManager::CheckFirstTimeLoginInDay() {
    const eng::DateTime now = Now();
    if (firstTimeInDayLogin.Day() == now.Day()) return;
    // The new day is stored before the counters are reset and the listeners run, so the next
    // check, 3 seconds later, returns early.
    firstTimeInDayLogin = now;
    FileSaver::SaveFirstTimeLoginInDay(now);
    // Daily claim counts are kept by the enum's name, so renaming one of these values would detach
    // it from its saved count.
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(Currency::GOLD), 0);
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(Currency::GEM), 0);
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(SpinnerType::WOODEN_SPINNER), 0);
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(SpinnerType::GOLDEN_SPINNER), 0);
    onFirstTimeLoginInDay.Invoke();
}

// ---- rewards ----

// Where a reward's flight starts: its popup slot's recorded position, read
// when the popup closes.
std::function<glm::vec2()> GameManager::SlotStart(size_t slot) const {
    // The popup is held by reference because the returned function runs later, when the popup may
    // be gone; the flight then starts at the origin. A slot without a recorded position is asked
    // for directly.
    eng::Ref<UIRewardPopup> popup = rewardPopup;
    return [popup, slot] {
        const UIRewardPopup* p = popup.Get();
        if (p == nullptr) return glm::vec2(0);
        return slot < p->slotsPos.size() ? p->slotsPos[slot] : p->SlotPosition(slot);
    };
}

// Changes the wallet now and only queues the animation. Old and new balances are captured per
// reward, so several of one currency chain up: from 100 gold, rewards of 50 and 20 queue 100 to
// 150 and 150 to 170. A refused change queues nothing and logs no earning.
bool GameManager::GrantCurrency(RewardType type, int32_t amount, size_t slot,
                                std::vector<std::function<void()>>& flights) {
    eng::Ref<UIIngame> hud = ingamePanel;
    auto from = SlotStart(slot);
    switch (type) {
        case RewardType::GOLD: {
            const int32_t current = gameData.goldAmount;
            // No HUD update here: the counter moves with the queued flight, after the popup
            // closes.
            if (!AddGold(amount, false, true)) return false;
            // Read back from the wallet, not computed as current plus amount, because the sum may
            // have been capped.
            const int32_t target = gameData.goldAmount;
            flights.push_back([hud, from, current, target] {
                if (UIIngame* h = hud.Get()) h->GoldFlyAnimate(current, target, from());
            });
            LogEarned("gold", amount);
            return true;
        }
        case RewardType::GEM: {
            const int32_t current = gameData.gemAmount;
            if (!AddGem(amount, false)) return false;
            const int32_t target = gameData.gemAmount;
            flights.push_back([hud, from, current, target] {
                if (UIIngame* h = hud.Get()) h->GemFlyAnimate(current, target, from());
            });
            LogEarned("gem", amount);
            return true;
        }
        case RewardType::COIN: {
            const int32_t current = gameData.coinAmount;
            if (!AddCoin(amount, false)) return false;
            const int32_t target = gameData.coinAmount;
            flights.push_back([hud, current, target] {
                if (UIIngame* h = hud.Get()) h->CoinFlyAnimate(current, target);
            });
            LogEarned("coin", amount);
            return true;
        }
        default:
            return false;
    }
}

// Returns true only when the reward took effect; ClaimReward shows just those. A missing database
// is treated like an unknown name. The slot is the place the reward will have in the popup, and
// the flight starts there.
bool GameManager::Grant(const RewardData& reward, size_t slot, std::vector<std::function<void()>>& flights) {
    GameDatabase* database = GameDatabase::Instance();
    eng::Ref<UIIngame> hud = ingamePanel;
    auto from = SlotStart(slot);
    switch (reward.type) {
        case RewardType::SKIN: {
            SkinData* skin = database != nullptr ? database->GetSkinByName(reward.text) : nullptr;
            if (skin == nullptr) {
                eng::Log::Error("Not found skin with name:" + reward.text);
                return false;
            }
            CharacterSkin* wardrobe = player ? player->skin.Get() : nullptr;
            if (wardrobe == nullptr) {
                eng::Log::Error("GameManager: no player skin to unlock " + reward.text + " on; not granted");
                return false;
            }
            wardrobe->UnlockSkin(skin);
            // The icon is copied out, so the later flight does not depend on the skin pointer.
            eng::Ref<eng::Sprite> icon = skin->icon;
            flights.push_back([hud, from, icon] {
                if (UIIngame* h = hud.Get()) h->SkinFlyAnimate(icon, from());
            });
            return true;
        }
        case RewardType::EQUIPMENT: {
            ItemData* item = database != nullptr ? database->GetItemDataByName(reward.text) : nullptr;
            if (item == nullptr) {
                eng::Log::Error("Not found equipment with name:" + reward.text);
                return false;
            }
            Inventory* inventory = player ? player->GetComponent<Inventory>() : nullptr;
            if (inventory == nullptr) {
                eng::Log::Error("GameManager: no player inventory to add " + reward.text +
                                " to; not granted");
                return false;
            }
            eng::Ref<eng::Sprite> icon = item->icon;
            flights.push_back([hud, from, icon] {
                if (UIIngame* h = hud.Get()) h->ItemFlyAnimate(icon, from());
            });
            inventory->Add(item, 1);
            return true;
        }
        case RewardType::GOLD:
        case RewardType::GEM:
        case RewardType::COIN: {
            const std::optional<int32_t> amount = DecimalAmount(reward.text);
            if (!amount) {
                eng::Log::Error("GameManager: reward amount \"" + reward.text + "\" is not a whole number");
                return false;
            }
            return GrantCurrency(reward.type, *amount, slot, flights);
        }
        case RewardType::REMOVE_ADS:
            AddRemoveAdsTimeTime(kRemoveAdsRewardMinutes);
            // Banners are told at once, and the reload also schedules their return for the new
            // end. This reward takes a popup slot but has no flight.
            ReloadBannerUI();
            return true;
    }
    return false;
}

void GameManager::ClaimReward(const std::vector<RewardData>& rewards, std::function<void()> claimCallback) {
    // Only what was granted is shown; the flights start from the shown slots.
    std::vector<RewardData> granted;
    std::vector<std::function<void()>> flights;
    // The count of rewards granted so far serves as the slot. If the first of two fails, the
    // second gets slot 0, which is where the popup shows it.
    for (const RewardData& reward : rewards)
        if (Grant(reward, granted.size(), flights)) granted.push_back(reward);
    // The caller's callback runs before the flights. The rewards themselves are already in place
    // by then, so closing the popup late or never loses none of them.
    auto combined = [claimCallback = std::move(claimCallback), flights = std::move(flights)] {
        if (claimCallback) claimCallback();
        for (const auto& fly : flights) fly();
    };
    UIRewardPopup* popup = rewardPopup.Get();
    // Without a popup nothing would ever trigger the callback, so it runs immediately.
    if (popup == nullptr) {
        combined();
        return;
    }
    popup->Show(granted);
    popup->SetCallback(combined);
}

void GameManager::ClaimDailyReward(const DayRewardData& data) {
    // The day is marked as claimed before its rewards are granted, so an interruption in between
    // cannot leave it open for a second claim.
    FileSaver::SaveClaimStatus(data.day);
    ClaimReward(data.slots, nullptr);
}

void GameManager::ClaimGem(int32_t amount) {
    ClaimReward({GemToReward(amount)}, nullptr);
}

void GameManager::ClaimGold(int32_t amount) {
    ClaimReward({GoldToReward(amount)}, nullptr);
}

RewardData GameManager::GoldToReward(int32_t amount) const {
    // The amount travels as text, which Grant turns back into a number. The type comes from the
    // configured gold entry, and that type decides which balance is credited.
    return RewardData(goldData.type, std::to_string(amount), goldData.icon);
}

RewardData GameManager::GemToReward(int32_t amount) const {
    return RewardData(gemData.type, std::to_string(amount), gemData.icon);
}

RewardData GameManager::SkinToReward(const SkinData* skin) {
    if (skin == nullptr) return RewardData(RewardType::SKIN, "", nullptr);
    return RewardData(RewardType::SKIN, skin->skinName, skin->icon);
}

RewardData GameManager::ItemToReward(const ItemData* item) {
    // A null item still gives a reward, with an empty name and no icon.
    if (item == nullptr) return RewardData(RewardType::EQUIPMENT, "", nullptr);
    return RewardData(RewardType::EQUIPMENT, item->itemName, item->icon);
}

// ---- pools ----

void GameManager::LoadPool() {
    // Everything is destroyed first, so instances and pool pointers from before this call are
    // invalid afterwards. Until the first run, about a second after start, no effect or sound pool
    // is available from here.
    PoolManagerMy::DestroyAll();
    if (!PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL))
        gameEffectPool = PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
    if (!PoolManagerMy::Exists(GameConstant::SOUNDEFFECT_POOL))
        soundEffectPool = PoolManagerMy::Create(GameConstant::SOUNDEFFECT_POOL);
}

// ---- rival fighters ----

void GameManager::SetupFakePlayer(Map* map, bool onRespawnPos, int32_t index) {
    eng::GameObject* tpl = fakePlayerTemplate.Get();
    if (map == nullptr || tpl == nullptr) return;
    MonsterArea* area = map->GetFakePlayerStartArea(index);
    // An island without a normal area has nowhere else to put the fighter.
    eng::Transform* spawn = nullptr;
    // The index still picks the hunting area when the fighter starts at the respawn point; only
    // the place differs. Without either, the map's own transform is used.
    if (!onRespawnPos && area != nullptr) spawn = area->transform();
    if (spawn == nullptr)
        spawn = map->respawnTransfrom.Get() ? map->respawnTransfrom.Get() : map->transform();
    // Made a child of the map, so it goes away when the map object is destroyed.
    eng::GameObject* made = eng::Instantiate(tpl, spawn->position(), spawn->rotation(), map->transform());
    FakePlayer* fighter = made->GetComponent<FakePlayer>();
    if (fighter == nullptr) {
        eng::Log::Error("GameManager: the rival-fighter template has no FakePlayer component");
        return;
    }
    fighter->map = map;
    fighter->currentArea = area;
    fakePlayers.emplace_back(fighter);
}

// Pauses the fighters and forgets them but does not destroy their objects. Those already destroyed
// resolve to null and are skipped.
void GameManager::ClearAllFakePlayer() {
    for (eng::Ref<FakePlayer>& fighter : fakePlayers)
        if (FakePlayer* f = fighter.Get()) f->forcePause = true;
    fakePlayers.clear();
}

// ---- popups and banners ----

void GameManager::ShowNoInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->ShowNoInternet();
}

void GameManager::HideInternetPopup() {
    if (UIConfirmPopup* popup = noInternetPopup.Get()) popup->Hide();
}

void GameManager::ShowNoVideoPopup() {
    UIConfirmPopup* popup = noVideoPopup.Get();
    if (popup == nullptr) return;
    // The button callback may run after the popup is destroyed, so it holds a reference and tests
    // it.
    eng::Ref<UIConfirmPopup> self(popup);
    popup->Show(
        [self](bool) {
            if (UIConfirmPopup* p = self.Get()) p->Hide();
        },
        popup->OwnContent(), true);
}

// The HUD, the notification and the no-internet popup are not touched. Panels that are not set are
// skipped.
void GameManager::HideAllPopup() {
    Deactivate(shopPanel);
    Deactivate(rewardPopup);
    Deactivate(openChessPopup);
    Deactivate(spinnerRewardPopup);
    Deactivate(inventoryPanel);
    Deactivate(skinPanel);
    Deactivate(statPanel);
    Deactivate(defeatPopup);
    Deactivate(luckySpinPanel);
    Deactivate(treasurePanel);
    Deactivate(settingPopup);
    Deactivate(noVideoPopup);
    Deactivate(storePanel);
    Deactivate(onlineRewardPopup);
    Deactivate(dailyRewardPanel);
}

void GameManager::ReloadBannerUI() {
    // Evaluated once, so every region gets the same answer even if the period ends during the
    // loop.
    const bool noAds = HasRemoveAds();
    for (eng::Ref<Container>& region : containers)
        if (Container* c = region.Get()) c->ReloadBannerUI(noAds);
    const eng::DateTime now = Now();
    // While the period runs, this method books itself for its end; that call then finds the period
    // over and reloads the regions with ads allowed.
    if (removeAdsEndTime > now) {
        // One pending reload at a time: the latest end decides when.
        CancelInvoke("ReloadBannerUI");
        Invoke("ReloadBannerUI", (removeAdsEndTime - now).TotalSeconds());
    }
}
