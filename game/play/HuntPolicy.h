// The hunting player: picks the foe nearest to its own figure on the screen,
// walks toward it with the stick until it stands close, then taps it (the
// game's targeting and automatic attack do the fighting) and taps again
// while it lives. With no foe in view it turns the camera and walks on.
// Counts the foes it saw fall to it ("kills") and its own deaths ("deaths").
#pragma once

#include <cstdint>

#include "game/play/PlayPolicy.h"

class HuntPolicy final : public PlayPolicy {
public:
    // A foe whose feet are within this fraction of the screen height of the
    // player's own counts as close enough to strike.
    static constexpr float kCloseFraction = 0.12f;
    // Frames between taps on the same foe.
    static constexpr int kRetapFrames = 90;
    // Frames of one look-around (a camera drag and a walk) with no foe in view.
    static constexpr int kSearchFrames = 80;

    void Begin(PlayHands& hands) override;
    void Step(const PlayerView& view, PlayHands& hands, long long frame) override;
    std::optional<double> Count(std::string_view name) const override;

private:
    uint64_t target = 0;
    long long lastTap = -1'000'000;
    long long searchStart = -1'000'000;
    int searches = 0;
    bool wasDead = false;
    int kills = 0;
    int deaths = 0;
};
