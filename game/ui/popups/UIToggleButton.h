// The animated on/off switch of the settings popup. A click flips it at once
// (picture and `onClick`) and slides the knob to its rest in 0.1 s on
// unscaled time; clicks during the slide are ignored.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class UIToggleButton : public eng::Behaviour {
    ENG_TYPE(UIToggleButton, eng::Behaviour)
public:
    static constexpr float kMoveSeconds = 0.1f;

    eng::Ref<eng::Button> toggleBtn;
    eng::Ref<eng::Image> statusImg;
    eng::Ref<eng::Sprite> onStatus, offStatus;
    // Where the knob rests when on and when off.
    eng::Ref<eng::Transform> onTransfrom, offTransfrom;
    eng::Ref<eng::Transform> pointer;
    // The new status, at each accepted click.
    eng::Event<bool> onClick;
    bool status = false;
    // False while the knob moves.
    bool interactable = true;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("toggleBtn", toggleBtn);
        v("statusImg", statusImg);
        v("onStatus", onStatus);
        v("offStatus", offStatus);
        v("onTransfrom", onTransfrom);
        v("offTransfrom", offTransfrom);
        v("pointer", pointer);
        v("status", status);
    }

    void OnEnable() override;

    // Without the slide and without `onClick`.
    void SetStatus(bool isOn);
    void Click();

private:
    void ShowPicture();

    bool joined = false;
    eng::TweenHandle move;
};
