/*
 * Opens and closes the popup by scaling its frame. Show and Hide share one animation handle and
 * kill what it holds before starting, so a quick close and reopen never leaves two sequences
 * pulling at the same scale.
 */
#include "game/ui/UISettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void UISettingPopup::OnEnable() {
    // Enabling can happen many times; the flag keeps the close button from calling Hide twice per
    // click.
    if (joined) return;
    joined = true;
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UISettingPopup::Hide);
}

void UISettingPopup::Show() {
    animation.Kill();
    eng::Transform* tf = frame.Get();
    // Shrunk before the object is activated, so the frame does not flash at its old size.
    if (tf != nullptr) tf->SetLocalScale(glm::vec3(0));
    gameObject()->SetActive(true);
    if (tf == nullptr) return;
    animation = eng::Tweens::NewSequence();
    animation.Append(eng::Tweens::Scale(tf, 1.2f, 0.2f)).Append(eng::Tweens::Scale(tf, 1.0f, 0.15f));
}

void UISettingPopup::Hide() {
    PlayClickSound();
    animation.Kill();
    eng::Ref<UISettingPopup> self(this);
    auto closed = [self] {
        if (UISettingPopup* popup = self.Get()) popup->gameObject()->SetActive(false);
    };
    eng::Transform* tf = frame.Get();
    // Without a frame there is no animation to wait for, so the popup is hidden at once.
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = eng::Tweens::NewSequence();
    animation.Append(eng::Tweens::Scale(tf, 1.2f, 0.15f))
        .Append(eng::Tweens::Scale(tf, 0.0f, 0.2f))
        .AppendCallback(closed);
}

// The sound manager is joined here once it exists.
void UISettingPopup::PlayClickSound() {}
