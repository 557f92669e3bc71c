/*
 * Runs the in-game HUD: it feeds stick, jump, skill and camera input to the bound player, mirrors
 * the weapon in use into the slots, opens shops and popups, times the online rewards and animates
 * currency gains. OnEnable joins the fixed buttons once, while SetUpController and DisableJoystick
 * add and remove the player's controls. Update sends the stick direction on each frame and
 * refreshes the slower parts on every fifth. The fly effects share one pattern: icons travel to a
 * target, then the matching label counts up and the caller's callback runs.
 */
#include "game/ui/hud/UIIngame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/data/SkillConfig.h"
#include "game/entities/Equipment.h"
#include "game/entities/Experience.h"
#include "game/entities/Level.h"
#include "game/framework/BuildSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RewardTables.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/online/RewardedOffer.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/services/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/services/WorldTimeAPI.h"
#include "game/skills/BaseSkill.h"
#include "game/ui/Countdown.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/ui/hud/UIWeaponSlot.h"
#include "game/ui/panels/UIOnlineRewardPanel.h"
#include "game/ui/panels/UIStore.h"
#include "game/ui/popups/UISettingPopup.h"

namespace {

// Bounds the icons of one effect however large the gain; it also caps the counting time after a
// flight at 10 x 0.033 = 0.33 s.
constexpr int kMaxFlyingIcons = 10;
// Delays and lengths of the fly effects, in seconds.
constexpr float kGoldLaunchGap = 0.05f;
// Gem and coin icons are all created at once and wait this long per index after their burst, so
// the tenth leaves 0.27 s after the first. Gold icons are instead launched one by one.
constexpr float kLandingGap = 0.03f;
constexpr float kCountDelay = 0.6f;
constexpr float kCountPerIcon = 0.033f;
constexpr float kBurst = 0.3f;
constexpr float kLaunchScale = 0.75f;

void SetNumber(eng::Label* label, int64_t value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

}  // namespace

float UIIngame::CountSeconds(int32_t current, int32_t target) {
    // Widening before the subtraction avoids 32-bit overflow. Each unit takes 0.015 s up to a
    // limit of one second: a change of 20 counts for 0.3 s, and one of 67 or more for the full
    // second.
    const double distance = std::fabs(static_cast<double>(target) - static_cast<double>(current));
    return static_cast<float>(std::min(1.0, 0.015 * distance));
}

int UIIngame::FlyCount(int32_t current, int32_t target) {
    // The sign is kept on purpose: 100 to 105 gives 5, 0 to 500 gives 10, and 100 to 40 gives -10.
    // Loops up to a negative count launch nothing, and CountAfterFlight reads it as no flight to
    // wait for.
    const int64_t change = static_cast<int64_t>(target) - current;
    return static_cast<int>(std::clamp<int64_t>(change, -kMaxFlyingIcons, kMaxFlyingIcons));
}

void UIIngame::OnEnable() {
    // The HUD can be enabled again after DisableJoystick has switched it off. The flag prevents a
    // second set of click listeners and keeps the running reward countdown from starting over.
    if (buttonsJoined) return;
    buttonsJoined = true;
    JoinButtons();
    if (eng::Button* cheat = leaderBoardBtn.Get()) cheat->gameObject()->SetActive(false);
    OpenSchedule();
}

void UIIngame::JoinButtons() {
    auto join = [this](const eng::Ref<eng::Button>& button, void (UIIngame::*handler)()) {
        if (eng::Button* b = button.Get()) b->onClick.AddListener(this, handler);
    };
    join(addGoldBtn, &UIIngame::AddGold);
    join(addGemBtn, &UIIngame::AddGem);
    join(addCoinBtn, &UIIngame::AddCoin);
    join(openExchangeBtn, &UIIngame::OpenExchangeShop);
    join(settingBtn, &UIIngame::OpenSettingPopup);
    join(leaderBoardBtn, &UIIngame::OpenLeaderBoard);
    join(onlineRewardBtn, &UIIngame::OpenOnlineReward);
    auto boost = [this](const eng::Ref<BoostButton>& button, void (UIIngame::*handler)()) {
        if (BoostButton* b = button.Get()) b->onClick.AddListener(this, handler);
    };
    boost(x2GoldBtn, &UIIngame::AddX2GoldTime);
    boost(x2ExpBtn, &UIIngame::AddX2ExpTime);
    boost(removeAds24hBtn, &UIIngame::AddRemoveAdsTime);
}

void UIIngame::SetUpController(PlayerInput* input) {
    // This only adds click listeners to the skill slots and the jump button; DisableJoystick is
    // what removes them, so it belongs between two bindings.
    playerInput = input;
    BindCameraPad(input);
    skillListeners.clear();
    for (size_t i = 0; i < skillSlots.size(); ++i) {
        UISkillSlot* slot = skillSlots[i].Get();
        if (slot == nullptr) continue;
        // The slot's index is the skill id that is cast. A missing slot is skipped without
        // shifting the others, so slot 2 still casts 2 when slot 1 is not set.
        const int32_t id = static_cast<int32_t>(i);
        eng::Ref<UIIngame> self(this);
        slot->onClick.AddListener([self, id] {
            if (UIIngame* hud = self.Get())
                if (PlayerInput* bound = hud->playerInput.Get()) bound->CastSkill(id);
        });
    }
    if (eng::Button* button = jumpBtn.Get()) button->onClick.AddListener(this, &UIIngame::OnJump);
}

void UIIngame::DisableJoystick() {
    gameObject()->SetActive(false);
    // Only the controls joined by SetUpController are released. The shop and settings buttons keep
    // their listeners, which fits OnEnable joining them just once.
    if (InteractPad* pad = cameraJoystick.Get()) {
        pad->onDrag = nullptr;
        pad->onPointDown = nullptr;
    }
    if (eng::Button* button = jumpBtn.Get()) button->onClick.RemoveAllListeners();
    for (const eng::Ref<UISkillSlot>& slot : skillSlots)
        if (UISkillSlot* s = slot.Get()) s->onClick.RemoveAllListeners();
}

void UIIngame::OnJump() {
    if (PlayerInput* bound = playerInput.Get()) bound->jumpEvent.Invoke();
}

void UIIngame::Update() {
    const bool fifthFrame = eng::Time::frameCount() % 5 == 0;
    // The update that finds the player only stores it; stick input follows from the next one,
    // provided an input is bound. The timers further down do not depend on a player.
    if (!player) {
        player = Player::localPlayer;
    } else if (PlayerInput* input = playerInput.Get()) {
        glm::vec2 direction(0);
        if (eng::Joystick* stick = moveJoystick.Get()) direction = stick->direction();
        // Sent even when it is zero, so letting go of the stick replaces the last direction
        // instead of leaving it in force.
        input->SetInputDirection(StickDirection(direction));
        if (fifthFrame) Refresh();
    }
    if (fifthFrame) RefreshTimers();
}

glm::vec2 UIIngame::StickDirection(glm::vec2 deflection) {
    // A deflection exactly at the limit still counts as rest. Beyond it the vector passes
    // unchanged, without being rescaled from the edge of the dead zone.
    return glm::length(deflection) > kDeadZone ? deflection : glm::vec2(0);
}

std::string UIIngame::MasteryText(const std::string& itemName, int32_t masteryLevel) {
    return eng::Format("{0} <color=#EED13B>Lv{1}</color>", itemName, masteryLevel);
}

eng::Sprite* UIIngame::SkillIcon(const BaseSkill* skill) {
    if (skill == nullptr) return nullptr;
    if (eng::Sprite* own = skill->icon.Get()) return own;
    // The fallback is found by the skill's type name, so a type with the short name Dash would
    // need its sprite at Icons/Skills/Dash. Renaming a skill type therefore means renaming its
    // icon too.
    return eng::Resources::LoadAsset<eng::Sprite>("Icons/Skills/" + skill->Type().ShortName());
}

void UIIngame::Refresh() {
    Player* owner = player.Get();
    Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr;
    Weapon* weapon = gear != nullptr ? gear->weaponInUse() : nullptr;
    // With no weapon in use the slots, bar and mastery text keep what they showed last.
    if (weapon == nullptr) return;
    const Level* mastery = weapon->masteryLevel.Get();
    const int32_t level = mastery != nullptr ? mastery->current : 0;
    for (const eng::Ref<UIWeaponSlot>& ref : weaponsSlots)
        if (UIWeaponSlot* slot = ref.Get(); slot != nullptr && slot->itemType == gear->weaponTypeInUse)
            slot->UpdateLevel(level);

    // Skill i belongs to slot i, and the shorter list ends the loop. Surplus slots are not hidden
    // here; LoadSkill does that.
    for (size_t i = 0; i < weapon->skills.size() && i < skillSlots.size(); ++i) {
        BaseSkill* skill = weapon->skills[i].Get();
        UISkillSlot* slot = skillSlots[i].Get();
        if (skill == nullptr || slot == nullptr) continue;
        if (eng::Image* icon = slot->skillIcon.Get()) {
            icon->sprite = SkillIcon(skill);
            glm::vec4 tint = icon->color();
            // An icon that has no sprite is made fully transparent, and it turns opaque again once
            // a sprite is found.
            tint.w = icon->sprite ? 1.0f : 0.0f;
            icon->SetColor(tint);
        }
        const int32_t unlock = skill->skillConfig ? skill->skillConfig->levelUnlock : 0;
        // The unlock level itself is enough: with an unlock at 5, level 4 is locked and level 5 is
        // open. A skill without a config counts as unlocked from level 0.
        const bool lockedByLevel = level < unlock;
        if (eng::Image* circle = slot->cooldownCircle.Get()) {
            const bool ready = skill->IsReady();
            circle->gameObject()->SetActive(!ready);
            // The fill is the share of the cooldown still to run, so 2 s left of 8 s gives 0.25.
            // The length test also avoids a division by zero.
            const float length = skill->Cooldown();
            // A skill held back only by its lock has no cooldown to show.
            circle->SetFillAmount(length > 0 ? skill->remainingCoolDown() / length : 0);
        }
        if (eng::GameObject* lock = slot->lockByLevelIcon.Get()) lock->SetActive(lockedByLevel);
        // The two lock icons exclude each other, and the level lock wins when both reasons apply.
        if (eng::GameObject* lock = slot->lockIcon.Get()) lock->SetActive(skill->isLocking && !lockedByLevel);
        if (eng::Label* text = slot->levelUnlockTxt.Get()) text->SetText(eng::Format("Lv{0}", unlock));
        if (eng::GameObject* caching = slot->caching.Get())
            caching->SetActive(gear->cacheSkill == skill->skillId || skill->isActive);
    }

    const Experience* experience = weapon->gameObject()->GetComponent<Experience>();
    if (eng::Image* bar = weaponExperienceBar.Get())
        bar->SetFillAmount(experience ? experience->PercentAnim() : 0);
    if (eng::Label* text = weaponMasteryLevel.Get()) {
        const Item* item = weapon->item.get();
        const ItemData* data = item != nullptr ? item->data.Get() : nullptr;
        text->SetText(MasteryText(data != nullptr ? data->itemName : std::string(), level));
    }
}

void UIIngame::LoadSkill(const std::vector<eng::Ref<BaseSkill>>& skills) {
    // With three skills, slots 0 to 2 are shown and the rest are hidden. Refresh relies on this,
    // as it never changes whether a slot itself is active.
    for (size_t i = 0; i < skillSlots.size(); ++i)
        if (UISkillSlot* slot = skillSlots[i].Get()) slot->gameObject()->SetActive(i < skills.size());
}

void UIIngame::LoadWeapon(const std::map<ItemType, eng::Ref<ItemEquipment>>& slots, ItemType weaponInUse) {
    for (const eng::Ref<UIWeaponSlot>& ref : weaponsSlots) {
        UIWeaponSlot* slot = ref.Get();
        if (slot == nullptr) continue;
        // Each slot starts hidden and comes back only if an item of its type is worn, so a slot
        // emptied since the last call disappears. Its selection mark is still set below, even
        // while hidden.
        slot->gameObject()->SetActive(false);
        auto worn = slots.find(slot->itemType);
        ItemEquipment* item = worn != slots.end() ? worn->second.Get() : nullptr;
        if (item != nullptr) {
            slot->gameObject()->SetActive(true);
            const Item* owned = item->item.get();
            const ItemData* data = owned != nullptr ? owned->data.Get() : nullptr;
            slot->LoadData(owned != nullptr ? owned->masteryLevel : 0,
                           data != nullptr ? data->icon.Get() : nullptr);
        }
        if (slot->itemType == weaponInUse)
            slot->OnSelect();
        else
            slot->UnSelect();
    }
}

void UIIngame::SelectWeapon(UIWeaponSlot* chosen) {
    if (chosen == nullptr) return;
    GameManager* game = GameManager::Instance.Get();
    // The manager's player decides whenever a manager exists; the HUD's own reference is used only
    // without one.
    Player* owner = game != nullptr ? game->player.Get() : player.Get();
    Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr;
    if (gear == nullptr) return;
    // Refusing before any slot is touched keeps the highlight on the weapon still in hand.
    if (gear->castingSkill) {
        if (IngameNotification* notices = IngameNotification::Instance.Get())
            notices->PushNotification("<color=white>" +
                                      LanguageManager::Translate(LanguageantIndex::cant_change_weapon) +
                                      "</color>");
        return;
    }
    for (const eng::Ref<UIWeaponSlot>& ref : weaponsSlots)
        if (UIWeaponSlot* slot = ref.Get()) slot == chosen ? slot->OnSelect() : slot->UnSelect();
    gear->ChangeWeapon(chosen->itemType);
}

// The store opens at its top; the treasure shop, not built yet, as its object.
void UIIngame::AddGold() {
    PlayClick();
    if (GameManager* game = GameManager::Instance.Get()) {
        // Popups are closed before the store is shown, so that closing them cannot undo the
        // opening.
        game->HideAllPopup();
        eng::GameObject* storeObject = game->storePanel.Get();
        if (UIStore* store = storeObject != nullptr ? storeObject->GetComponent<UIStore>() : nullptr)
            store->Show(0, false);
    }
}

void UIIngame::AddGem() {
    AddGold();
}

void UIIngame::AddCoin() {
    PlayClick();
    if (GameManager* game = GameManager::Instance.Get()) {
        game->HideAllPopup();
        if (eng::GameObject* treasure = game->treasurePanel.Get()) treasure->SetActive(true);
    }
}

void UIIngame::OpenExchangeShop() {
    PlayClick();
    if (GameManager* game = GameManager::Instance.Get())
        if (eng::GameObject* treasure = game->treasurePanel.Get()) treasure->SetActive(true);
}

void UIIngame::AddX2GoldTime() {
    PlayClick();
    // The minutes are added only inside the callback, and the manager is looked up when that runs,
    // not when the offer opens.
    RewardedOffer::Ask("Watch Ads X2 Gold", "", "X2 Gold", [] {
        if (GameManager* game = GameManager::Instance.Get()) game->AddX2GoldTime(kBoostAdMinutes);
    });
}

void UIIngame::AddX2ExpTime() {
    PlayClick();
    RewardedOffer::Ask("Watch Ads X2 Exp", "", "X2 Exp", [] {
        if (GameManager* game = GameManager::Instance.Get()) game->AddX2ExpTime(kBoostAdMinutes);
    });
}

void UIIngame::AddRemoveAdsTime() {
    // The treasure shop opens on its offers, the ad-free period among them.
    if (GameManager* game = GameManager::Instance.Get())
        if (eng::GameObject* treasure = game->treasurePanel.Get()) treasure->SetActive(true);
    PlayClick();
}

size_t UIIngame::MilestoneCount() const {
    const OnlineRewardsData* table = onlineRewardData.Get();
    return table != nullptr ? table->data.size() : 0;
}

void UIIngame::OpenSchedule() {
    if (const OnlineRewardsData* table = onlineRewardData.Get()) RewardTables::LogFaults(*table);
    // The stored index must be loaded before scheduling, since ScheduleMilestone reads it.
    milestone = FileLoader::LoadOnlineRewardMileStone();
    ScheduleMilestone();
}

void UIIngame::ScheduleMilestone() {
    // Past the last milestone the previous reward and claim time stay as they were, and
    // RefreshTimers hides the button by the same range test. The check also covers a missing
    // table: its count is 0, so the dereference below is never reached without one.
    if (milestone < 0 || static_cast<size_t>(milestone) >= MilestoneCount()) return;
    currentOnlineReward = onlineRewardData->data[static_cast<size_t>(milestone)];
    // The wait runs from this moment: with a time of 5, a milestone scheduled at 12:00 is due just
    // after 12:05. Only the milestone index is saved on a claim, so a newly opened schedule begins
    // its wait afresh.
    nextClaimOnlineTime = WorldTimeAPI::GetCurrentDateTime().AddMinutes(currentOnlineReward.time);
}

void UIIngame::OpenOnlineReward() {
    if (GameManager* game = GameManager::Instance.Get())
        if (eng::GameObject* object = game->onlineRewardPopup.Get())
            if (UIOnlineRewardPanel* panel = object->GetComponent<UIOnlineRewardPanel>()) {
                panel->Show();
                panel->LoadData(currentOnlineReward, nextClaimOnlineTime);
            }
    PlayClick();
}

void UIIngame::ClaimOnlineReward() {
    // Whether the reward is due is for the caller to decide; this only moves on. The raised index
    // is saved before scheduling, so a later load resumes at the next milestone. After the last
    // one it equals the table size, which ScheduleMilestone accepts as nothing left.
    ++milestone;
    FileSaver::SaveOnlineRewardMilestone(milestone);
    ScheduleMilestone();
}

void UIIngame::RefreshTimers() {
    if (const GameManager* game = GameManager::Instance.Get()) {
        if (BoostButton* gold = x2GoldBtn.Get()) gold->UpdateTime(game->x2GoldEndTime);
        if (BoostButton* exp = x2ExpBtn.Get()) exp->UpdateTime(game->x2ExpEndTime);
        if (BoostButton* ads = removeAds24hBtn.Get()) ads->UpdateTime(game->removeAdsEndTime);
    }
    const eng::DateTime now = WorldTimeAPI::GetCurrentDateTime();
    const bool due = nextClaimOnlineTime < now;
    // The text is written only while time remains, so the difference passed to the countdown is
    // never negative. Once the reward is due the label's object is hidden instead.
    if (!due)
        if (eng::Label* label = nextClaimOnlineTxt.Get())
            label->SetText(Countdown::Text(nextClaimOnlineTime - now, Countdown::Hours::OfDay));
    const bool left = milestone >= 0 && static_cast<size_t>(milestone) < MilestoneCount();
    PopupAnimation::SetShown(onlineRewardBtn, left);
    PopupAnimation::SetShown(nextClaimTimeObj, !due);
    PopupAnimation::SetShown(onlineNotify, due);
}

void UIIngame::OpenSettingPopup() {
    PlayClick();
    if (GameManager* game = GameManager::Instance.Get())
        if (UISettingPopup* popup = game->settingPopup.Get()) popup->Show();
}

void UIIngame::OpenLeaderBoard() {
    // A cheat for testing levels: never in a build players get.
    const Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    if (build == nullptr ||
        build->runtimeEnvironment != Orvik::BuildSettings::RuntimeEnvironment::Development)
        return;
    Player* owner = player.Get();
    if (owner == nullptr) return;
    if (Level* level = owner->level.Get()) level->LevelUp();
    if (Equipment* gear = owner->equipment.Get())
        if (Weapon* weapon = gear->weaponInUse())
            if (Level* mastery = weapon->masteryLevel.Get()) mastery->LevelUp();
}

void UIIngame::PlayClick() {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayClickButtonSound();
}

void UIIngame::BindCameraPad(PlayerInput* input) {
    InteractPad* pad = cameraJoystick.Get();
    if (pad == nullptr) return;
    // The movement is looked up on each touch, so a player whose parts are
    // wired after the binding still turns the camera.
    eng::Ref<PlayerInput> bound(input);
    auto movement = [bound]() -> PlayerMovement* {
        PlayerInput* in = bound.Get();
        if (in == nullptr) return nullptr;
        // The input's own player reference comes first; the component on the same object is the
        // fallback while that reference is empty.
        const Player* owner = in->player.Get() ? in->player.Get() : in->GetComponent<Player>();
        return owner != nullptr ? owner->playerMovement() : nullptr;
    };
    pad->onDrag = [movement](glm::vec2 position) {
        if (PlayerMovement* m = movement()) m->OnTouchDragCameraControl(position);
    };
    pad->onPointDown = [movement](glm::vec2 position) {
        if (PlayerMovement* m = movement()) m->OnTouchDownCameraControl(position);
    };
}

void UIIngame::UpdateCurrency(int32_t goldAmount, int32_t gemAmount, int32_t coinAmount) {
    SetNumber(goldTxt.Get(), goldAmount);
    SetNumber(gemTxt.Get(), gemAmount);
    SetNumber(coinTxt.Get(), coinAmount);
}

void UIIngame::Count(eng::Label* label, int32_t current, int32_t target, float seconds, Callback callback) {
    // The start value is written at once, so the label does not wait for the first tween step.
    SetNumber(label, current);
    eng::Ref<eng::Label> labelRef(label);
    auto step = [labelRef](double value) { SetNumber(labelRef.Get(), std::llround(value)); };
    // Tweening in double represents each 32-bit amount exactly, whereas float loses single units
    // above 16,777,216. Without a label the tween still runs, so the callback still comes after
    // the same time.
    eng::Tweens::Value<double>(current, target, seconds, step)
        .SetEase(eng::Ease::Linear)
        .SetOwner(this)
        .OnComplete([labelRef, target, callback] {
            // Ends on the exact target, whatever the last step wrote.
            SetNumber(labelRef.Get(), target);
            if (callback) callback();
        });
}

void UIIngame::GoldChangeEffect(int32_t current, int32_t target, Callback callback) {
    Count(goldTxt.Get(), current, target, CountSeconds(current, target), std::move(callback));
}

void UIIngame::GemChangeEffect(int32_t current, int32_t target, Callback callback) {
    Count(gemTxt.Get(), current, target, CountSeconds(current, target), std::move(callback));
}

void UIIngame::CoinChangeEffect(int32_t current, int32_t target, Callback callback) {
    Count(coinTxt.Get(), current, target, CountSeconds(current, target), std::move(callback));
}

// The label counts once the icons have come: 0.6 s on, or at once when none
// fly; 0.033 s for each icon the change would fly.
void UIIngame::CountAfterFlight(eng::Label* label, int32_t current, int32_t target, Callback callback) {
    const int n = FlyCount(current, target);
    // The absolute value gives spending a positive length as well: 100 to 96 yields n = -4, so the
    // label counts down for 0.132 s with no delay before it.
    const float seconds = static_cast<float>(std::abs(n)) * kCountPerIcon;
    if (n <= 0) {
        Count(label, current, target, seconds, std::move(callback));
        return;
    }
    // If the HUD goes away during the delay, neither the count nor the callback happens, so
    // callers must not depend on the callback for anything that has to outlive the HUD.
    eng::Ref<UIIngame> self(this);
    eng::Ref<eng::Label> labelRef(label);
    eng::Tweens::DelayedCall(kCountDelay, [self, labelRef, current, target, seconds, callback] {
        if (UIIngame* hud = self.Get()) hud->Count(labelRef.Get(), current, target, seconds, callback);
    });
}

glm::vec2 UIIngame::ScreenPoint(const eng::RectTransform* rect) {
    // A missing element stands for the middle of the screen, so effects still have a start and an
    // end point.
    if (rect == nullptr) {
        const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
        return {screen.width * 0.5f, screen.height * 0.5f};
    }
    return rect->ScreenRect(nullptr).center();
}

namespace {

glm::vec2 Rotated(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    // A standard rotation about the origin: (1, 0) turned by 90 degrees becomes (0, 1).
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Random whole numbers in [low, high), as offsets.
glm::vec2 BurstOffset(glm::vec2 xRange, glm::vec2 yRange) {
    const int a = eng::Random::Range(static_cast<int>(xRange.x), static_cast<int>(xRange.y));
    const int b = eng::Random::Range(static_cast<int>(yRange.x), static_cast<int>(yRange.y));
    return {static_cast<float>(a), static_cast<float>(b)};
}

}  // namespace

void UIIngame::FlyIcon(const Flight& flight, float wait, const std::function<float()>& bend) {
    eng::Transform* parent = currencyContainer.Get() ? currencyContainer.Get() : transform();
    eng::GameObject* icon = eng::Instantiate(flight.tpl, parent, false);
    icon->SetActive(true);
    eng::Transform* tf = icon->transform();
    tf->SetLocalScale(glm::vec3(kLaunchScale));
    tf->SetPosition(glm::vec3(flight.start, 0));
    tf->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The flight has two legs: a short burst to a random point p near the start, then the way to
    // q. Both points are fixed here, so an icon does not follow a target that moves during its
    // flight.
    const glm::vec2 p = flight.start + BurstOffset(flight.burstX, flight.burstY);
    const glm::vec2 q = ScreenPoint(flight.to);
    eng::TweenHandle way;
    if (flight.path == Path::Curved) {
        // The curve passes through the halfway point turned around p by the bend. With p at (0,
        // 0), q at (100, 0) and 30 degrees, (50, 0) becomes about (43.3, 25). A bend of 0 leaves
        // the three points in line.
        const glm::vec2 middle = p + Rotated((p + q) * 0.5f - p, bend ? bend() : 0.0f);
        way = eng::Tweens::Path(tf, {glm::vec3(middle, 0), glm::vec3(q, 0)}, flight.pathSeconds,
                                eng::PathType::CatmullRom, 10);
    } else {
        way = eng::Tweens::Move(tf, glm::vec3(q, 0), flight.pathSeconds);
    }
    way.SetEase(eng::Ease::Linear);
    eng::Ref<eng::GameObject> iconRef(icon);
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Move(tf, glm::vec3(p, 0), kBurst).SetEase(eng::Ease::Linear));
    // The pause sits between the burst and the way, so waiting icons rest spread out at their
    // burst points and arrive one after another.
    if (wait > 0) sequence.AppendInterval(wait);
    // The scaling is joined to the way rather than appended, so the icon grows from 0.75 to full
    // size while it travels. Destroying it comes last and checks that it still exists.
    sequence.Append(way)
        .Join(eng::Tweens::Scale(tf, 1.0f, flight.landingScaleSeconds).SetEase(eng::Ease::Linear))
        .AppendCallback([iconRef] {
            if (eng::GameObject* go = iconRef.Get()) eng::Destroy(go);
        });
}

void UIIngame::GoldFlyAnimate(int32_t current, int32_t target, glm::vec2 startPos, Callback callback) {
    const int n = FlyCount(current, target);
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayCollectGold(n, 0.1f, 0.25f);
    eng::Ref<UIIngame> self(this);
    eng::Ref<eng::GameObject> tpl = goldFlyTemplate;
    for (int i = 0; tpl && i < n; ++i) {
        // Later icons start up to 0.45 s after the call, so the HUD and the template are checked
        // again and the target is looked up at each launch.
        auto launch = [self, tpl, startPos] {
            UIIngame* hud = self.Get();
            if (hud == nullptr || !tpl) return;
            const Flight flight{tpl.Get(), startPos, {-250, 250}, {-50, 250}, hud->targetGold.Get(),
                                0.4f,      0.3f,     Path::Curved};
            // A fresh whole-number bend from -30 to 29 degrees for each icon spreads the paths to
            // both sides.
            hud->FlyIcon(flight, 0, [] { return static_cast<float>(eng::Random::Range(-30, 30)); });
        };
        // The first icon leaves within this call; only those after it go through a delayed call.
        if (i == 0)
            launch();
        else
            eng::Tweens::DelayedCall(kGoldLaunchGap * static_cast<float>(i), launch);
    }
    CountAfterFlight(goldTxt.Get(), current, target, std::move(callback));
}

void UIIngame::GemFlyAnimate(int32_t current, int32_t target, glm::vec2 startPos, Callback callback) {
    const int n = FlyCount(current, target);
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayCollectGem(n, 0.1f, 0.25f);
    if (eng::GameObject* tpl = gemFlyTemplate.Get())
        for (int i = 0; i < n; ++i) {
            const Flight flight{tpl,  startPos, {-180, 180}, {-50, 180}, targetGem.Get(),
                                0.3f, 0.2f,     Path::Curved};
            const bool even = i % 2 == 0;
            // Even icons bend by a fixed 1 degree and odd ones by 0 to -19, so the stream is
            // nearly straight on one side and fans out on the other.
            FlyIcon(flight, kLandingGap * static_cast<float>(i),
                    [even] { return even ? 1.0f : -static_cast<float>(eng::Random::Range(0, 20)); });
        }
    CountAfterFlight(gemTxt.Get(), current, target, std::move(callback));
}

void UIIngame::CoinFlyAnimate(int32_t current, int32_t target, Callback callback) {
    const int n = FlyCount(current, target);
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayCollectGem(n, 0.1f, 0.25f);
    // Coins start from a fixed element of the HUD, unlike gold and gems, whose start the caller
    // gives.
    const glm::vec2 start = ScreenPoint(startCoinPos.Get());
    if (eng::GameObject* tpl = coinFlyTemplate.Get())
        for (int i = 0; i < n; ++i) {
            const Flight flight{tpl,  start, {-180, 180},   {-50, 180}, targetCoin.Get(),
                                0.3f, 0.2f,  Path::Straight};
            // No bend is passed because the straight path never asks for one.
            FlyIcon(flight, kLandingGap * static_cast<float>(i), nullptr);
        }
    CountAfterFlight(coinTxt.Get(), current, target, std::move(callback));
}

// Burst 0.3 s, then 0.5 s to the inventory button shrinking to 0.2 in its
// first 0.4 s; gone before the callback runs.
void UIIngame::FlyReward(eng::GameObject* tpl, eng::Ref<eng::Sprite> icon, glm::vec2 startPos,
                         Callback callback) {
    if (tpl == nullptr) {
        // Without a template there is nothing to fly, but the callback still runs so that the
        // caller's next step is not lost.
        if (callback) callback();
        return;
    }
    eng::Transform* parent = currencyContainer.Get() ? currencyContainer.Get() : transform();
    eng::GameObject* flying = eng::Instantiate(tpl, parent, false);
    flying->SetActive(true);
    if (FlyItemReward* reward = flying->GetComponent<FlyItemReward>()) reward->SetIcon(icon);
    eng::Transform* tf = flying->transform();
    tf->SetPosition(glm::vec3(startPos, 0));
    tf->SetLocalRotation(glm::quat(1, 0, 0, 0));
    const glm::vec2 burst = startPos + BurstOffset({-180, 180}, {-50, 180});
    const glm::vec2 end = ScreenPoint(inventoryBtn.Get());
    eng::Ref<eng::GameObject> flyingRef(flying);
    // The burst and the way add up to 0.8 s, which is when the callback runs. The shrinking is
    // joined to the way and ends 0.1 s before arrival.
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Move(tf, glm::vec3(burst, 0), kBurst).SetEase(eng::Ease::Linear))
        .Append(eng::Tweens::Move(tf, glm::vec3(end, 0), 0.5f).SetEase(eng::Ease::Linear))
        .Join(eng::Tweens::Scale(tf, 0.2f, 0.4f).SetEase(eng::Ease::Linear))
        .AppendCallback([flyingRef, callback] {
            if (eng::GameObject* go = flyingRef.Get()) eng::Destroy(go);
            if (callback) callback();
        });
}

void UIIngame::ItemFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 startPos, Callback callback) {
    // Items and skins differ only in their template; an unset one is passed on as null, which
    // FlyReward answers by running the callback at once.
    FlyItemReward* tpl = itemFlyTemplate.Get();
    FlyReward(tpl != nullptr ? tpl->gameObject() : nullptr, icon, startPos, std::move(callback));
}

void UIIngame::SkinFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 startPos, Callback callback) {
    FlyItemReward* tpl = skinFlyTemplate.Get();
    FlyReward(tpl != nullptr ? tpl->gameObject() : nullptr, icon, startPos, std::move(callback));
}
