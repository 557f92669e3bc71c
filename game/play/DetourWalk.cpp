#include "game/play/DetourWalk.h"

#include <glm/geometric.hpp>

#include "game/play/PlayHands.h"

void DetourWalk::Reset() {
    nearest = -1;
    nearestFrame = 0;
    asideUntil = -1;
    tries = 0;
}

void DetourWalk::Step(PlayHands& hands, glm::vec2 toGoal, float screenHeight, long long frame) {
    const float distance = glm::length(toGoal);
    const glm::vec2 ahead = distance > 0 ? toGoal / distance : glm::vec2(0, 1);
    if (frame < asideUntil) {
        hands.Stick(aside);
        return;
    }
    if (nearest < 0 || distance < nearest - kProgressFraction * screenHeight) {
        nearest = distance;
        nearestFrame = frame;
    } else if (frame - nearestFrame >= kStuckFrames) {
        // Blocked: along the obstacle, a quarter turn from the goal, with the
        // side kept for a few tries so it walks round rather than to and fro.
        const bool left = (tries / kTriesPerSide) % 2 == 0;
        ++tries;
        aside = left ? glm::vec2(-ahead.y, ahead.x) : glm::vec2(ahead.y, -ahead.x);
        asideUntil = frame + kAsideFrames;
        nearest = -1;
        hands.Stick(aside);
        return;
    }
    hands.Stick(ahead);
}
