// The game's central scene component, reached through `Instance`. It starts
// play when the gameplay root is switched on (frame rate, wallet and timed
// periods, timers, level table, the player at the island's respawn point),
// then owns the wallet with its refusing operations, the double-gold and
// double-experience boosts and the ad-free period, the first-play and
// first-login-of-the-day checks, the played time, reward claiming with the
// reward popup, the two effect pools, the rival fighters of the island and
// the references to every panel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/render/FollowCamera.h"
#include "game/data/DailyRewardData.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/LevelInfor.h"
#include "game/data/RewardData.h"
#include "game/data/SkinData.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/online/Container.h"
#include "game/player/Player.h"
#include "game/ui/hud/UIIngame.h"
#include "game/ui/popups/UIConfirmPopup.h"
#include "game/ui/popups/UIPopupNotification.h"
#include "game/ui/popups/UIRewardPopup.h"
#include "game/ui/popups/UISettingPopup.h"
#include "game/world/Map.h"

class GameManager : public eng::Behaviour {
    ENG_TYPE(GameManager, eng::Behaviour)
public:
    // The first instance created; a later one leaves it and stays alive.
    static inline eng::Ref<GameManager> Instance;

    eng::Ref<Player> player;
    // The rival fighters spawned on the current island, in spawn order.
    std::vector<eng::Ref<FakePlayer>> fakePlayers;
    eng::Ref<eng::GameObject> playerTemplate;
    eng::Ref<eng::GameObject> fakePlayerTemplate;
    eng::Ref<eng::FollowCamera> virtualCam;
    // Currency rewards take the type and icon of these.
    RewardData gemData{RewardType::GEM, "", nullptr};
    RewardData goldData{RewardType::GOLD, "", nullptr};
    // The level table: a JSON file under the assets folder, {"Items": [rows]}.
    std::string levelInfoJson = "Resources/LevelInfo.json";
    std::map<int32_t, LevelInfor> levelInfors;
    GameData gameData;
    eng::DateTime x2GoldEndTime, x2ExpEndTime, removeAdsEndTime;
    float totalPlayedTime = 0;
    eng::DateTime firstTimeInDayLogin;
    // The pools "GameEffect" and "SoundEffect": empty until the first
    // LoadPool, one second after creation, and replaced by new empty pools one
    // second after every scene load.
    eng::Ref<eng::Pool> gameEffectPool;
    eng::Ref<eng::Pool> soundEffectPool;

    eng::Ref<UIIngame> ingamePanel;
    // Panels whose own classes come with the screens are held by their objects.
    eng::Ref<eng::GameObject> shopPanel, dailyRewardPanel, npcQuestPanel;
    eng::Ref<UIPopupNotification> popupNotification;
    eng::Ref<UIRewardPopup> rewardPopup;
    eng::Ref<eng::GameObject> openChessPopup, luckySpinPanel, spinnerRewardPopup, inventoryPanel, mergePanel,
        skinPanel, treasurePanel, storePanel, statPanel, defeatPopup, revivePopup, questPanel;
    eng::Ref<UISettingPopup> settingPopup;
    eng::Ref<eng::GameObject> onlineRewardPopup, chatPopup;
    eng::Ref<UIConfirmPopup> noInternetPopup;
    eng::Ref<UIConfirmPopup> noVideoPopup;
    std::vector<eng::Ref<Container>> containers;

