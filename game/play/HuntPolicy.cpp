#include "game/play/HuntPolicy.h"

#include <glm/geometric.hpp>
#include <optional>

#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"

void HuntPolicy::Begin(PlayHands& hands) {
    target = 0;
    fleeing = false;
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
    const float close = kCloseFraction * view.ScreenSize().y;
    // The hunter draws back when its health runs low, and rests before it
    // picks its next foe; the challenger fights on.
    if (choice == Choice::Within)
        if (std::optional<double> health = view.Bar(kOwnHealth)) {
            if (*health < kFleeShare) {
                fleeing = true;
                target = 0;
            } else if (*health >= kRestShare) {
                fleeing = false;
            }
            const PlayerView::Figure* near = nullptr;
            for (const PlayerView::Figure& f : foes)
                if (near == nullptr ||
                    glm::length(f.feet - self->feet) < glm::length(near->feet - self->feet))
                    near = &f;
            const float nearDistance = near != nullptr ? glm::length(near->feet - self->feet) : 0;
            if (fleeing && near != nullptr && nearDistance < kFleeFraction * view.ScreenSize().y) {
                // Away from the nearest foe on the screen (the stick moves as the screen does).
                const glm::vec2 away = self->feet - near->feet;
                hands.Stick(glm::length(away) > 0 ? away / glm::length(away) : glm::vec2(0, -1));
                return;
            }
            if (fleeing ||
                (target == 0 && *health < kRestShare && (near == nullptr || nearDistance > close))) {
                hands.ReleaseStick();
                return;
            }
        }
    const int ownLevel = static_cast<int>(view.Number(kOwnLevel).value_or(0));
    const PlayerView::Figure* chosen = nullptr;
    float best = 0;
    for (const PlayerView::Figure& f : foes) {
        // Keep to the foe already chosen while it stays in view.
        if (f.who == target) {
            chosen = &f;
            break;
        }
        if (!Fights(f, ownLevel)) continue;
        const float d = glm::length(f.feet - self->feet);
        // The challenger takes the strongest, the nearer of two alike.
        bool better = chosen == nullptr || d < best;
        if (chosen != nullptr && choice == Choice::Above && f.level != chosen->level)
            better = f.level > chosen->level;
        if (better) {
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
    // The challenger taps its foe from afar unless a button of the HUD lies over it.
    const bool walks = choice == Choice::Within || view.OverInterface(chosen->body);
    if (walks && glm::length(toFoe) > close) {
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

bool HuntPolicy::Fights(const PlayerView::Figure& foe, int ownLevel) const {
    const bool above = ownLevel > 0 && foe.level > ownLevel + kLevelMargin;
    return choice == Choice::Above ? above : !above;
}

std::optional<double> HuntPolicy::Count(std::string_view) const {
    return std::nullopt;
}
