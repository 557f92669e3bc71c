// The HUD: the player's controls (movement stick, camera pad, jump, skill
// and weapon buttons), the weapon's mastery display, the shortcut buttons and
// the wallet's counters with their count and fly-in effects. The game manager
// binds it to the player's input when play starts and drives the counters on
// every wallet change and reward; the player's equipment pushes the worn
// weapons and the skills of the weapon in use into it.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameEnums.h"
#include "game/data/OnlineRewardsData.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/ui/hud/BoostButton.h"
#include "game/ui/hud/FlyItemReward.h"
#include "game/ui/hud/InteractPad.h"
#include "game/ui/hud/UISkillSlot.h"
#include "game/ui/hud/UIWeaponSlot.h"

class BaseSkill;
class ItemEquipment;

class UIIngame : public eng::Behaviour {
    ENG_TYPE(UIIngame, eng::Behaviour)
public:
    eng::Ref<eng::Label> goldTxt;
    eng::Ref<eng::Label> gemTxt;
    eng::Ref<eng::Label> coinTxt;
    // One flying icon each, copied under `currencyContainer`.
    eng::Ref<eng::GameObject> goldFlyTemplate;
    eng::Ref<eng::GameObject> gemFlyTemplate;
    eng::Ref<eng::GameObject> coinFlyTemplate;
    eng::Ref<eng::Transform> currencyContainer;
    // Where flying treasure coins appear.
    eng::Ref<eng::RectTransform> startCoinPos;
    // Where each currency's icons land: the counters' icons.
    eng::Ref<eng::RectTransform> targetGold;
    eng::Ref<eng::RectTransform> targetGem;
    eng::Ref<eng::RectTransform> targetCoin;
    eng::Ref<FlyItemReward> itemFlyTemplate;
    eng::Ref<FlyItemReward> skinFlyTemplate;
    // Where flying item and skin icons land.
    eng::Ref<eng::RectTransform> inventoryBtn;
    // At most one per weapon kind.
    std::vector<eng::Ref<UIWeaponSlot>> weaponsSlots;
    eng::Ref<InteractPad> cameraJoystick;
    eng::Ref<eng::Joystick> moveJoystick;
    // Slot i shows and casts skill id i of the weapon in use.
    std::vector<eng::Ref<UISkillSlot>> skillSlots;
    eng::Ref<eng::Button> jumpBtn;
    eng::Ref<eng::Image> weaponExperienceBar;
    eng::Ref<eng::Label> weaponMasteryLevel;
    eng::Ref<eng::Button> addGoldBtn, addGemBtn, addCoinBtn;
    eng::Ref<eng::Button> openExchangeBtn, settingBtn, leaderBoardBtn;
    // The double gold, double experience and ad-free periods.
    eng::Ref<BoostButton> x2GoldBtn, x2ExpBtn, removeAds24hBtn;
    // The online milestones and their button, due mark and countdown.
    eng::Ref<OnlineRewardsData> onlineRewardData;
    eng::Ref<eng::Button> onlineRewardBtn;
    eng::Ref<eng::GameObject> onlineNotify;
    eng::Ref<eng::Label> nextClaimOnlineTxt;
    eng::Ref<eng::GameObject> nextClaimTimeObj;
    // When the current milestone falls due; never saved, so each launch waits in full.
    eng::DateTime nextClaimOnlineTime;
    // The next milestone to claim (saved).
    int32_t milestone = 0;
    OnlineRewardData currentOnlineReward;
    // Set by SetUpController; empty until then.
    eng::Ref<PlayerInput> playerInput;
    eng::Ref<Player> player;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("goldTxt", goldTxt);
        v("gemTxt", gemTxt);
        v("coinTxt", coinTxt);
        v("goldFlyTemplate", goldFlyTemplate);
        v("gemFlyTemplate", gemFlyTemplate);
        v("coinFlyTemplate", coinFlyTemplate);
        v("currencyContainer", currencyContainer);
        v("startCoinPos", startCoinPos);
        v("targetGold", targetGold);
        v("targetGem", targetGem);
        v("targetCoin", targetCoin);
        v("itemFlyTemplate", itemFlyTemplate);
        v("skinFlyTemplate", skinFlyTemplate);
        v("inventoryBtn", inventoryBtn);
        v("weaponsSlots", weaponsSlots);
        v("cameraJoystick", cameraJoystick);
        v("moveJoystick", moveJoystick);
        v("skillSlots", skillSlots);
        v("jumpBtn", jumpBtn);
        v("weaponExperienceBar", weaponExperienceBar);
        v("weaponMasteryLevel", weaponMasteryLevel);
        v("addGoldBtn", addGoldBtn);
        v("addGemBtn", addGemBtn);
        v("addCoinBtn", addCoinBtn);
        v("openExchangeBtn", openExchangeBtn);
        v("settingBtn", settingBtn);
        v("leaderBoardBtn", leaderBoardBtn);
        v("x2GoldBtn", x2GoldBtn);
        v("x2ExpBtn", x2ExpBtn);
        v("removeAds24hBtn", removeAds24hBtn);
        v("onlineRewardData", onlineRewardData);
        v("onlineRewardBtn", onlineRewardBtn);
        v("onlineNotify", onlineNotify);
        v("nextClaimOnlineTxt", nextClaimOnlineTxt);
        v("nextClaimTimeObj", nextClaimTimeObj);
    }
    static void Operations(eng::OpTable<UIIngame>& ops) {
        ops("AddGold", &UIIngame::AddGold);
        ops("AddGem", &UIIngame::AddGem);
        ops("AddCoin", &UIIngame::AddCoin);
        ops("OpenExchangeShop", &UIIngame::OpenExchangeShop);
        ops("OpenSettingPopup", &UIIngame::OpenSettingPopup);
        ops("OpenLeaderBoard", &UIIngame::OpenLeaderBoard);
        ops("OnJump", &UIIngame::OnJump);
        ops("AddX2GoldTime", &UIIngame::AddX2GoldTime);
        ops("AddX2ExpTime", &UIIngame::AddX2ExpTime);
        ops("AddRemoveAdsTime", &UIIngame::AddRemoveAdsTime);
        ops("OpenOnlineReward", &UIIngame::OpenOnlineReward);
        ops("ClaimOnlineReward", &UIIngame::ClaimOnlineReward);
    }

    using Callback = std::function<void()>;

    // A deflection of the stick at most this long passes no direction.
    static constexpr float kDeadZone = 0.1f;

    void OnEnable() override;
    void Update() override;

    // Binds the camera pad to the input's player's movement, each skill slot
    // to a cast of its index and the jump button to OnJump. Called once.
    void SetUpController(PlayerInput* input);
    // Hides the HUD and undoes what SetUpController bound.
    void DisableJoystick();
    // Fires the bound input's jumpEvent.
    void OnJump();
    // One button per worn weapon kind, the one in use marked.
    void LoadWeapon(const std::map<ItemType, eng::Ref<ItemEquipment>>& slots, ItemType weaponInUse);
    // Shows the first skills.size() skill slots and hides the rest.
    void LoadSkill(const std::vector<eng::Ref<BaseSkill>>& skills);
    // Switches the weapon in use, refused with a notice while a skill is cast.
    void SelectWeapon(UIWeaponSlot* slot);

    void AddGold();
    void AddGem();
    void AddCoin();
    void OpenExchangeShop();
    void OpenSettingPopup();
    // The hidden cheat: one player level and one mastery level of the weapon
    // in use; works only in development builds.
    void OpenLeaderBoard();

    // The boost ads: 20 more minutes of double gold (experience) when the ad pays out.
    void AddX2GoldTime();
    void AddX2ExpTime();
    // The treasure shop, where the ad-free period is bought.
    void AddRemoveAdsTime();
    // The claim panel with the current milestone.
    void OpenOnlineReward();
    // After a claim: the next milestone, due its wait from now.
    void ClaimOnlineReward();
    static constexpr int32_t kBoostAdMinutes = 20;

    // What the stick passes to the input: nothing inside the dead zone.
    static glm::vec2 StickDirection(glm::vec2 deflection);
    // The text of the weapon's mastery label.
    static std::string MasteryText(const std::string& itemName, int32_t masteryLevel);
    // The icon a skill shows: its own, else the one the build drew for its kind.
    static eng::Sprite* SkillIcon(const BaseSkill* skill);

    void UpdateCurrency(int32_t gold, int32_t gem, int32_t coin);
    // Counts the label from current to target, linearly, in
    // min(1, 0.015 x |target - current|) seconds, then runs the callback.
    void GoldChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    void GemChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    void CoinChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    // One icon per unit gained, at most 10, leaves `startPos` 0.05 s after
    // the last, bursts out and curves to the counter; 0.6 s after the call
    // (at once for no gain) the label counts to target and the callback runs.
    void GoldFlyAnimate(int32_t current, int32_t target, glm::vec2 startPos, Callback callback = nullptr);
    // The same with every icon leaving at once and landing 0.03 s after the last.
    void GemFlyAnimate(int32_t current, int32_t target, glm::vec2 startPos, Callback callback = nullptr);
    // As the gems, from `startCoinPos` and in straight lines; a spend only counts down.
    void CoinFlyAnimate(int32_t current, int32_t target, Callback callback = nullptr);
    // One icon bursts and flies to the inventory button; once it is gone the callback runs.
    void ItemFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 startPos, Callback callback = nullptr);
    void SkinFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 startPos, Callback callback = nullptr);

    // Seconds a counter takes to count from current to target.
    static float CountSeconds(int32_t current, int32_t target);
    // The icons of a fly effect: the change, within -10 to 10 (none fly below 1).
    static int FlyCount(int32_t current, int32_t target);

