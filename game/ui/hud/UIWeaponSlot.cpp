/*
 * Hands a tap to the HUD with this slot as the argument, and draws the level and icon it is given.
 * The tap itself leaves the focus marker alone; OnSelect and UnSelect switch it.
 */
#include "game/ui/hud/UIWeaponSlot.h"

#include "engine/core/Format.h"
#include "game/gameplay/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/UIIngame.h"

void UIWeaponSlot::Start() {
    if (eng::Button* b = slotBtn.Get()) {
        // Removing first keeps one tap from selecting twice if the handler is already registered.
        b->onClick.RemoveListener(this, &UIWeaponSlot::OnClickEvent);
        b->onClick.AddListener(this, &UIWeaponSlot::OnClickEvent);
    }
}

void UIWeaponSlot::OnClickEvent() {
    if (GameManager* game = GameManager::Instance.Get())
        if (UIIngame* hud = game->ingamePanel.Get()) hud->SelectWeapon(this);
    // Outside the HUD check, so the click sounds even when the switch is refused.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}

void UIWeaponSlot::OnSelect() {
    if (eng::GameObject* focus = focusImg.Get()) focus->SetActive(true);
}

void UIWeaponSlot::UnSelect() {
    if (eng::GameObject* focus = focusImg.Get()) focus->SetActive(false);
}

void UIWeaponSlot::LoadData(int32_t level, eng::Sprite* icon) {
    UpdateLevel(level);
    // A weapon without a picture keeps the kind's stand-in rather than a blank square.
    if (eng::Image* image = iconImg.Get(); image != nullptr && icon != nullptr) image->sprite = icon;
}

void UIWeaponSlot::UpdateLevel(int32_t level) {
    if (eng::Label* label = levelTxt.Get()) label->SetText(eng::Format("Lv.{0}", level));
}
