// The play driver on a small HUD made in the test: a stick, a button that
// counts its taps into a label, a bar and a panel that shows after three taps.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFixture.h"
#include "game/play/PlayDriver.h"
#include "game/play/PlayReport.h"

namespace {

class PlayDriverTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        stick = Widget<eng::Joystick>("Stick", {-440, -160}, {200, 200});  // centre (200, 200)
        stick->handle = Node("Handle", {0, 0}, {60, 60}, stick->gameObject());
        button = Widget<eng::Button>("Attack", {440, -160}, {120, 120});  // centre (1080, 200)
        gold = Node("Gold", {0, 300}, {300, 40})->gameObject()->AddComponent<eng::Label>();
        gold->SetText("<color=yellow>Gold</color> 0");
        bar = Widget<eng::Slider>("Health", {0, 250}, {300, 20});
        bar->SetValue(1);
        panel = Node("Panel", {0, 0}, {400, 300})->gameObject();
        panel->SetActive(false);
        icon = eng::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f}, 100);
        icon->spriteName = "Icons/Fist";
        button->GetComponent<eng::Image>()->sprite = icon;
        button->onClick.AddListener([this] {
            ++taps;
            icon->spriteName = "Icons/Sword";
            gold->SetText("<color=yellow>Gold</color> " + std::to_string(taps * 10));
            bar->SetValue(1.0f - 0.25f * static_cast<float>(taps));
            if (taps == 3) panel->SetActive(true);
        });
    }

    template <class W>
    W* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        eng::GameObject* go = Node(name, pos, size)->gameObject();
        go->AddComponent<eng::Image>();
        return go->AddComponent<W>();
    }

    std::unique_ptr<PlayDriver> Driver(const std::string& text) {
        PlayScript script;
        std::string error;
        EXPECT_TRUE(PlayScript::Parse(text, "test.play", script, error)) << error;
        return std::make_unique<PlayDriver>(script, eng::Input::Scripted());
    }

    // Steps driver and world together until the driver ends or `most` frames pass.
    int RunToEnd(PlayDriver& d, int most = 2000) {
        int n = 0;
        for (; n < most && !d.finished(); ++n) {
            d.Step();
            Frame();
        }
        return n;
    }

    eng::Joystick* stick = nullptr;
    eng::Button* button = nullptr;
    eng::Label* gold = nullptr;
    eng::Slider* bar = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Sprite* icon = nullptr;
    int taps = 0;
};

TEST_F(PlayDriverTest, HoldsTheStickForItsFramesThenLetsGo) {
    auto d = Driver("stick 0.5 0 for 10\nwait 3\n");
    int held = 0, pushed = 0;
    for (int i = 0; i < 20 && !d->finished(); ++i) {
        d->Step();
        Frame();
        if (stick->isHeld()) ++held;
        // The thumb lands on the centre, then pushes.
        if (std::abs(stick->direction().x - 0.5f) < 1e-4f && std::abs(stick->direction().y) < 1e-4f) ++pushed;
    }
    EXPECT_TRUE(d->finished());
    EXPECT_FALSE(d->failed());
    EXPECT_EQ(held, 10);
    EXPECT_EQ(pushed, 9);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(PlayDriverTest, TapsButtonsByNameAndWaitsOnWhatTheScreenShows) {
    auto d = Driver(
        "until visible Attack within 5\n"
        "expect picture Attack is \"Icons/Fist\"\n"
        "tap Attack\n"
        "expect picture Attack contains \"Sword\"\n"
        "expect text Gold is \"Gold 10\"\n"  // markup is not shown, so not matched
        "tap-at 0.84375 0.27778\n"           // the button's centre as screen fractions
        "expect number Gold = 20\n"
        "expect bar Health <= 0.5\n"
        "tap Attack\n"
        "until visible Panel within 3\n"
        "tap Missing if shown\n"
        "expect hidden Nothing\n");
    RunToEnd(*d);
    EXPECT_FALSE(d->failed()) << d->failureText();
    EXPECT_EQ(taps, 3);
}

TEST_F(PlayDriverTest, AFailedStepEndsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"wait 2\nuntil visible Panel within 10\n", "line 2", "not seen in 10 frames"},
        {"expect text Gold contains \"999\"\n", "line 1", "not so"},
        {"tap Missing\n", "line 1", "no such object is shown"},
        {"expect picture Attack is \"Icons/Sword\"\n", "line 1", "not so"},
        // A label shows no picture, so not even an empty name is in it.
        {"expect picture Gold contains \"\"\n", "line 1", "not so"},
        {"policy dance for 10\n", "line 1", "no policy of that name"},
        {"policy hunt until kills >= 1 within 5\n", "line 1", "not seen in 5 frames"},
    };
    for (const Case& c : cases) {
        auto d = Driver(c.script);
        RunToEnd(*d);
        ASSERT_TRUE(d->failed()) << c.script;
        EXPECT_NE(d->failureText().find(c.line), std::string::npos) << d->failureText();
        EXPECT_NE(d->failureText().find(c.why), std::string::npos) << d->failureText();
    }
    EXPECT_EQ(taps, 0);
}

