// The hunting player: picks the foe nearest to its own figure on the screen,
// walks to it (DetourWalk), then taps it (the game's targeting) and the
// attack button (the normal attack, which the game repeats while the target
// lives), and taps both again now and then. With no foe in view it looks
// around (LookAround). It keeps no counts: a script's kills and deaths are
// the player's own, as the report counts them.
//
// Like a player it reads the levels on the name plates against its own on
// the HUD: the hunter leaves alone a foe more than kLevelMargin above it (an
// island's boss would fell a new hero again and again), while the
// challenger seeks out the strongest foe in view above that margin, for a
// script that wants to lose a fight. Without a level shown, any foe will do.
// The challenger does not walk by the stick: it taps its foe and the attack
// button from wherever it sees it, and the game's own walk takes the hero
// there (a boss's lair may lie up a slope the stick alone finds no way up).
#pragma once

#include <cstdint>

#include "game/play/DetourWalk.h"
#include "game/play/LookAround.h"
#include "game/play/PlayPolicy.h"
#include "game/play/PlayerView.h"

class HuntPolicy final : public PlayPolicy {
public:
    enum class Choice { Within, Above };
    explicit HuntPolicy(Choice choice = Choice::Within) : choice(choice) {}

    // The player's level, on the HUD's badge.
    static constexpr const char* kOwnLevel = "Hud/Status/Panel/Badge/Level";
    // Levels above its own that the hunter still takes on.
    static constexpr int kLevelMargin = 1;
    // The player's health bar. Below kFleeShare of it the hunter walks away
    // from foes within kFleeFraction of the screen height, and it picks no
    // new foe below kRestShare while none is close.
    static constexpr const char* kOwnHealth = "Hud/Status/Panel/Health";
    static constexpr double kFleeShare = 0.35;
    static constexpr double kRestShare = 0.9;
    static constexpr float kFleeFraction = 0.4f;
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
    // Whether the foe is one this policy fights at the player's level (0: none shown).
    bool Fights(const PlayerView::Figure& foe, int ownLevel) const;

    Choice choice;
    uint64_t target = 0;
    bool fleeing = false;
    long long lastTap = -1'000'000;
    long long popupSince = -1;
    LookAround look;
    DetourWalk walk;
};
