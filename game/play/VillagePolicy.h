// The player walking home: looks around for a villager (a quest giver, the
// shop keeper) and walks to the nearest one seen (DetourWalk) until it stands
// beside it.
// With none in view it turns the camera a step at a time, and after a whole
// turn with nobody seen walks ahead a while before looking again. Counts its
// arrivals ("arrived").
#pragma once

#include <cstdint>

#include "game/play/DetourWalk.h"
#include "game/play/LookAround.h"
#include "game/play/PlayPolicy.h"

class VillagePolicy final : public PlayPolicy {
public:
    // A villager whose feet are within this fraction of the screen height of
    // the player's own counts as reached.
    static constexpr float kBesideFraction = 0.1f;

    void Begin(PlayHands& hands) override;
    void Step(const PlayerView& view, PlayHands& hands, long long frame) override;
    std::optional<double> Count(std::string_view name) const override;

private:
    uint64_t goal = 0;
    bool beside = false;
    LookAround look;
    DetourWalk walk;
    int arrivals = 0;
};
