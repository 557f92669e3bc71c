/*
 * Plays a list of translated lines through one label and hands control back through the callback
 * when the dialog closes. Show stores the lines and opens the frame, and the end of that opening
 * calls Next. From there each Next completes the running typewriter, starts the line at
 * `progress`, or closes when none is left. `closing` marks the shrink, so that a second Close is
 * ignored and a Show that cuts in can tell that an older callback is still owed.
 */
#include "game/ui/popups/UIChatPopup.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/services/LanguageManager.h"

void UIChatPopup::OnEnable() {
    // OnEnable comes with every activation; joining the buttons again would make one tap advance
    // the dialog twice.
    if (!buttons.First()) return;
    using PopupAnimation::Click;
    PopupAnimation::Join(nextBtn, this, &UIChatPopup::OnClickNext, Click::Silent);
    PopupAnimation::Join(otherNextBtn, this, &UIChatPopup::OnClickNext, Click::Silent);
    PopupAnimation::Join(closeBtn, this, &UIChatPopup::OnClickClose, Click::Silent);
}

void UIChatPopup::Show(std::vector<LanguageantIndex> lines, const std::string& npcName,
                       std::function<void()> done) {
    // A close cut short by this show still ends its own dialog.
    std::function<void()> previous;
    if (closing) previous = std::move(callback);
    animation.Kill();
    closing = false;
    StopTyping();
    callback = std::move(done);
    dialogs = std::move(lines);
    PopupAnimation::SetText(nameTxt.Get(), npcName);
    progress = 0;
    PopupAnimation::SetText(contentTxt.Get(), "");
    if (eng::Transform* body = frame.Get()) {
        eng::Ref<UIChatPopup> self(this);
        animation = PopupAnimation::Open(body, 1.1f, 1.0f);
        animation.AppendCallback([self] {
            if (UIChatPopup* popup = self.Get()) popup->Next();
        });
    }
    gameObject()->SetActive(true);
    // Runs after the new dialog is set up, so a callback that calls Show itself replaces a
    // complete state. Being a local, it outlives the overwritten member.
    if (previous) previous();
    // With no frame there is no opening to call Next, so the first line starts here.
    if (frame.Get() == nullptr) Next();
}

void UIChatPopup::Next() {
    if (Typing()) {
        // `progress` already moved on when this line started, so completing it skips nothing. With
        // two lines, a tap during the first leaves `progress` at 1, the next tap types the second
        // and makes it 2, and the tap after that line is whole finds 2 >= 2 and closes.
        talkingTween.Complete();
        return;
    }
    if (progress >= static_cast<int32_t>(dialogs.size())) {
        Close();
        return;
    }
    eng::Label* label = contentTxt.Get();
    const std::string line = LanguageManager::Translate(dialogs[static_cast<size_t>(progress)]);
    // Advanced before the label check, so a popup without a label still reaches its end and runs
    // the callback.
    ++progress;
    if (label == nullptr) return;
    // The whole line is set and revealed by the visible count, so a tag never shows cut.
    PopupAnimation::SetText(label, line);
    label->maxVisibleCharacters = 0;
    // Counted on what shows (16-bit units, markup left out), so the last tap-free frame shows the whole line.
    const int units = label->textLength();
    eng::Ref<eng::Label> typed(label);
    talkingTween =
        eng::Tweens::To<float>(
            [typed] { return typed.Get() ? static_cast<float>(typed.Get()->maxVisibleCharacters) : 0.0f; },
            [typed](float count) {
                // Rounded down, so a count of 3.7 shows 3 units; at 0.04 s each, a line of 25
                // units takes one second.
                if (eng::Label* l = typed.Get())
                    l->maxVisibleCharacters = static_cast<int>(std::floor(count));
            },
            static_cast<float>(units), static_cast<float>(units) * kSecondsPerUnit)
            .SetEase(eng::Ease::Linear)
            .SetOwner(label)
            .OnComplete([typed, units] {
                if (eng::Label* l = typed.Get()) l->maxVisibleCharacters = units;
            });
}

void UIChatPopup::Close() {
    if (closing || !gameObject()->activeSelf()) return;
    // The line stops where it is while the frame shrinks, and is gone once closed.
    talkingTween.Kill();
    eng::Ref<UIChatPopup> self(this);
    auto closed = [self] {
        UIChatPopup* popup = self.Get();
        if (popup == nullptr) return;
        popup->closing = false;
        popup->StopTyping();
        popup->gameObject()->SetActive(false);
        // The callback is moved out and the member cleared before the call, and the object is
        // already inactive. A callback that calls Show therefore keeps its new callback and its
        // activation.
        std::function<void()> done = std::move(popup->callback);
        popup->callback = nullptr;
        if (done) done();
    };
    animation.Kill();
    // Set before the frame is checked, because without one `closed` runs at once and clears it;
    // setting it afterwards would block every later Close.
    closing = true;
    if (eng::Transform* body = frame.Get())
        animation = PopupAnimation::Close(body, closed, 1.1f);
    else
        closed();
}

void UIChatPopup::OnClickNext() {
    PopupAnimation::PlayClickSound();
    Next();
}

void UIChatPopup::OnClickClose() {
    Close();
    PopupAnimation::PlayClickSound();
}

void UIChatPopup::StopTyping() {
    talkingTween.Kill();
    if (eng::Label* label = contentTxt.Get()) {
        PopupAnimation::SetText(label, "");
        label->maxVisibleCharacters = 99999;
    }
}
