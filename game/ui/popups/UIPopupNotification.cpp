/*
 * Shows one message at a time by sliding `content` past a fixed anchor. PushNotification starts
 * the slide, the slide's start sets up the fade, and its completion hides the object. Both handles
 * are killed at the top of each push, since an old slide's completion would otherwise hide the new
 * message.
 */
#include "game/ui/popups/UIPopupNotification.h"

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

namespace {

void SetAlpha(eng::Label* label, float alpha) {
    glm::vec4 c = label->color();
    c.w = alpha;
    label->SetColor(c);
}

}  // namespace

void UIPopupNotification::PushNotification(const std::string& message, float duration) {
    slide.Kill();
    fade.Kill();
    gameObject()->SetActive(true);
    if (eng::Label* label = messageTxt.Get()) {
        if (LanguageManager* language = LanguageManager::Instance())
            if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
        label->SetText(message);
    }
    eng::Transform* tf = content.Get();
    if (tf == nullptr) return;
    if (!anchored) {
        // Needed when Awake had no content to read. The anchor is taken once and before the first
        // move: a finished slide leaves `content` 100 above it, so reading it anew would make each
        // message start higher.
        anchor = tf->localPosition();
        anchored = true;
    }
    tf->SetLocalPosition(anchor - glm::vec3(0, kTravel, 0));
    eng::Ref<UIPopupNotification> self(this);
    slide = eng::Tweens::LocalMove(tf, anchor + glm::vec3(0, kTravel, 0), duration)
                .OnStart([self, duration] {
                    UIPopupNotification* popup = self.Get();
                    eng::Label* label = popup != nullptr ? popup->messageTxt.Get() : nullptr;
                    if (label == nullptr) return;
                    SetAlpha(label, 1);
                    eng::Ref<eng::Label> labelRef(label);
                    // With a duration of 2, the label stays at full alpha for one second and fades
                    // to 0 over the next, ending together with the slide.
                    popup->fade = eng::Tweens::Value<float>(1, 0, duration / 2, [labelRef](float a) {
                                      if (eng::Label* l = labelRef.Get()) SetAlpha(l, a);
                                  }).SetDelay(duration / 2);
                })
                .OnComplete([self] {
                    if (UIPopupNotification* popup = self.Get()) popup->gameObject()->SetActive(false);
                });
}
