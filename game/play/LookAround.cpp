/*
 * Each Step does one thing: keeps walking until walkUntil, waits out the current camera step, or
 * begins the next drag or walk.
 */
#include "game/play/LookAround.h"

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void LookAround::Reset() {
    // A start far in the past lets the first Step drag at once.
    lookStart = -1'000'000;
    walkUntil = -1;
    looks = 0;
}

void LookAround::Step(const PlayerView& view, PlayHands& hands, long long frame) {
    if (frame < walkUntil) {
        hands.Stick({0, 1});
        return;
    }
    hands.ReleaseStick();
    if (frame - lookStart < kLookFrames) return;
    if (looks >= kLooksPerTurn) {
        looks = 0;
        walkUntil = frame + kWalkFrames;
        hands.Stick({0, 1});
        return;
    }
    lookStart = frame;
    ++looks;
    hands.Drag(view.ToPixels(0.7f, 0.55f), view.ToPixels(0.82f, 0.55f), 12);
}
