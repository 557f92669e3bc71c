/*
 * Without a chest, the badge condition is false and a click falls back to the base button's
 * handling.
 */
#include "game/ui/panels/FreeChessButton.h"

#include "game/ui/panels/UIChess.h"

bool FreeChessButton::ActiveCondition() {
    const UIChess* c = chess.Get();
    return c != nullptr && c->IsFreeNow();
}

void FreeChessButton::OnClick() {
    if (UIChess* c = chess.Get())
        c->WatchAdsToGet();
    else
        NotifyButton::OnClick();
}
