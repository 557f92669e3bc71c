/*
 * Shows a question and hands the answer to the action given to Show. Cancel and close start hiding
 * the popup and pass false; confirm passes true and leaves the popup up, so hiding it is left to
 * the action. Show and Hide share one sequence, each killing what runs before starting its own,
 * and `isShowing` stays true until the closing tweens end.
 */
#include "game/ui/UIConfirmPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundManager.h"

void UIConfirmPopup::Awake() {
    JoinButtons();
}

// Joins each button once, whenever its reference was set.
void UIConfirmPopup::JoinButtons() {
    auto join = [this](eng::Button* button, void (UIConfirmPopup::*handler)()) {
        if (button == nullptr) return;
        // Removing before adding keeps one registration per button, though both Awake and each
        // Show come through here.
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
    // A hide still running would deactivate the popup at its end, so it is killed before the popup
    // is shown again.
    animation.Kill();
    eng::Transform* tf = frame.Get();
    if (tf != nullptr) tf->SetLocalScale(glm::vec3(0));
    gameObject()->SetActive(true);
    JoinButtons();
    isShowing = true;
    if (tf == nullptr) return;
    animation = eng::Tweens::NewSequence();
    animation.Append(eng::Tweens::Scale(tf, 1.2f, 0.2f)).Append(eng::Tweens::Scale(tf, 1.0f, 0.15f));
}

void UIConfirmPopup::Hide() {
    animation.Kill();
    if (!gameObject()->activeSelf()) {
        isShowing = false;
        return;
    }
    eng::Ref<UIConfirmPopup> self(this);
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
    animation = eng::Tweens::NewSequence();
    animation.Append(eng::Tweens::Scale(tf, 1.2f, 0.15f))
        .Append(eng::Tweens::Scale(tf, 0.0f, 0.2f))
        .AppendCallback(closed);
}

void UIConfirmPopup::OnConfirm() {
    PlayClickSound();
    Answer(true);
}

void UIConfirmPopup::OnCancel() {
    PlayClickSound();
    // Hiding comes before the answer: if the action calls Show again, Show kills this hide. In the
    // other order Hide would close the new question.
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
