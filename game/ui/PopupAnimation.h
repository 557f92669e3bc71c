// What every panel and popup shares, written once: the pop of its frame on
// opening and closing, one close at a time, buttons joined once with the
// click sound, and labels in the current language that redraw when it
// changes. Each panel keeps the operations its design names and calls these
// for the rest; the HUD's fly-ins and the quest views move on their own.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LanguageantIndex.h"
#include "game/services/LanguageManager.h"

namespace PopupAnimation {

// Scale 0 → peak in 0.2 s → rest in 0.15 s.
eng::SequenceHandle Open(eng::Transform* frame, float peak = 1.2f, float rest = 1.0f);
// Scale (0, 1, 1) → (peak, 1, 1) in 0.2 s, easing out → rest in 0.15 s: the
// popup grows sideways from a vertical line.
eng::SequenceHandle OpenSideways(eng::Transform* frame, float peak = 1.2f, float rest = 1.0f);
// Scale → peak in 0.15 s → 0 in 0.2 s, then `closed`.
eng::SequenceHandle Close(eng::Transform* frame, std::function<void()> closed, float peak = 1.2f);
// Scale → 0 in 0.2 s, then `closed`.
eng::SequenceHandle Shrink(eng::Transform* frame, std::function<void()> closed);

// Slides the rectangle's anchored x to `x` (its y stays); dies with the rectangle.
eng::TweenHandle MoveAnchorX(eng::RectTransform* rect, float x, float seconds);

enum class OpenKind { Pop, Sideways };
enum class CloseKind { Swell, Shrink };

struct Style {
    float rest = 1.0f;
    float peak = 1.2f;
    OpenKind open = OpenKind::Pop;
    CloseKind close = CloseKind::Swell;

    // A panel with a `targetScale` rests at it and overshoots to 1.1 times it.
    static Style Target(float targetScale) { return {targetScale, 1.1f * targetScale}; }
    // The reward, chest and prize popups: open sideways, shrink away.
    static Style Sideways() { return {1.0f, 1.2f, OpenKind::Sideways, CloseKind::Shrink}; }
};

// The open and close of one panel's frame. The panel object is activated on
// opening and deactivated after the last tween of its close.
class Motion {
public:
    explicit Motion(Style style = {}) : style(style) {}

    // Activates the panel and opens its frame. A close under way is cut
    // short, so a reopen in the middle of one ends at rest.
    void Open(eng::GameObject* panel, eng::Transform* frame);
    // Closes the frame, deactivates the panel, then runs `closed`. Refused
    // (false, nothing changes) while a close is under way or the panel is
    // inactive, so a second tap on close replays nothing.
    bool Close(eng::GameObject* panel, eng::Transform* frame, std::function<void()> closed = nullptr);
    // Deactivates at once, ending any animation.
    void Hide(eng::GameObject* panel);
    bool Closing() const;

    Style style;

private:
    eng::SequenceHandle animation;
    bool closing = false;
};

// Whether a button plays the click sound when it acts.
enum class Click { Sound, Silent };

void PlayClickSound();

// Joins a button's click to an action, the click sound first unless silent.
// Nothing when the button is unset.
void Join(const eng::Ref<eng::Button>& button, std::function<void()> action, Click click = Click::Sound);

template <class T>
void Join(const eng::Ref<eng::Button>& button, T* panel, void (T::*handler)(), Click click = Click::Sound) {
    eng::Ref<T> owner(panel);
    Join(
        button,
        [owner, handler] {
            if (T* p = owner.Get()) (p->*handler)();
        },
        click);
}

// A panel joins its buttons once, when its object is first enabled:
//   void OnEnable() override { if (buttons.First()) { Join(...); ... } }
class JoinOnce {
public:
    // True on the first call only.
    bool First() {
        if (joined) return false;
        joined = true;
        return true;
    }

private:
    bool joined = false;
};

// Shows or hides a panel part's object (the object itself, or a
// component's); nothing when the part is unset.
template <class T>
void SetShown(const eng::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            p->SetActive(shown);
        else
            p->gameObject()->SetActive(shown);
    }
}

// The label takes the current language's font, then the text.
void SetText(eng::Label* label, const std::string& text);
// The label shows the text id in the current language, in its font.
void Translate(eng::Label* label, LanguageantIndex id);

// A panel's redraw on every language change, from Join until Leave (call it
// from the panel's OnDestroy); a redraw of a destroyed panel is skipped.
class LanguageRedraw {
public:
    template <class T>
    void Join(T* panel, void (T::*redraw)()) {
        Leave();
        LanguageManager* language = LanguageManager::Instance();
        if (language == nullptr) return;
        manager = language;
        listener = language->onChangeLanguage.AddListener(panel, redraw);
    }
    void Leave();

private:
    eng::Ref<LanguageManager> manager;
    eng::ListenerId listener = 0;
};

}  // namespace PopupAnimation
