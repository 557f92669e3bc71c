#include "game/ui/popups/UIDefeatPopup.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/player/Player.h"

void UIDefeatPopup::OnEnable() {
    if (!buttons.First()) return;
    PopupAnimation::Join(closeBtn, this, &UIDefeatPopup::Close);
    PopupAnimation::Join(skinBtn, this, &UIDefeatPopup::OpenSkinTab);
    PopupAnimation::Join(fruitBtn, this, &UIDefeatPopup::GoToFruitShop);
    PopupAnimation::Join(accessoryBtn, this, &UIDefeatPopup::GoToAccessoryShop);
}

void UIDefeatPopup::Show() {
    motion.style = PopupAnimation::Style::Target(targetScale);
    motion.Open(gameObject(), frame.Get());
}

void UIDefeatPopup::Close() {
    motion.style = PopupAnimation::Style::Target(targetScale);
    motion.Close(gameObject(), frame.Get());
}

// The inventory and the wardrobe come with their own screens; until then the
// wardrobe is reached as the game manager's panel object.
void UIDefeatPopup::OpenSkinTab() {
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
    if (Player* player = Player::localPlayer.Get()) player->GotoNpcShop(nullptr);
}

void UIDefeatPopup::HideNow() {
    motion.Hide(gameObject());
}