    // Raised after each successful wallet change.
    eng::Event<> onGoldChange, onGemChange, onCoinChange;
    // Once in the game's life, 3 s after the first start of play.
    eng::Event<> onFirstTimePlayGame;
    // At the first check of each new day.
    eng::Event<> onFirstTimeLoginInDay;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("player", player);
        v("playerTemplate", playerTemplate);
        v("fakePlayerTemplate", fakePlayerTemplate);
        v("virtualCam", virtualCam);
        v("gemData", gemData);
        v("goldData", goldData);
        v("levelInfoJson", levelInfoJson);
        v("ingamePanel", ingamePanel);
        v("shopPanel", shopPanel);
        v("dailyRewardPanel", dailyRewardPanel);
        v("npcQuestPanel", npcQuestPanel);
        v("popupNotification", popupNotification);
        v("rewardPopup", rewardPopup);
        v("openChessPopup", openChessPopup);
        v("luckySpinPanel", luckySpinPanel);
        v("spinnerRewardPopup", spinnerRewardPopup);
        v("inventoryPanel", inventoryPanel);
        v("mergePanel", mergePanel);
        v("skinPanel", skinPanel);
        v("treasurePanel", treasurePanel);
        v("storePanel", storePanel);
        v("statPanel", statPanel);
        v("defeatPopup", defeatPopup);
        v("revivePopup", revivePopup);
        v("questPanel", questPanel);
        v("settingPopup", settingPopup);
        v("onlineRewardPopup", onlineRewardPopup);
        v("chatPopup", chatPopup);
        v("noInternetPopup", noInternetPopup);
        v("noVideoPopup", noVideoPopup);
        v("containers", containers);
        v("onGoldChange", onGoldChange);
        v("onGemChange", onGemChange);
        v("onCoinChange", onCoinChange);
        v("onFirstTimePlayGame", onFirstTimePlayGame);
        v("onFirstTimeLoginInDay", onFirstTimeLoginInDay);
    }
    static void Operations(eng::OpTable<GameManager>& ops) {
        ops("SavePlayedTime", &GameManager::SavePlayedTime);
        ops("CheckFirstTimePlayGame", &GameManager::CheckFirstTimePlayGame);
        ops("CheckFirstTimeLoginInDay", &GameManager::CheckFirstTimeLoginInDay);
        ops("ReloadBannerUI", &GameManager::ReloadBannerUI);
        ops("LoadPool", &GameManager::LoadPool);
        ops("HideAllPopup", &GameManager::HideAllPopup);
    }

    // The live pools, or null while none exists (before the first LoadPool);
    // effect code takes from and returns to these.
    static eng::Pool* GameEffectPool();
    static eng::Pool* SoundEffectPool();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The wallet: a negative amount is a payment, refused (with the warning
    // popup, no change and no event) when the balance would go below zero;
    // a gain stops at the 32-bit maximum. True when the change was made.
    bool AddGold(int32_t amount, bool updateUI, bool saveData);
    bool AddGem(int32_t amount, bool updateUI);
    bool AddCoin(int32_t amount, bool updateUI);

    // The factors in force now: the settings' boost factor, truncated, while
    // the boost runs, else 1.
    int32_t goldMultiple() const;
    int32_t expMultiple() const;
    // Extend a period from its end when it still runs, else from now.
    void AddX2GoldTime(int32_t minutes);
    void AddX2ExpTime(int32_t minutes);
    void AddRemoveAdsTimeTime(int32_t minutes);
    bool hasRemoveAdsTimeLimited() const;
    bool HasRemoveAds() const;

    // The level's row, scaled by the settings' requirement factor and
    // truncated; levels outside the table take the nearest row.
    int32_t GetExpByLevel(int32_t level) const;
    int32_t GetMasteryExpByLevel(int32_t level) const;

    void SavePlayedTime();
    void CheckFirstTimePlayGame();
    void CheckFirstTimeLoginInDay();

    // Grants every reward at once and lists what was granted in the reward
    // popup; closing it runs claimCallback, then the fly animations in order.
    void ClaimReward(const std::vector<RewardData>& rewards, std::function<void()> claimCallback = nullptr);
    void ClaimDailyReward(const DayRewardData& data);
    void ClaimGem(int32_t amount);
    void ClaimGold(int32_t amount);
    RewardData GoldToReward(int32_t amount) const;
    RewardData GemToReward(int32_t amount) const;
    static RewardData SkinToReward(const SkinData* skin);
    static RewardData ItemToReward(const ItemData* item);

    // Destroys every pool of the registry (and so everything pooled so far),
    // then makes the two pools anew.
    void LoadPool();

    // Spawns one rival fighter on the map and lists it.
    void SetupFakePlayer(Map* map, bool onRespawnPos, int32_t index);
    // Pauses and forgets every listed rival fighter; their objects go with their island.
    void ClearAllFakePlayer();

    // Closable unless the settings require a connection; yes opens the
    // device's Wi-Fi settings.
    void ShowNoInternetPopup();
    void HideInternetPopup();
    // Closable; any answer hides it.
    void ShowNoVideoPopup();
    // Deactivates the fifteen panels a shortcut or a scene change must clear.
    void HideAllPopup();
    // Tells the banner regions whether the ad-free period runs, and calls
    // itself again when the period ends.
    void ReloadBannerUI();

private:
    void OnSceneLoaded(eng::Scene scene, eng::LoadSceneMode mode);
    void LoadGameData();
    void ReadLevelTable();
    void CreatePlayer();
    void RefusePayment(LanguageantIndex textId);
    const LevelInfor* Row(int32_t level) const;
    std::function<glm::vec2()> SlotStart(size_t slot) const;
    // Grants one reward; false when nothing was granted. Its fly animation,
    // if any, is appended to `flights` for the popup's slot `slot`.
    bool Grant(const RewardData& reward, size_t slot, std::vector<std::function<void()>>& flights);
    bool GrantCurrency(RewardType type, int32_t amount, size_t slot,
                       std::vector<std::function<void()>>& flights);

    eng::ListenerId sceneLoadedListener = 0;
};
