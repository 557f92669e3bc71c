// The generic yes/no popup: the no-internet, no-video and forced-update
// popups are scene objects carrying one. The caller hears the answer through
// one callback; yes leaves the popup up, so closing it is the caller's call.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class UIConfirmPopup : public eng::Behaviour {
    ENG_TYPE(UIConfirmPopup, eng::Behaviour)
public:
    // True from Show until the closing animation has ended.
    bool isShowing = false;
    // Each of these may be absent on a given popup.
    eng::Ref<eng::Button> confirmBtn;
    eng::Ref<eng::Button> cancelBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Label> contentTxt;
    eng::Ref<eng::Transform> frame;
    std::function<void(bool)> confirmAction;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("isShowing", isShowing);
        v("confirmBtn", confirmBtn);
        v("cancelBtn", cancelBtn);
        v("closeBtn", closeBtn);
        v("contentTxt", contentTxt);
        v("frame", frame);
    }

    void Awake() override;

    void Show(std::function<void(bool)> action, const std::string& content, bool closable);
    // Closes without calling the action.
    void Hide();
    // The no-internet form: the popup's own wording, closable only while the
    // game does not require the internet; "yes" opens the Wi-Fi settings, and
    // closes the popup where the platform has none (until the next retry shows it).
    void ShowNoInternet();
    // The label's present text: popups whose wording is their own show it again.
    std::string OwnContent() const;

private:
    void OnConfirm();
    void OnCancel();
    void OnClose();
    void JoinButtons();
    void Answer(bool yes);
    static void PlayClickSound();

    // The running open or close animation, killed by the next one so a late
    // close never deactivates a popup that was shown again.
    eng::SequenceHandle animation;
};
