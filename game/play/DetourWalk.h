// Walking toward something on the screen the way a player does when a house
// or a tree stands in the way: pushes the stick toward it, and when it comes
// no nearer for a while, steps aside along the obstacle before trying again
// (the same side a few times, then the other).
#pragma once

#include <glm/vec2.hpp>

class PlayHands;

class DetourWalk {
public:
    // Frames without coming nearer (by this fraction of the screen height)
    // before it steps aside, and the frames of one step aside.
    static constexpr int kStuckFrames = 45;
    static constexpr float kProgressFraction = 0.02f;
    static constexpr int kAsideFrames = 40;
    // Steps aside to one side before it tries the other.
    static constexpr int kTriesPerSide = 3;

    // A new goal: forgets how near it came.
    void Reset();
    // One frame of walking; `toGoal` is the goal's offset from the player's
    // own figure on the screen, in pixels.
    void Step(PlayHands& hands, glm::vec2 toGoal, float screenHeight, long long frame);

private:
    float nearest = -1;
    long long nearestFrame = 0;
    long long asideUntil = -1;
    glm::vec2 aside{0};
    int tries = 0;
};
