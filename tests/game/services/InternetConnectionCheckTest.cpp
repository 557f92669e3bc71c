/*
 * Runs the connection check against a local server, with reachability switched by hand and each
 * request recorded. The check probes its address once per period and sets a connection flag from
 * the outcome. That flag, the internet setting and a running game manager together decide whether
 * the popup is shown. Simulated time is counted in frames while the server answers in real time,
 * so most tests wait for pending answers before each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "RecordingHttp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/LoopbackServer.h"
#include "engine/net/NetServices.h"
#include "engine/net/NetworkReachability.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/services/InternetConnectionCheck.h"
#include "support/EngineFixture.h"

namespace {

// One probe period in frames, 5 s at 64 frames a second.
constexpr int kPeriodFrames = 5 * 64;

// A probe target on loopback, the reachability flag set by hand, and a game
// manager with its no-internet popup; the check starts on the first frame.
class Connectivity : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Both network services are replaced before the check is created, so that not even its
        // first probe goes to the real network.
        eng::NetServices::SetHttp(http);
        eng::NetServices::SetReachability(reachability);
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");

        auto* popupObject = eng::GameObject::Create("NoInternetPopup");
        popup = popupObject->AddComponent<UIConfirmPopup>();
        auto* close = eng::GameObject::Create("Close");
        close->transform()->SetParent(popupObject->transform(), false);
        popup->closeBtn = close->AddComponent<eng::Button>();
        popupObject->SetActive(false);

        check = InternetConnectionCheck::Instance();
        // The address is set before any frame runs, and the first probe is sent only on the first
        // frame, so it already goes to the local server.
        check->uri = server.Url("/api/ip");
    }
    void TearDown() override {
        // The engine goes first, while the replaced services are still in place, so nothing that
        // runs during its shutdown meets a missing service.
        rt.reset();
        eng::NetServices::SetHttp(nullptr);
        eng::NetServices::SetReachability(nullptr);
        EngineTest::TearDown();
    }

    // Kept out of SetUp so that a test can also run the check with no game manager present.
    void StartPlay() {
        game = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->noInternetPopup = popup;
    }
    void RequireInternet(bool on) { Orvik::GameSettings::Instance()->require_internet = on; }
    // Frames, each once the target has answered what was sent before it.
    void AnsweredFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Without this wait, many frames could pass before the server answers and the frame
            // counts in the tests would mean nothing. A failed assertion leaves only this helper,
            // not the test that called it.
            ASSERT_TRUE(http->WaitAnswered());
            Frame();
        }
    }

    LoopbackServer server;
    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
    std::shared_ptr<eng::FixedReachability> reachability = std::make_shared<eng::FixedReachability>(true);
    UIConfirmPopup* popup = nullptr;
    GameManager* game = nullptr;
    InternetConnectionCheck* check = nullptr;
};

TEST_F(Connectivity, TheFlagFollowsTheProbesAndThePopupStaysDownWhenNotRequired) {
    StartPlay();
    EXPECT_FALSE(check->hasConnection);
    // The first frame sends the probe and the second takes in its answer.
    AnsweredFrames(2);
    EXPECT_EQ(http->requests.size(), 1u);
    EXPECT_TRUE(check->hasConnection);

    reachability->Set(false);
    AnsweredFrames(kPeriodFrames);
    EXPECT_FALSE(check->hasConnection);
    EXPECT_EQ(http->requests.size(), 1u);  // no reachability, no request

    reachability->Set(true);
    // Nothing listens on this port, so the request is sent and refused. This is the other way to
    // be offline: the device is reachable, but the probe fails.
    check->uri = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
    AnsweredFrames(kPeriodFrames + 2);
    EXPECT_EQ(http->requests.size(), 2u);
    EXPECT_FALSE(check->hasConnection);
    EXPECT_FALSE(popup->isShowing);
    EXPECT_FALSE(check->popupShowing);
    // Whatever the period, a probe gives up before the next one.
    EXPECT_LT(http->timeouts.back(), check->countdown);
}

TEST_F(Connectivity, OfflineWithTheInternetRequiredHoldsTheUnclosablePopupUntilAProbeSucceeds) {
    RequireInternet(true);
    StartPlay();
    // Switched off before the first frame, so the check never sees a connection and the popup
    // comes from the very first probe.
    reachability->Set(false);
    AnsweredFrames(2);
    EXPECT_TRUE(check->popupShowing);
    EXPECT_TRUE(popup->isShowing);
    // The close button is hidden, so the player cannot dismiss the popup and play on offline.
    EXPECT_FALSE(popup->closeBtn->gameObject()->activeSelf());

    reachability->Set(true);
    AnsweredFrames(kPeriodFrames + 1);
    EXPECT_TRUE(check->hasConnection);
    EXPECT_FALSE(check->popupShowing);
    // Rounded because part of a frame's time may already have been taken off the 10 s.
    EXPECT_FLOAT_EQ(std::round(check->cooldownShowPopop), 10);
    // The check drops its own flag at once, but the popup gets some frames to go away.
    AnsweredFrames(30);
    EXPECT_FALSE(popup->isShowing);

    // Lost again within 10 s of the recovery: held back until they have passed.
    reachability->Set(false);
    // 30 + 320 frames are about 5.5 s since the recovery, so the popup is still held back. The
    // next 640 bring it to about 15.5 s, past the 10 s limit.
    AnsweredFrames(kPeriodFrames);
    EXPECT_FALSE(check->hasConnection);
    EXPECT_FALSE(popup->isShowing);
    AnsweredFrames(kPeriodFrames * 2);
    EXPECT_TRUE(popup->isShowing);
}

TEST_F(Connectivity, BeforePlayStartsNoPopupIsShown) {
    RequireInternet(true);
    reachability->Set(false);
    // The setting and the lost connection would both call for the popup. Only the game manager is
    // absent, because StartPlay was not called.
    AnsweredFrames(kPeriodFrames * 2);
    EXPECT_FALSE(check->hasConnection);
    EXPECT_FALSE(check->popupShowing);
    EXPECT_FALSE(popup->isShowing);
}

TEST_F(Connectivity, AStalledTargetDoesNotGrowTheRequestsInFlight) {
    check->uri = server.Url("/stall");
    int most = 0;
    for (int i = 0; i < kPeriodFrames * 6; ++i) {
        // Plain frames, since waiting for an answer makes no sense with a target that stalls.
        Frame();
        most = std::max(most, http->InFlight());
    }
    EXPECT_EQ(most, 1);
    // Six periods give six requests with never more than one open, so each probe is given up
    // before the next is sent and none is skipped.
    EXPECT_EQ(http->requests.size(), 6u);
    EXPECT_FALSE(check->hasConnection);
}

}  // namespace
