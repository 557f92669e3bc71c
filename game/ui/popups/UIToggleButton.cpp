#include "game/ui/popups/UIToggleButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupAnimation.h"

namespace {

// A rectangle placed by panel data takes its place only when the UI first
// lays it out, and the rests have nothing the UI draws: lay both out now.
void ToggleLayOut(eng::Transform* rest, eng::Transform* knob) {
    for (eng::Transform* t : {rest, knob})
        if (t != nullptr)
            if (eng::RectTransform* box = t->gameObject()->GetComponent<eng::RectTransform>())
                box->ForceUpdate();
}

}  // namespace

void UIToggleButton::OnEnable() {
    // A slide cut short by hiding the popup never leaves the switch locked.
    interactable = true;
    if (joined) return;
    joined = true;
    PopupAnimation::Join(toggleBtn, this, &UIToggleButton::Click, PopupAnimation::Click::Silent);
}

void UIToggleButton::SetStatus(bool isOn) {
    move.Kill();
    interactable = true;
    status = isOn;
    eng::Transform* rest = (isOn ? onTransfrom : offTransfrom).Get();
    ToggleLayOut(rest, pointer.Get());
    if (eng::Transform* knob = pointer.Get(); knob != nullptr && rest != nullptr)
        knob->SetLocalPosition(rest->localPosition());
    ShowPicture();
}

void UIToggleButton::Click() {
    if (!interactable) return;
    interactable = false;
    status = !status;
    ShowPicture();
    eng::Transform* knob = pointer.Get();
    eng::Transform* rest = (status ? onTransfrom : offTransfrom).Get();
    ToggleLayOut(rest, knob);
    if (knob != nullptr && rest != nullptr) {
        eng::Ref<UIToggleButton> self(this);
        move = eng::Tweens::MoveX(knob, rest->position().x, kMoveSeconds)
                   .SetUnscaledTime()
                   .SetOwner(knob)
                   .OnComplete([self] {
                       if (UIToggleButton* toggle = self.Get()) toggle->interactable = true;
                   });
    } else {
        interactable = true;
    }
    onClick.Invoke(status);
}

void UIToggleButton::ShowPicture() {
    if (eng::Image* image = statusImg.Get()) image->sprite = status ? onStatus : offStatus;
}
