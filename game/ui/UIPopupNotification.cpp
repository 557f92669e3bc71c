/*
 * Slides one message upward through its resting place and hides the object when the slide ends.
 * There is a single slide, so a new push replaces the message in progress and starts again from
 * below.
 */
#include "game/ui/UIPopupNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/services/LanguageManager.h"

namespace {
constexpr float kTravel = 100;
}  // namespace

void UIPopupNotification::Awake() {
    if (eng::Transform* tf = content.Get()) {
        anchor = tf->localPosition();
        anchored = true;
    }
}

void UIPopupNotification::PushNotification(const std::string& message, float duration) {
    slide.Kill();
    gameObject()->SetActive(true);
    if (eng::Label* label = messageTxt.Get()) {
        if (LanguageManager* language = LanguageManager::Instance())
            if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
        label->SetText(message);
    }
    eng::Transform* tf = content.Get();
    if (tf == nullptr) return;
    // The anchor is read here only while none is stored: after a slide the content rests 100 above
    // it, and reading it again would make each message start higher.
    if (!anchored) {
        anchor = tf->localPosition();
        anchored = true;
    }
    // An anchor at y = 40 gives a run from -60 to 140, linear over `duration`.
    tf->SetLocalPosition(anchor - glm::vec3(0, kTravel, 0));
    eng::Ref<UIPopupNotification> self(this);
    slide = eng::Tweens::LocalMove(tf, anchor + glm::vec3(0, kTravel, 0), duration)
                .SetEase(eng::Ease::Linear)
                .OnComplete([self] {
                    if (UIPopupNotification* popup = self.Get()) popup->gameObject()->SetActive(false);
                });
}
