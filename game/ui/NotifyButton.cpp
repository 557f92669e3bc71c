/*
 * The pulse is a loop of two tweens that start each other: Animate shrinks the badge and on
 * completion calls ZoomBackIn, which grows it to 1 and calls Animate again. Enabling starts the
 * loop and disabling kills both halves. The test that shows or hides the badge runs apart from it,
 * in Update.
 */
#include "game/ui/NotifyButton.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/PopupAnimation.h"

void NotifyButton::OnClick() {
    PopupAnimation::PlayClickSound();
}

void NotifyButton::Start() {
    if (eng::Button* b = button.Get()) b->onClick.AddListener(this, &NotifyButton::OnClick);
}

void NotifyButton::Update() {
    if (eng::Time::frameCount() % kTestEveryFrames != 0) return;
    if (eng::GameObject* badge = notifyIcon.Get()) badge->SetActive(ActiveCondition());
}

void NotifyButton::OnEnable() {
    Animate();
}

void NotifyButton::OnDisable() {
    zoomOut.Kill();
    zoomIn.Kill();
}

bool NotifyButton::hasNotify() const {
    const eng::GameObject* badge = notifyIcon.Get();
    return badge != nullptr && badge->activeSelf();
}

void NotifyButton::Animate() {
    eng::GameObject* badge = notifyIcon.Get();
    if (badge == nullptr) return;
    // The callback looks the button up when the tween completes, so a half that ends after the
    // button is gone starts no further half.
    eng::Ref<NotifyButton> self(this);
    zoomOut =
        eng::Tweens::Scale(badge->transform(), kPulseScale, kPulseSeconds).SetOwner(this).OnComplete([self] {
            if (NotifyButton* button = self.Get()) button->ZoomBackIn();
        });
}

void NotifyButton::ZoomBackIn() {
    eng::GameObject* badge = notifyIcon.Get();
    if (badge == nullptr) return;
    eng::Ref<NotifyButton> self(this);
    zoomIn = eng::Tweens::Scale(badge->transform(), 1.0f, kPulseSeconds).SetOwner(this).OnComplete([self] {
        if (NotifyButton* button = self.Get()) button->Animate();
    });
}