// The kills, deaths and revivals a condition reads are the report's: the
// player's own, and by the weapon in use at the kill when one is named.
TEST_F(PlayDriverTest, CountConditionsReadThePlayersOwnKillsByWeaponFromTheReport) {
    PlayReport report;
    report.kills = 2;
    report.killsByWeapon = {{"Combat", 2}};
    report.deaths = 1;
    struct Case {
        const char* script;
        bool passes;
    };
    const Case cases[] = {
        {"expect kills >= 2\n", true},
        {"expect kills > 2\n", false},
        {"expect kills Combat = 2\n", true},
        {"expect kills Cutlass >= 1\n", false},
        {"expect kills \"Flame Fruit\" = 0\n", true},
        {"expect deaths = 1\n", true},
        {"expect revivals >= 1\n", false},
    };
    for (const Case& c : cases) {
        PlayScript script;
        std::string error;
        ASSERT_TRUE(PlayScript::Parse(c.script, "count.play", script, error)) << error;
        PlayDriver d(script, eng::Input::Scripted(), &report);
        RunToEnd(d);
        EXPECT_EQ(!d.failed(), c.passes) << c.script << d.failureText();
    }
    // A wait ends when the report counts the kill.
    PlayScript script;
    std::string error;
    ASSERT_TRUE(PlayScript::Parse("until kills Cutlass >= 1 within 30\n", "count.play", script, error));
    PlayDriver d(script, eng::Input::Scripted(), &report);
    for (int i = 0; i < 10; ++i) {
        d.Step();
        Frame();
    }
    EXPECT_FALSE(d.finished());
    report.killsByWeapon.emplace_back("Cutlass", 1);
    RunToEnd(d);
    EXPECT_TRUE(d.finished());
    EXPECT_FALSE(d.failed()) << d.failureText();
}

TEST_F(PlayDriverTest, WaitsTakeTheirFramesAndQuitEndsTheScriptThere) {
    auto d = Driver("wait 5\nwait 0.1s\nquit\ntap Attack\n");
    const int frames = RunToEnd(*d);
    EXPECT_EQ(frames, 12);  // 5 + 6 frames of waiting, then the quit's frame
    EXPECT_TRUE(d->quitAsked());
    EXPECT_FALSE(d->failed());
    EXPECT_EQ(taps, 0);
}

TEST_F(PlayDriverTest, DragsMoveAFingerAcrossTheScreen) {
    // A drag that starts on the stick deflects it like a thumb would.
    auto d = Driver("drag 0.15625 0.27778 0.15625 0.5 over 6\n");
    bool deflected = false;
    for (int i = 0; i < 20 && !d->finished(); ++i) {
        d->Step();
        Frame();
        deflected = deflected || stick->direction().y > 0.9f;
    }
    EXPECT_TRUE(d->finished());
    EXPECT_TRUE(deflected);
    Frames(2);
    EXPECT_FALSE(stick->isHeld());
}

}  // namespace
