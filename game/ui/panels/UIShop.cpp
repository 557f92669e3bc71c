/*
 * Runs the shop popup through one motion, whose closing state makes IsOpen false before the
 * animation ends, so a second Close stops ahead of the click sound.
 */
#include "game/ui/panels/UIShop.h"

#include "engine/core/GameObject.h"

void UIShop::OnEnable() {
    if (!buttons.First()) return;
    // Close plays the click sound itself.
    PopupAnimation::Join(closeBtn, this, &UIShop::Close, PopupAnimation::Click::Silent);
}

void UIShop::Show(const std::vector<eng::Ref<ItemData>>& items) {
    motion.style = PopupAnimation::Style::Target(targetScale);
    motion.Open(gameObject(), frame.Get());
    itemDatas = items;
}

bool UIShop::IsOpen() const {
    return gameObject()->activeInHierarchy() && !motion.Closing();
}

void UIShop::Close() {
    if (!IsOpen()) return;
    PopupAnimation::PlayClickSound();
    motion.style = PopupAnimation::Style::Target(targetScale);
    // The callback can run after the shop is gone, hence the Ref that it checks first.
    eng::Ref<UIShop> self(this);
    motion.Close(gameObject(), frame.Get(), [self] {
        if (UIShop* shop = self.Get(); shop != nullptr && shop->closePopupEvent) shop->closePopupEvent();
    });
}
