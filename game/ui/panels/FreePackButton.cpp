/*
 * Asks Pack() afresh on each call, so a null pack gives no badge and no countdown.
 */
#include "game/ui/panels/FreePackButton.h"

#include "game/ui/panels/UIFreePack.h"

bool FreePackButton::ActiveCondition() {
    UIFreePack* pack = Pack();
    return pack != nullptr && pack->FreeBadge();
}

void FreePackButton::Update() {
    NotifyButton::Update();
    if (UIFreePack* pack = Pack()) pack->ShowCountdown(nextClaimTimeTxt.Get());
}
