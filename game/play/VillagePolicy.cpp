/*
 * Steers the player one frame at a time: Step reads the figures in view and hands the stick to
 * walk when a villager is seen, or to look when none is. The goal kept between frames stops the
 * choice from flipping between villagers about equally near.
 */
#include "game/play/VillagePolicy.h"

#include <glm/geometric.hpp>

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void VillagePolicy::Begin(PlayHands& hands) {
    goal = 0;
    beside = false;
    look.Reset();
    hands.ReleaseStick();
}

void VillagePolicy::Step(const PlayerView& view, PlayHands& hands, long long frame) {
    // A fallen or unseen player only lets go of the stick; goal and beside stay for the next
    // frame.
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
        if (chosen->who != goal) walk.Reset();
        goal = chosen->who;
        look.Reset();
        const glm::vec2 toVillager = chosen->feet - self->feet;
        const bool nowBeside = glm::length(toVillager) <= kBesideFraction * view.ScreenSize().y;
        // Only the change to beside counts, so standing there for many frames adds one arrival.
        if (nowBeside && !beside) ++arrivals;
        beside = nowBeside;
        if (beside)
            hands.ReleaseStick();
        else
            walk.Step(hands, toVillager, view.ScreenSize().y, frame);
        return;
    }
    goal = 0;
    beside = false;
    look.Step(view, hands, frame);
}

std::optional<double> VillagePolicy::Count(std::string_view name) const {
    if (name == "arrived") return arrivals;
    return std::nullopt;
}
