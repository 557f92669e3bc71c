// A character's dialog, one line after another, each typed out at 0.04 s a
// 16-bit text unit. Next completes the line being typed, else shows the next
// one, else closes; the close button ends the dialog at once. The callback
// runs once the popup has closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/LanguageantIndex.h"
#include "game/ui/PopupAnimation.h"

class UIChatPopup : public eng::Behaviour {
    ENG_TYPE(UIChatPopup, eng::Behaviour)
public:
    static constexpr float kSecondsPerUnit = 0.04f;

    eng::Ref<eng::Button> nextBtn, otherNextBtn, closeBtn;
    eng::Ref<eng::Label> contentTxt, nameTxt;
    // The next button's caption; not driven.
    eng::Ref<eng::Label> nextTxt;
    eng::Ref<eng::Transform> frame;
    std::vector<LanguageantIndex> dialogs;
    // The next line to show.
    int32_t progress = 0;
    // The running typewriter; inactive once the line shows whole.
    eng::TweenHandle talkingTween;
    std::function<void()> callback;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("nextBtn", nextBtn);
        v("otherNextBtn", otherNextBtn);
        v("closeBtn", closeBtn);
        v("contentTxt", contentTxt);
        v("nameTxt", nameTxt);
        v("nextTxt", nextTxt);
        v("frame", frame);
    }

    void OnEnable() override;

    // Opens at the dialog's first line, which starts once the frame has popped open.
    void Show(std::vector<LanguageantIndex> lines, const std::string& npcName, std::function<void()> done);
    void Next();
    void Close();
    bool Typing() const { return talkingTween.IsActive(); }

private:
    void OnClickNext();
    void OnClickClose();
    // Kills the typewriter and empties the line, so nothing of it types on later.
    void StopTyping();

    PopupAnimation::JoinOnce buttons;
    eng::SequenceHandle animation;
    bool closing = false;
};
