/*
 * Shows either the offer button or the time left, chosen by comparing an end time with the current
 * time. The text and the choice change only when UpdateTime is called.
 */
#include "game/ui/hud/BoostButton.h"

#include "game/services/WorldTimeAPI.h"
#include "game/ui/Countdown.h"
#include "game/ui/PopupAnimation.h"

void BoostButton::Start() {
    if (eng::Button* b = button.Get()) b->onClick.AddListener(this, &BoostButton::OnClickEvent);
}

void BoostButton::OnClickEvent() {
    onClick.Invoke();
}

void BoostButton::UpdateTime(eng::DateTime endTime) {
    const eng::DateTime now = WorldTimeAPI::GetCurrentDateTime();
    // At the exact end time this is already false, so the offer returns without a zero being
    // shown.
    const bool running = endTime > now;
    if (running)
        if (eng::Label* label = remainingTimeTxt.Get())
            label->SetText(Countdown::Text(endTime - now, Countdown::Hours::WithDays));
    PopupAnimation::SetShown(button, !running);
    PopupAnimation::SetShown(timeObject, running);
}
