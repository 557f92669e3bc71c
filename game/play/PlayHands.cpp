/*
 * Turns steering, taps and drags into touches on the scripted input, with a finger number of its
 * own for each. Flags remember whether the stick and drag fingers are down, so each is lifted only
 * after it was put down. Drag starts a swipe that later Step calls carry to its end.
 */
#include "game/play/PlayHands.h"

#include <glm/geometric.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Joystick.h"
#include "game/play/PlayerView.h"

bool PlayHands::Stick(glm::vec2 deflection) {
    glm::vec2 center{0};
    float radius = 0;
    if (!PlayerView().Stick(center, radius, &stick)) {
        ReleaseStick();
        return false;
    }
    // A push of (1, 1) has length 1.41 and becomes about (0.71, 0.71), so the thumb stays within
    // the radius.
    if (glm::length(deflection) > 1) deflection = glm::normalize(deflection);
    // The thumb goes down on the pad's centre, then pushes; a thumb already
    // down keeps the centre it went down on, as the stick does.
    if (!stickDown || center != stickCenter) {
        if (stickDown) input.TouchUp(kStickFinger);
        input.TouchDown(kStickFinger, center);
        stickCenter = center;
        stickDown = true;
    }
    input.TouchMove(kStickFinger, stickCenter + deflection * radius);
    return true;
}

void PlayHands::ReleaseStick() {
    if (!stickDown) return;
    input.TouchUp(kStickFinger);
    stickDown = false;
}

void PlayHands::Tap(glm::vec2 pixels) {
    input.TouchDown(kTapFinger, pixels);
    input.TouchUp(kTapFinger, pixels);
}

void PlayHands::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    if (dragDown) input.TouchUp(kDragFinger);
    dragFrom = from;
    dragTo = to;
    dragFrames = frames < 1 ? 1 : frames;
    dragFramesLeft = dragFrames;
    input.TouchDown(kDragFinger, from);
    dragDown = true;
}

void PlayHands::Step() {
    if (!dragDown) return;
    // Over 10 frames, the first Step moves to t = 0.1 and the tenth to 1.0; the eleventh lifts the
    // finger, so the end point gets a frame of its own.
    if (dragFramesLeft > 0) {
        --dragFramesLeft;
        const float t = 1.0f - static_cast<float>(dragFramesLeft) / static_cast<float>(dragFrames);
        input.TouchMove(kDragFinger, dragFrom + (dragTo - dragFrom) * t);
        return;
    }
    input.TouchUp(kDragFinger, dragTo);
    dragDown = false;
}

void PlayHands::LetGo() {
    ReleaseStick();
    if (dragDown) input.TouchUp(kDragFinger);
    dragDown = false;
    dragFramesLeft = 0;
}
