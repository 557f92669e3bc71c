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
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/services/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/skills/BaseSkill.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/ui/hud/UIWeaponSlot.h"
#include "game/ui/popups/UISettingPopup.h"

namespace {

constexpr int kMaxFlyingIcons = 10;
constexpr float kLaunchGapSeconds = 0.05f;
constexpr float kCountDelaySeconds = 0.6f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kFlySeconds = 0.4f;
constexpr float kBurstRadius = 80;
enum Sound { kNoSound, kGoldSound, kGemSound };

void SetNumber(eng::Label* label, int64_t value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

}  // namespace

float UIIngame::CountSeconds(int32_t current, int32_t target) {
    const double distance = std::fabs(static_cast<double>(target) - static_cast<double>(current));
    return static_cast<float>(std::min(1.0, 0.015 * distance));
}

int UIIngame::FlyCount(int32_t current, int32_t target) {
    const int64_t gain = static_cast<int64_t>(target) - current;
    return static_cast<int>(std::clamp<int64_t>(gain, 0, kMaxFlyingIcons));
}

void UIIngame::OnEnable() {
    if (buttonsJoined) return;
    buttonsJoined = true;
    JoinButtons();
    if (eng::Button* cheat = leaderBoardBtn.Get()) cheat->gameObject()->SetActive(false);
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
}

void UIIngame::SetUpController(PlayerInput* input) {
    playerInput = input;
    BindCameraPad(input);
    skillListeners.clear();
    for (size_t i = 0; i < skillSlots.size(); ++i) {
        UISkillSlot* slot = skillSlots[i].Get();
        if (slot == nullptr) continue;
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
    if (!player) {
        player = Player::localPlayer;
        return;
    }
    PlayerInput* input = playerInput.Get();
    if (input == nullptr) return;
    glm::vec2 direction(0);
    if (eng::Joystick* stick = moveJoystick.Get()) direction = stick->direction();
    input->SetInputDirection(StickDirection(direction));
    if (eng::Time::frameCount() % 5 != 0) return;
    Refresh();
}

glm::vec2 UIIngame::StickDirection(glm::vec2 deflection) {
    return glm::length(deflection) > kDeadZone ? deflection : glm::vec2(0);
}

std::string UIIngame::MasteryText(const std::string& itemName, int32_t masteryLevel) {
    return eng::Format("{0} <color=#EED13B>Lv{1}</color>", itemName, masteryLevel);
}

eng::Sprite* UIIngame::SkillIcon(const BaseSkill* skill) {
    if (skill == nullptr) return nullptr;
    if (eng::Sprite* own = skill->icon.Get()) return own;
    return eng::Resources::LoadAsset<eng::Sprite>("Icons/Skills/" + skill->Type().ShortName());
}

void UIIngame::Refresh() {
    Player* owner = player.Get();
    Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr;
    Weapon* weapon = gear != nullptr ? gear->weaponInUse() : nullptr;
    if (weapon == nullptr) return;
    const Level* mastery = weapon->masteryLevel.Get();
    const int32_t level = mastery != nullptr ? mastery->current : 0;
    for (const eng::Ref<UIWeaponSlot>& ref : weaponsSlots)
        if (UIWeaponSlot* slot = ref.Get(); slot != nullptr && slot->itemType == gear->weaponTypeInUse)
            slot->UpdateLevel(level);

    for (size_t i = 0; i < weapon->skills.size() && i < skillSlots.size(); ++i) {
        BaseSkill* skill = weapon->skills[i].Get();
        UISkillSlot* slot = skillSlots[i].Get();
        if (skill == nullptr || slot == nullptr) continue;
        if (eng::Image* icon = slot->skillIcon.Get()) {
            icon->sprite = SkillIcon(skill);
            glm::vec4 tint = icon->color();
            tint.w = icon->sprite ? 1.0f : 0.0f;
            icon->SetColor(tint);
        }
        const int32_t unlock = skill->skillConfig ? skill->skillConfig->levelUnlock : 0;
        const bool lockedByLevel = level < unlock;
        if (eng::Image* circle = slot->cooldownCircle.Get()) {
            const bool ready = skill->IsReady();
            circle->gameObject()->SetActive(!ready);
            const float length = skill->Cooldown();
            // A skill held back only by its lock has no cooldown to show.
            circle->SetFillAmount(length > 0 ? skill->remainingCoolDown() / length : 0);
        }
        if (eng::GameObject* lock = slot->lockByLevelIcon.Get()) lock->SetActive(lockedByLevel);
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
    for (size_t i = 0; i < skillSlots.size(); ++i)
        if (UISkillSlot* slot = skillSlots[i].Get()) slot->gameObject()->SetActive(i < skills.size());
}

void UIIngame::LoadWeapon(const std::map<ItemType, eng::Ref<ItemEquipment>>& slots, ItemType weaponInUse) {
    for (const eng::Ref<UIWeaponSlot>& ref : weaponsSlots) {
        UIWeaponSlot* slot = ref.Get();
        if (slot == nullptr) continue;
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
    Player* owner = game != nullptr ? game->player.Get() : player.Get();
    Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr;
    if (gear == nullptr) return;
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

// Panels not built yet are shown as objects through the game manager.
void UIIngame::AddGold() {
    PlayClick();
    if (GameManager* game = GameManager::Instance.Get()) {
        game->HideAllPopup();
        if (eng::GameObject* store = game->storePanel.Get()) store->SetActive(true);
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

void UIIngame::Count(Counter& counter, int32_t current, int32_t target, Callback callback) {
    counter.count.Kill();
    eng::Label* label = counter.label.Get();
    SetNumber(label, current);
    const float seconds = CountSeconds(current, target);
    eng::Ref<eng::Label> labelRef(label);
    auto step = [labelRef](double value) { SetNumber(labelRef.Get(), std::llround(value)); };
    counter.count = eng::Tweens::Value<double>(current, target, seconds, step)
                        .SetEase(eng::Ease::Linear)
                        .SetOwner(this)
                        .OnComplete([labelRef, target, callback] {
                            SetNumber(labelRef.Get(), target);
                            if (callback) callback();
                        });
}

void UIIngame::GoldChangeEffect(int32_t current, int32_t target, Callback callback) {
    gold.label = goldTxt;
    Count(gold, current, target, std::move(callback));
}

void UIIngame::GemChangeEffect(int32_t current, int32_t target, Callback callback) {
    gem.label = gemTxt;
    Count(gem, current, target, std::move(callback));
}

void UIIngame::CoinChangeEffect(int32_t current, int32_t target, Callback callback) {
    coin.label = coinTxt;
    Count(coin, current, target, std::move(callback));
}

glm::vec2 UIIngame::ScreenPoint(const eng::RectTransform* rect) {
    if (rect == nullptr) {
        const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
        return {screen.width * 0.5f, screen.height * 0.5f};
    }
    return rect->ScreenRect(nullptr).center();
}

void UIIngame::FlyOne(eng::GameObject* tpl, eng::Sprite* icon, glm::vec2 screenStart, eng::RectTransform* to,
                      float delay, int sound, Callback arrived) {
    eng::Ref<UIIngame> self(this);
    eng::Ref<eng::GameObject> tplRef(tpl);
    eng::Ref<eng::Sprite> iconRef(icon);
    eng::Ref<eng::RectTransform> toRef(to);
    auto launch = [self, tplRef, iconRef, screenStart, toRef, sound, arrived] {
        UIIngame* hud = self.Get();
        eng::GameObject* source = tplRef.Get();
        if (hud == nullptr || source == nullptr) {
            if (arrived) arrived();
            return;
        }
        eng::Transform* parent = hud->flyParent.Get() ? hud->flyParent.Get() : hud->transform();
        eng::GameObject* flying = eng::Instantiate(source, parent, false);
        flying->SetActive(true);
        if (eng::Sprite* sprite = iconRef.Get())
            if (auto* image = flying->GetComponent<eng::Image>()) image->sprite = sprite;
        eng::Transform* tf = flying->transform();
        tf->SetPosition(glm::vec3(screenStart, 0));
        if (SoundManager* sounds = SoundManager::Instance.Get()) {
            if (sound == kGoldSound) sounds->PlayOneCollectGoldSound();
            if (sound == kGemSound) sounds->PlayOneCollectGemSound();
        }
        const float angle = eng::Random::Range(0.0f, 6.2831853f);
        const float radius = eng::Random::Range(0.3f, 1.0f) * kBurstRadius;
        const glm::vec2 burst = screenStart + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
        const glm::vec2 end = ScreenPoint(toRef.Get());
        eng::Ref<eng::GameObject> flyingRef(flying);
        eng::SequenceHandle sequence = eng::Tweens::NewSequence();
        sequence.Append(eng::Tweens::Move(tf, glm::vec3(burst, 0), kBurstSeconds))
            .Append(eng::Tweens::Move(tf, glm::vec3(end, 0), kFlySeconds).SetEase(eng::Ease::InQuad))
            .AppendCallback([flyingRef, arrived] {
                if (eng::GameObject* go = flyingRef.Get()) eng::Destroy(go);
                if (arrived) arrived();
            });
    };
    if (delay <= 0)
        launch();
    else
        eng::Tweens::DelayedCall(delay, launch);
}

void UIIngame::Fly(Counter& counter, eng::GameObject* tpl, eng::Sprite* icon, eng::RectTransform* to,
                   int32_t current, int32_t target, glm::vec2 screenStart, bool collectGem,
                   Callback callback) {
    const int icons = tpl != nullptr ? FlyCount(current, target) : 0;
    if (icons == 0) {
        Count(counter, current, target, std::move(callback));
        return;
    }
    for (int i = 0; i < icons; ++i)
        FlyOne(tpl, icon, screenStart, to, kLaunchGapSeconds * static_cast<float>(i),
               collectGem ? kGemSound : kGoldSound, nullptr);
    eng::Ref<UIIngame> self(this);
    Counter* which = &counter;
    eng::Tweens::DelayedCall(kCountDelaySeconds, [self, which, current, target, callback] {
        if (UIIngame* hud = self.Get()) hud->Count(*which, current, target, callback);
    });
}

void UIIngame::GoldFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback) {
    gold.label = goldTxt;
    Fly(gold, goldFlyTemplate.Get(), nullptr, goldIcon.Get(), current, target, screenStart, false,
        std::move(callback));
}

void UIIngame::GemFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback) {
    gem.label = gemTxt;
    Fly(gem, gemFlyTemplate.Get(), nullptr, gemIcon.Get(), current, target, screenStart, true,
        std::move(callback));
}

void UIIngame::CoinFlyAnimate(int32_t current, int32_t target, Callback callback) {
    coin.label = coinTxt;
    if (target < current) {
        coin.count.Kill();
        SetNumber(coinTxt.Get(), target);
        if (callback) callback();
        return;
    }
    Fly(coin, coinFlyTemplate.Get(), nullptr, coinIcon.Get(), current, target,
        ScreenPoint(coinStartPoint.Get()), false, std::move(callback));
}

void UIIngame::ItemFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback) {
    if (itemFlyTemplate.Get() == nullptr) {
        if (callback) callback();
        return;
    }
    FlyOne(itemFlyTemplate.Get(), icon.Get(), screenStart, inventoryButton.Get(), 0, kNoSound,
           std::move(callback));
}

void UIIngame::SkinFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback) {
    ItemFlyAnimate(icon, screenStart, std::move(callback));
}
