/*
 * Puts one question to the player and passes the answer to the stored action as a bool. Show fills
 * the popup, joins the buttons and starts the opening; confirming answers true and leaves it up,
 * while cancelling or closing starts Hide and answers false. Show and Hide share one animation
 * handle and each kills what the other left running, so the later call decides the outcome.
 */
#include "game/ui/popups/UIConfirmPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/GameSettings.h"
#include "game/framework/Utils.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"

void UIConfirmPopup::Awake() {
    JoinButtons();
}

// Joins each button once, whenever its reference was set.
void UIConfirmPopup::JoinButtons() {
    auto join = [this](eng::Button* button, void (UIConfirmPopup::*handler)()) {
        if (button == nullptr) return;
        // Removing first keeps one listener per button, although Awake and each Show come through
        // here.
        button->onClick.RemoveListener(this, handler);
        button->onClick.AddListener(this, handler);
    };
    join(confirmBtn.Get(), &UIConfirmPopup::OnConfirm);
    join(cancelBtn.Get(), &UIConfirmPopup::OnCancel);
    join(closeBtn.Get(), &UIConfirmPopup::OnClose);
}

void UIConfirmPopup::Show(std::function<void(bool)> action, const std::string& content, bool closable) {
    if (eng::Button* b = closeBtn.Get()) b->gameObject()->SetActive(closable);
    confirmAction = std::move(action);
    if (eng::Label* label = contentTxt.Get()) label->SetText(content);
    animation.Kill();
    eng::Transform* tf = frame.Get();
    gameObject()->SetActive(true);
    JoinButtons();
    isShowing = true;
    if (tf != nullptr) animation = PopupAnimation::Open(tf);
}

void UIConfirmPopup::Hide() {
    animation.Kill();
    // An inactive popup has nothing to animate, so only the flag is brought in line.
    if (!gameObject()->activeSelf()) {
        isShowing = false;
        return;
    }
    eng::Ref<UIConfirmPopup> self(this);
    // Runs when the shrink ends, or at once without a frame; until then `isShowing` stays true.
    auto closed = [self] {
        UIConfirmPopup* popup = self.Get();
        if (popup == nullptr) return;
        popup->gameObject()->SetActive(false);
        popup->isShowing = false;
    };
    eng::Transform* tf = frame.Get();
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = PopupAnimation::Close(tf, closed);
}

void UIConfirmPopup::OnConfirm() {
    PlayClickSound();
    Answer(true);
}

void UIConfirmPopup::OnCancel() {
    PlayClickSound();
    // Hiding comes before the answer, so an action that shows the popup again kills this close.
    // The other way round, Hide would close what the action had just opened.
    Hide();
    Answer(false);
}

void UIConfirmPopup::OnClose() {
    Hide();
    Answer(false);
    PlayClickSound();
}

// A copy runs, so an action that shows the popup again may replace itself.
void UIConfirmPopup::Answer(bool yes) {
    std::function<void(bool)> action = confirmAction;
    if (action) action(yes);
}

void UIConfirmPopup::PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}

void UIConfirmPopup::ShowNoInternet() {
    const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    // Missing settings count as not requiring the internet, which leaves the close button
    // available.
    const bool required = settings != nullptr && settings->require_internet;
    eng::Ref<UIConfirmPopup> self(this);
    Show(
        [self](bool yes) {
            // A no needs nothing here, since cancel and close have already started Hide. A yes
            // that opened the Wi-Fi settings leaves the popup up.
            if (!yes || Utils::OpenWiFiSettings()) return;
            if (UIConfirmPopup* popup = self.Get()) popup->Hide();
        },
        OwnContent(), !required);
}

std::string UIConfirmPopup::OwnContent() const {
    const eng::Label* label = contentTxt.Get();
    return label != nullptr ? label->text() : std::string();
}
