// The base of the menu buttons that carry a badge: it joins its own button
// when it first starts, pulses the badge while it is enabled, and on every
// fifth frame shows the badge exactly when its condition holds. Each HUD
// menu button and the inventory's tabs derive from it and override the
// condition and the click.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

class NotifyButton : public eng::Behaviour {
    ENG_TYPE(NotifyButton, eng::Behaviour)
public:
    // Badges are tested on frames whose count is divisible by this.
    static constexpr int kTestEveryFrames = 5;
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseSeconds = 0.5f;

    eng::Ref<eng::GameObject> notifyIcon;
    // May be empty: the badge works without a click of its own.
    eng::Ref<eng::Button> button;
    // The two halves of the running pulse.
    eng::TweenHandle zoomOut, zoomIn;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("notifyIcon", notifyIcon);
        v("button", button);
    }
    static void Operations(eng::OpTable<NotifyButton>& ops) { ops("OnClick", &NotifyButton::OnClick); }

    // Whether the badge should show; the base always shows it.
    virtual bool ActiveCondition() { return true; }
    // The base plays the click sound; a subclass plays it, then acts.
    virtual void OnClick();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the badge is shown now.
    bool hasNotify() const;
    // Scales the badge to 0.9 and back to 1, half a second each way, over and over.
    void Animate();

private:
    void ZoomBackIn();
};
