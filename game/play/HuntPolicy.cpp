#include "game/play/HuntPolicy.h"

#include <glm/geometric.hpp>

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void HuntPolicy::Begin(PlayHands& hands) {
    target = 0;
    lastTap = -1'000'000;
    searchStart = -1'000'000;
    hands.ReleaseStick();
}

void HuntPolicy::Step(const PlayerView& view, PlayHands& hands, long long frame) {
    const bool dead = view.SelfFallen();
    if (dead && !wasDead) ++deaths;
    wasDead = dead;
    if (target != 0 && view.Fell(target)) {
        ++kills;
        target = 0;
    }
    std::optional<PlayerView::Figure> self = view.Self();
    if (dead || !self) {
        hands.ReleaseStick();
        return;
    }
    const glm::vec2 screen = view.ScreenSize();
    const std::vector<PlayerView::Figure> foes = view.Foes();
    const PlayerView::Figure* chosen = nullptr;
    float best = 0;
    for (const PlayerView::Figure& f : foes) {
        const float d = glm::length(f.feet - self->feet);
        // Keep to the foe already chosen while it stays in view.
        if (f.who == target) {
            chosen = &f;
            break;
        }
        if (chosen == nullptr || d < best) {
            chosen = &f;
            best = d;
        }
    }
    if (chosen == nullptr) {
        target = 0;
        // Look around: turn the camera a little, then walk ahead a while.
        if (frame - searchStart >= kSearchFrames) {
            searchStart = frame;
            ++searches;
            const float dx = (searches % 6 < 3) ? 0.12f : -0.12f;
            hands.Drag(view.ToPixels(0.7f, 0.55f), view.ToPixels(0.7f + dx, 0.55f), 12);
        }
        if (frame - searchStart >= 16)
            hands.Stick({0, 1});
        else
            hands.ReleaseStick();
        return;
    }
    if (chosen->who != target) {
        target = chosen->who;
        lastTap = -1'000'000;
    }
    const glm::vec2 toFoe = chosen->feet - self->feet;
    if (glm::length(toFoe) > kCloseFraction * screen.y) {
        // The stick moves relative to the camera: up on the screen is ahead.
        hands.Stick(glm::normalize(toFoe));
        return;
    }
    hands.ReleaseStick();
    if (frame - lastTap >= kRetapFrames) {
        hands.Tap(chosen->body);
        lastTap = frame;
    }
}

std::optional<double> HuntPolicy::Count(std::string_view name) const {
    if (name == "kills") return kills;
    if (name == "deaths") return deaths;
    return std::nullopt;
}
