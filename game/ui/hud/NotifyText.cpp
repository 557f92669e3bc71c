/*
 * Writes a notice line's text into its label and later runs its exit. The exit is a move tween
 * that starts the alpha fade when it begins and destroys the game object when it completes, so
 * stopping the move early leaves the line in place.
 */
#include "game/ui/hud/NotifyText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/services/LanguageManager.h"

namespace {
constexpr float kLeaveRise = 100;
}  // namespace

void NotifyText::SetContent(const std::string& text) {
    content = text;
    eng::Label* label = contentTxt.Get();
    if (label == nullptr) return;
    if (LanguageManager* language = LanguageManager::Instance())
        if (eng::Font* font = language->GetTranslateFont().Get()) label->font = font;
    label->SetText(text);
}

void NotifyText::StopTweens() {
    move.Kill();
    fade.Kill();
}

void NotifyText::Disappear(float duration) {
    // Ends a move or fade already running, so that two tweens never drive the same height or
    // alpha.
    StopTweens();
    eng::Transform* tf = transform();
    eng::Ref<NotifyText> self(this);
    move = eng::Tweens::LocalMoveY(tf, tf->localPosition().y + kLeaveRise, duration)
               .OnStart([self, duration] {
                   NotifyText* line = self.Get();
                   eng::Label* label = line != nullptr ? line->contentTxt.Get() : nullptr;
                   if (label == nullptr) return;
                   eng::Ref<eng::Label> labelRef(label);
                   // The fade starts from the alpha the label has now: one at 0.5 goes from 0.5 to
                   // 0 without a jump.
                   const glm::vec4 start = label->color();
                   line->fade = eng::Tweens::Value<float>(start.w, 0, duration, [labelRef](float a) {
                       if (eng::Label* l = labelRef.Get()) {
                           glm::vec4 c = l->color();
                           c.w = a;
                           l->SetColor(c);
                       }
                   });
               })
               .OnComplete([self] {
                   if (NotifyText* line = self.Get()) eng::Destroy(line->gameObject());
               });
}
