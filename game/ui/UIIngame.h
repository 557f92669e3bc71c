// The HUD: the wallet's counters with their count and fly-in effects, and the
// player's controls. The game manager binds it to the player's input when
// play starts and drives the counters on every wallet change and reward.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameEnums.h"
#include "game/gameplay/PlayerInput.h"

class UIIngame : public eng::Behaviour {
    ENG_TYPE(UIIngame, eng::Behaviour)
public:
    eng::Ref<eng::Label> goldTxt;
    eng::Ref<eng::Label> gemTxt;
    eng::Ref<eng::Label> coinTxt;
    // Where flying icons land, and where coins take off.
    eng::Ref<eng::RectTransform> goldIcon;
    eng::Ref<eng::RectTransform> gemIcon;
    eng::Ref<eng::RectTransform> coinIcon;
    eng::Ref<eng::RectTransform> coinStartPoint;
    eng::Ref<eng::RectTransform> inventoryButton;
    // Flying icons are made from these templates (each with an Image) under `flyParent`.
    eng::Ref<eng::Transform> flyParent;
    eng::Ref<eng::GameObject> goldFlyTemplate;
    eng::Ref<eng::GameObject> gemFlyTemplate;
    eng::Ref<eng::GameObject> coinFlyTemplate;
    eng::Ref<eng::GameObject> itemFlyTemplate;
    eng::Ref<eng::Button> jumpBtn;
    // The bound player's input.
    eng::Ref<PlayerInput> input;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("goldTxt", goldTxt);
        v("gemTxt", gemTxt);
        v("coinTxt", coinTxt);
        v("goldIcon", goldIcon);
        v("gemIcon", gemIcon);
        v("coinIcon", coinIcon);
        v("coinStartPoint", coinStartPoint);
        v("inventoryButton", inventoryButton);
        v("flyParent", flyParent);
        v("goldFlyTemplate", goldFlyTemplate);
        v("gemFlyTemplate", gemFlyTemplate);
        v("coinFlyTemplate", coinFlyTemplate);
        v("itemFlyTemplate", itemFlyTemplate);
        v("jumpBtn", jumpBtn);
    }

    using Callback = std::function<void()>;

    // Binds the controls to the player: the jump button to OnJump.
    void SetUpController(PlayerInput* playerInput);
    // Fires the bound input's jumpEvent.
    void OnJump();

    void UpdateCurrency(int32_t gold, int32_t gem, int32_t coin);
    // Counts the label from current to target, linearly, in
    // min(1, 0.015 x |target - current|) seconds, then runs the callback.
    void GoldChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    void GemChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    void CoinChangeEffect(int32_t current, int32_t target, Callback callback = nullptr);
    // min(10, target - current) icons leave `screenStart` 0.05 s apart, burst
    // and fly to the counter; 0.6 s later (at once when none flies) the label
    // counts up to target and the callback runs.
    void GoldFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback = nullptr);
    void GemFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback = nullptr);
    // The same from the HUD's own coin point; a fall sets the label at once.
    void CoinFlyAnimate(int32_t current, int32_t target, Callback callback = nullptr);
    // One icon bursts and flies to the inventory button, then the callback runs.
    void ItemFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback = nullptr);
    void SkinFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback = nullptr);

    // The weapon buttons: one per worn weapon kind, in the order given, the
    // one in use marked. Kept here until the buttons themselves exist.
    void LoadWeapon(const std::vector<ItemType>& wornWeapons, ItemType inUse);
    const std::vector<ItemType>& shownWeapons() const { return weaponButtons; }
    ItemType shownWeaponInUse() const { return weaponButtonInUse; }

    // Seconds a counter takes to count from current to target.
    static float CountSeconds(int32_t current, int32_t target);
    // Icons that fly for a gain from current to target.
    static int FlyCount(int32_t current, int32_t target);

private:
    struct Counter {
        eng::Ref<eng::Label> label;
        eng::TweenHandle count;
    };
    void Count(Counter& counter, int32_t current, int32_t target, Callback callback);
    void Fly(Counter& counter, eng::GameObject* tpl, eng::Sprite* icon, eng::RectTransform* to,
             int32_t current, int32_t target, glm::vec2 screenStart, bool collectGem, Callback callback);
    // One icon from `screenStart` to `to`, bursting first; the sound when asked.
    void FlyOne(eng::GameObject* tpl, eng::Sprite* icon, glm::vec2 screenStart, eng::RectTransform* to,
                float delay, int sound, Callback arrived);
    static glm::vec2 ScreenPoint(const eng::RectTransform* rect);

    Counter gold, gem, coin;
    std::vector<ItemType> weaponButtons;
    ItemType weaponButtonInUse = ItemType::FIGHTING;
};
