// The hunting player: picks the foe nearest to its own figure on the screen,
// walks to it (DetourWalk), then taps it (the game's targeting) and the
// attack button (the normal attack, which the game repeats while the target
// lives), and taps both again now and then. With no foe in view it looks
// around (LookAround). It keeps no counts: a script's kills and deaths are
// the player's own, as the report counts them.
#pragma once

#include <cstdint>

#include "game/play/DetourWalk.h"
#include "game/play/LookAround.h"
#include "game/play/PlayPolicy.h"

class HuntPolicy final : public PlayPolicy {
public:
    // A foe whose feet are within this fraction of the screen height of the
    // player's own counts as close enough to strike.
    static constexpr float kCloseFraction = 0.12f;
    // The normal attack's button.
    static constexpr const char* kAttackButton = "Hud/Skills/Skill0";
    // Frames between taps on the same foe, and from a tap on the foe to the
    // tap on the attack button.
    static constexpr int kRetapFrames = 90;
    static constexpr int kAttackDelayFrames = 2;
    // The buttons that refuse the revive and close the defeat popup, tapped
    // once their popup has been up this many frames.
    static constexpr const char* kRefuseReviveButton = "RevivePopup/Frame/NoThanks";
    static constexpr const char* kCloseDefeatButton = "DefeatPopup/Frame/Close";
    static constexpr int kPopupFrames = 60;

    void Begin(PlayHands& hands) override;
    void Step(const PlayerView& view, PlayHands& hands, long long frame) override;
    std::optional<double> Count(std::string_view name) const override;

private:
    uint64_t target = 0;
    long long lastTap = -1'000'000;
    long long popupSince = -1;
    LookAround look;
    DetourWalk walk;
};
