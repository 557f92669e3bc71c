#include "game/ui/popups/UISettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"

void UISettingPopup::OnEnable() {
    if (joined) return;
    joined = true;
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UISettingPopup::Hide);
}

void UISettingPopup::Show() {
    animation.Kill();
    eng::Transform* tf = frame.Get();
    gameObject()->SetActive(true);
    if (tf != nullptr) animation = PopupAnimation::Open(tf);
}

void UISettingPopup::Hide() {
    PlayClickSound();
    animation.Kill();
    eng::Ref<UISettingPopup> self(this);
    auto closed = [self] {
        if (UISettingPopup* popup = self.Get()) popup->gameObject()->SetActive(false);
    };
    eng::Transform* tf = frame.Get();
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = PopupAnimation::Close(tf, closed);
}

void UISettingPopup::PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}
