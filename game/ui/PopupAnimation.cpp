/*
 * Builds the scale sequences with which frames open and close, and wraps them in Motion, which
 * keeps one sequence and a closing flag per panel. Motion kills the sequence in hand before it
 * stores a new one, and the panel's deactivation hangs on the end of the closing sequence. The
 * other functions serve buttons and labels and skip those that are null.
 */
#include "game/ui/PopupAnimation.h"

#include "engine/tween/Tweens.h"
#include "game/services/SoundManager.h"

namespace PopupAnimation {

eng::SequenceHandle Open(eng::Transform* frame, float peak, float rest) {
    // Set here and not by the first tween, so the frame is already at zero when Motion::Open
    // activates the panel.
    frame->SetLocalScale(glm::vec3(0));
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, peak, 0.2f)).Append(eng::Tweens::Scale(frame, rest, 0.15f));
    return sequence;
}

eng::SequenceHandle OpenSideways(eng::Transform* frame, float peak, float rest) {
    frame->SetLocalScale(glm::vec3(0, 1, 1));
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    // Only x starts from 0; y and z stand at 1, so with a rest of 1 the second tween changes x
    // alone.
    sequence.Append(eng::Tweens::Scale(frame, glm::vec3(peak, 1, 1), 0.2f).SetEase(eng::Ease::OutSine))
        .Append(eng::Tweens::Scale(frame, rest, 0.15f));
    return sequence;
}

eng::SequenceHandle Close(eng::Transform* frame, std::function<void()> closed, float peak) {
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, peak, 0.15f))
        .Append(eng::Tweens::Scale(frame, 0.0f, 0.2f))
        .AppendCallback(std::move(closed));
    return sequence;
}

eng::SequenceHandle Shrink(eng::Transform* frame, std::function<void()> closed) {
    eng::SequenceHandle sequence = eng::Tweens::NewSequence();
    sequence.Append(eng::Tweens::Scale(frame, 0.0f, 0.2f)).AppendCallback(std::move(closed));
    return sequence;
}

eng::TweenHandle MoveAnchorX(eng::RectTransform* rect, float x, float seconds) {
    if (rect == nullptr) return {};
    // The tween looks the rectangle up at each step. It also reads y afresh each time, so a change
    // made to y during the slide is kept.
    eng::Ref<eng::RectTransform> moving(rect);
    return eng::Tweens::To<float>(
               [moving] { return moving.Get() ? moving.Get()->anchoredPosition().x : 0.0f; },
               [moving](float value) {
                   if (eng::RectTransform* r = moving.Get())
                       r->SetAnchoredPosition({value, r->anchoredPosition().y});
               },
               x, seconds)
        .SetOwner(rect);
}

void Motion::Open(eng::GameObject* panel, eng::Transform* frame) {
    // A close under way must go first: the callback at its end would otherwise deactivate the
    // panel just reopened.
    animation.Kill();
    closing = false;
    if (frame != nullptr) {
        if (style.open == OpenKind::Sideways)
            animation = OpenSideways(frame, style.peak, style.rest);
        else
            animation = PopupAnimation::Open(frame, style.peak, style.rest);
    }
    if (panel != nullptr) panel->SetActive(true);
}

bool Motion::Close(eng::GameObject* panel, eng::Transform* frame, std::function<void()> closed) {
    if (Closing() || panel == nullptr || !panel->activeSelf()) return false;
    animation.Kill();
    eng::Ref<eng::GameObject> owner(panel);
    // The panel is inactive before `closed` runs, and `closed` runs even if the panel object is
    // gone by then.
    auto deactivate = [owner, closed = std::move(closed)] {
        if (eng::GameObject* go = owner.Get()) go->SetActive(false);
        if (closed) closed();
    };
    // Without a frame there is nothing to animate, so the panel is deactivated and `closed` runs
    // before this call returns.
    if (frame == nullptr) {
        closing = false;
        deactivate();
        return true;
    }
    closing = true;
    animation = style.close == CloseKind::Shrink
                    ? Shrink(frame, std::move(deactivate))
                    : PopupAnimation::Close(frame, std::move(deactivate), style.peak);
    return true;
}

void Motion::Hide(eng::GameObject* panel) {
    animation.Kill();
    closing = false;
    if (panel != nullptr) panel->SetActive(false);
}

// The flag alone would outlive a close whose frame was destroyed mid-way.
bool Motion::Closing() const {
    return closing && animation.IsActive();
}

void PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
}

void Join(const eng::Ref<eng::Button>& button, std::function<void()> action, Click click) {
    eng::Button* b = button.Get();
    if (b == nullptr) return;
    // Each call adds another listener, so joining a button twice would run its action twice per
    // click; panels guard against that with JoinOnce.
    b->onClick.AddListener([action = std::move(action), click] {
        if (click == Click::Sound) PlayClickSound();
        if (action) action();
    });
}

void SetText(eng::Label* label, const std::string& text) {
    if (label == nullptr) return;
    // With no language manager, or no font from it, the label keeps the font it has.
    if (const LanguageManager* language = LanguageManager::Instance())
        if (eng::Ref<eng::Font> font = language->GetTranslateFont(); font) label->font = font;
    label->SetText(text);
}

void Translate(eng::Label* label, LanguageantIndex id) {
    SetText(label, LanguageManager::Translate(id));
}

void LanguageRedraw::Leave() {
    if (LanguageManager* language = manager.Get()) language->onChangeLanguage.RemoveListener(listener);
    // With both reset a second Leave does nothing, and Join can call Leave before it has ever
    // registered.
    manager = nullptr;
    listener = 0;
}

}  // namespace PopupAnimation
