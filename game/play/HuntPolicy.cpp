#include "game/play/HuntPolicy.h"

#include <glm/geometric.hpp>
#include <optional>

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void HuntPolicy::Begin(PlayHands& hands) {
    target = 0;
    lastTap = -1'000'000;
    popupSince = -1;
    look.Reset();
    hands.ReleaseStick();
}

void HuntPolicy::Step(const PlayerView& view, PlayHands& hands, long long frame) {
    const bool dead = view.SelfFallen();
    // A foe that fell (to whatever hand) leaves room for the next.
    if (target != 0 && view.Fell(target)) target = 0;
    // After a death: no revive, and the defeat popup closed, once each has
    // been up a moment (a script that fights to a death takes these itself).
    bool popup = false;
    for (const char* button : {kRefuseReviveButton, kCloseDefeatButton}) {
        if (std::optional<glm::vec2> at = view.ScreenCenter(button)) {
            popup = true;
            if (popupSince < 0) popupSince = frame;
            if (frame - popupSince >= kPopupFrames) {
                hands.Tap(*at);
                popupSince = -1;
            }
            break;
        }
    }
    if (!popup) popupSince = -1;
    std::optional<PlayerView::Figure> self = view.Self();
    if (dead || popup || !self) {
        hands.ReleaseStick();
        return;
    }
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
        look.Step(view, hands, frame);
        return;
    }
    look.Reset();
    if (chosen->who != target) {
        target = chosen->who;
        lastTap = -1'000'000;
        walk.Reset();
    }
    const glm::vec2 toFoe = chosen->feet - self->feet;
    if (glm::length(toFoe) > kCloseFraction * view.ScreenSize().y) {
        // The stick moves relative to the camera: up on the screen is ahead.
        walk.Step(hands, toFoe, view.ScreenSize().y, frame);
        return;
    }
    hands.ReleaseStick();
    if (frame - lastTap >= kRetapFrames) {
        hands.Tap(chosen->body);
        lastTap = frame;
    } else if (frame - lastTap == kAttackDelayFrames) {
        if (std::optional<glm::vec2> attack = view.ScreenCenter(kAttackButton)) hands.Tap(*attack);
    }
}

std::optional<double> HuntPolicy::Count(std::string_view) const {
    return std::nullopt;
}
