#include "game/play/VillagePolicy.h"

#include <glm/geometric.hpp>

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void VillagePolicy::Begin(PlayHands& hands) {
    goal = 0;
    beside = false;
    lookStart = -1'000'000;
    walkUntil = -1;
    looks = 0;
    hands.ReleaseStick();
}

void VillagePolicy::Step(const PlayerView& view, PlayHands& hands, long long frame) {
    std::optional<PlayerView::Figure> self = view.Self();
    if (view.SelfFallen() || !self) {
        hands.ReleaseStick();
        return;
    }
    const std::vector<PlayerView::Figure> villagers = view.Villagers();
    const PlayerView::Figure* chosen = nullptr;
    float best = 0;
    for (const PlayerView::Figure& f : villagers) {
        if (f.who == goal) {
            chosen = &f;
            break;
        }
        const float d = glm::length(f.feet - self->feet);
        if (chosen == nullptr || d < best) {
            chosen = &f;
            best = d;
        }
    }
    if (chosen != nullptr) {
        goal = chosen->who;
        looks = 0;
        walkUntil = -1;
        const glm::vec2 toVillager = chosen->feet - self->feet;
        const bool nowBeside = glm::length(toVillager) <= kBesideFraction * view.ScreenSize().y;
        if (nowBeside && !beside) ++arrivals;
        beside = nowBeside;
        if (beside)
            hands.ReleaseStick();
        else
            hands.Stick(glm::normalize(toVillager));
        return;
    }
    goal = 0;
    beside = false;
    if (frame < walkUntil) {
        hands.Stick({0, 1});
        return;
    }
    hands.ReleaseStick();
    if (frame - lookStart < kLookFrames) return;
    if (looks >= kLooksPerTurn) {
        // A whole turn saw nobody: the village is further on.
        looks = 0;
        walkUntil = frame + kWalkFrames;
        hands.Stick({0, 1});
        return;
    }
    // One step of the turn: a short drag on the camera pad.
    lookStart = frame;
    ++looks;
    hands.Drag(view.ToPixels(0.7f, 0.55f), view.ToPixels(0.82f, 0.55f), 12);
}

std::optional<double> VillagePolicy::Count(std::string_view name) const {
    if (name == "arrived") return arrivals;
    return std::nullopt;
}
