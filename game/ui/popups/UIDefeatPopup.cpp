#include "game/ui/popups/UIDefeatPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"

void UIDefeatPopup::OnEnable() {
    if (joined) return;
    joined = true;
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UIDefeatPopup::Close);
    if (eng::Button* b = skinBtn.Get()) b->onClick.AddListener(this, &UIDefeatPopup::OpenSkinTab);
    if (eng::Button* b = fruitBtn.Get()) b->onClick.AddListener(this, &UIDefeatPopup::GoToFruitShop);
    if (eng::Button* b = accessoryBtn.Get()) b->onClick.AddListener(this, &UIDefeatPopup::GoToAccessoryShop);
}

void UIDefeatPopup::Show() {
    animation.Kill();
    gameObject()->SetActive(true);
    if (eng::Transform* tf = frame.Get())
        animation = PopupAnimation::Open(tf, 1.1f * targetScale, targetScale);
}

void UIDefeatPopup::Close() {
    PlayClickSound();
    animation.Kill();
    eng::Ref<UIDefeatPopup> self(this);
    auto closed = [self] {
        if (UIDefeatPopup* popup = self.Get()) popup->gameObject()->SetActive(false);
    };
    eng::Transform* tf = frame.Get();
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = PopupAnimation::Close(tf, closed, 1.1f * targetScale);
}

// The inventory and the wardrobe come with their own screens; until then the
// wardrobe is reached as the game manager's panel object.
void UIDefeatPopup::OpenSkinTab() {
    PlayClickSound();
    HideNow();
    if (GameManager* game = GameManager::Instance.Get())
        if (eng::GameObject* wardrobe = game->skinPanel.Get()) wardrobe->SetActive(true);
}

// The shop keeper opens the shop on arrival; choosing its fruit or accessory
// tab waits for the shop panel's own screen, so both walk to the same shop.
void UIDefeatPopup::GoToFruitShop() {
    GoToShop();
}

void UIDefeatPopup::GoToAccessoryShop() {
    GoToShop();
}

void UIDefeatPopup::GoToShop() {
    HideNow();
    PlayClickSound();
    if (Player* player = Player::localPlayer.Get()) player->GotoNpcShop(nullptr);
}

void UIDefeatPopup::HideNow() {
    animation.Kill();
    gameObject()->SetActive(false);
}

void UIDefeatPopup::PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}