private:
    enum class Path { Curved, Straight };
    struct Flight {
        eng::GameObject* tpl;
        glm::vec2 start;
        glm::vec2 burstX, burstY;  // the burst's random offset ranges
        eng::RectTransform* to;
        float pathSeconds, landingScaleSeconds;
        Path path;
    };
    // Each effect writes its own label; several may run, the last write wins.
    void Count(eng::Label* label, int32_t current, int32_t target, float seconds, Callback callback);
    void CountAfterFlight(eng::Label* label, int32_t current, int32_t target, Callback callback);
    // One currency icon: the burst, then the way to the counter after `wait`;
    // `bend`, drawn after the burst, turns the curve's middle point (degrees).
    void FlyIcon(const Flight& flight, float wait, const std::function<float()>& bend);
    void FlyReward(eng::GameObject* tpl, eng::Ref<eng::Sprite> icon, glm::vec2 startPos, Callback callback);
    static glm::vec2 ScreenPoint(const eng::RectTransform* rect);

    // Every fifth frame: the slots, the mastery display.
    void Refresh();
    // Every fifth frame, after the slots: the boosts and the online schedule.
    void RefreshTimers();
    // The saved milestone and, while one is left, its wait from now.
    void OpenSchedule();
    void ScheduleMilestone();
    size_t MilestoneCount() const;
    void JoinButtons();
    void BindCameraPad(PlayerInput* input);
    static void PlayClick();

    bool buttonsJoined = false;
    std::vector<eng::ListenerId> skillListeners;
};
