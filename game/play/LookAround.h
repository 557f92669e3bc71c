// What a player does with nothing of interest in view: turns the camera a
// step at a time (a short drag on the camera pad), and after a whole turn with
// nothing seen walks ahead a while before looking again. A policy calls Step
// while it sees nothing and Reset once it sees what it looks for.
#pragma once

class PlayerView;
class PlayHands;

class LookAround {
public:
    // Frames of one camera step, and steps in a whole turn.
    static constexpr int kLookFrames = 30;
    static constexpr int kLooksPerTurn = 8;
    // Frames of walking ahead after a whole turn saw nothing.
    static constexpr int kWalkFrames = 150;

    void Reset();
    void Step(const PlayerView& view, PlayHands& hands, long long frame);

private:
    long long lookStart = -1'000'000;
    long long walkUntil = -1;
    int looks = 0;
};
