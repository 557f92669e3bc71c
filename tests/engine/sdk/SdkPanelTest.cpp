/*
 * Drives the development panel inside a running engine: F9 opens and closes it, a tap or Step on a
 * row changes a setting, and the simulated services already installed take the change up. The
 * panel is reached through static calls, so the fixture attaches it to the test's runtime and
 * disables it again at the end. The second test follows one change from the row's text to the
 * profile, and on to the code a failed load reports.
 */
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "support/SdkFixture.h"

namespace {

class Panel : public SdkTest {
public:
    void SetUp() override {
        SdkTest::SetUp();
        eng::SdkPanel::Attach(*rt);
    }
    void TearDown() override {
        // The first test expects F9 to do nothing until it enables the panel, so an enabled panel
        // must not carry over.
        eng::SdkPanel::SetEnabled(false);
        SdkTest::TearDown();
    }
    void PressF9() {
        eng::Input::Scripted().PressKey(eng::KeyCode::F9);
        Frames(2);
    }
};

TEST_F(Panel, TheKeyOpensThePanelOnlyWhenEnabled) {
    PressF9();
    EXPECT_FALSE(eng::SdkPanel::Showing());
    eng::SdkPanel::SetEnabled(true);
    PressF9();
    EXPECT_TRUE(eng::SdkPanel::Showing());
    EXPECT_NE(eng::UiDriver::Find("SdkPanel/Frame/Network B fill/Change"), nullptr);
    PressF9();
    Frame();
    EXPECT_FALSE(eng::SdkPanel::Showing());
}

TEST_F(Panel, ARowsButtonChangesTheRunningSimulationsAtOnce) {
    eng::SdkProfile p;
    // With no latency, the initialisation and the load below each finish within two frames.
    p.networkB.initLatencySeconds = {0, 0};
    p.networkB.rewarded.loadLatencySeconds = {0, 0};
    eng::SdkDesktop::Install(p, 4);
    eng::SdkPanel::SetEnabled(true);
    eng::SdkPanel::Toggle();
    auto rows = eng::SdkPanel::Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Network B fill: 100 %"), rows.end());
    // 100 % to 90 %, 50 %, then none.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver->Tap("SdkPanel/Frame/Network B fill/Change"));
    rows = eng::SdkPanel::Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Network B fill: 0 %"), rows.end());
    EXPECT_EQ(eng::SdkDesktop::AdsB()->Profile().rewarded.fillRate, 0);
    auto& b = eng::DeviceServices::AdsB();
    std::vector<int> failures;
    b.Rewarded.OnAdLoadFailedEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::ErrorInfo& e) { failures.push_back(e.code); });
    b.SetSdkKey("key");
    b.InitializeSdk();
    Frames(2);
    b.LoadRewardedAd("r");
    Frames(2);
    // With a fill rate of 0 the load has to fail; 204 is the one no-fill code in the rewarded
    // defaults.
    EXPECT_EQ(failures, std::vector<int>{204});
    EXPECT_FALSE(eng::SdkPanel::Step("No such row"));
    EXPECT_TRUE(eng::SdkPanel::Step("Service threads"));
    EXPECT_EQ(eng::SdkDesktop::AdsB()->mode(), eng::SdkThreadMode::FreeWorker);
}

}  // namespace
