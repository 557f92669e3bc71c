/*
 * Plays the simulated ad, banner and review screens through the UI tree and checks what a game
 * would notice: label texts, listener events, the time scale and pause calls. An ad goes through
 * key, initialisation, load and show in that order, with frames stepped in between for the
 * callbacks to arrive. Latencies are set to zero to keep those waits to a few frames. A
 * full-screen ad stops the game's time and pauses its behaviours, and closing it undoes both.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "engine/ui/Label.h"
#include "support/SdkFixture.h"

namespace {

// Keeps every pause call in order, so a repeated or missing call fails the comparison as surely as
// a wrong value.
class PauseWatcher : public eng::Behaviour {
    ENG_TYPE(PauseWatcher, eng::Behaviour)
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class Screens : public SdkTest {
public:
    // A missing object or label gives "(none)", so a comparison fails with readable text instead
    // of following a null pointer.
    std::string Text(const std::string& path) {
        eng::GameObject* go = eng::UiDriver::Find(path);
        auto* label = go ? go->GetComponent<eng::Label>() : nullptr;
        return label ? label->text() : "(none)";
    }
};

TEST_F(Screens, ARewardedTestAdCountsDownShowsItsCloseAndPaysBeforeItHides) {
    eng::SdkProfile p;
    p.networkB.rewarded.loadLatencySeconds = {0, 0};
    p.networkB.initLatencySeconds = {0, 0};
    p.fullScreen.countdownSeconds = 2;
    eng::SdkDesktop::Install(p, 1);
    auto* watcher = eng::GameObject::Create("watcher")->AddComponent<PauseWatcher>();
    eng::AdNetworkB& b = eng::DeviceServices::AdsB();
    std::vector<std::string> order;
    b.Rewarded.OnAdReceivedRewardEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::Reward&, const eng::AdNetworkB::AdInfo&) {
            order.push_back("reward");
        });
    b.Rewarded.OnAdHiddenEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::AdInfo&) { order.push_back("hidden"); });
    b.SetSdkKey("key");
    b.InitializeSdk();
    Frames(2);
    b.LoadRewardedAd("r");
    Frames(2);
    b.ShowRewardedAd("r", "", "");
    Frame();
    EXPECT_EQ(Text("SdkTestAd/Card/Countdown"), "Reward in 2 s");
    EXPECT_EQ(eng::UiDriver::Find("SdkTestAd/Close"), nullptr) << "no close before the countdown ends";
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the game's world stands still meanwhile";
    EXPECT_EQ(watcher->pauses, std::vector<bool>{true});
    // The countdown moves on although the time scale is 0, so it does not run on the game's scaled
    // time. With the frame above this makes 65/64 s; just under 1 s is left and is shown rounded
    // up.
    Frames(64);
    EXPECT_EQ(Text("SdkTestAd/Card/Countdown"), "Reward in 1 s");
    // Tap returns false when there is nothing to press, so the ad cannot be closed early.
    EXPECT_FALSE(driver->Tap("SdkTestAd/Close"));
    Frames(64);
    EXPECT_EQ(Text("SdkTestAd/Card/Countdown"), "Reward earned");
    // The reward is paid when the countdown ends, while the ad is still up. A game can therefore
    // settle the outcome once the hidden event comes.
    EXPECT_EQ(order, std::vector<std::string>{"reward"});
    ASSERT_TRUE(driver->Tap("SdkTestAd/Close"));
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_EQ(eng::UiDriver::Find("SdkTestAd"), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(Screens, TappingABannerIsAClickAndAReviewDialogLightsItsStars) {
    eng::SdkProfile p;
    p.networkB.banner.loadLatencySeconds = {0, 0};
    p.networkB.initLatencySeconds = {0, 0};
    eng::SdkDesktop::Install(p, 1);
    eng::AdNetworkB& b = eng::DeviceServices::AdsB();
    int clicks = 0;
    b.Banner.OnAdClickedEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::AdInfo&) { ++clicks; });
    b.SetSdkKey("key");
    b.InitializeSdk();
    Frames(2);
    b.CreateBanner("b", eng::AdNetworkB::AdViewPosition::BottomCenter);
    b.ShowBanner("b");
    Frames(3);
    EXPECT_EQ(Text("SdkBanner/Area/Creative/Caption"), "Test banner - ad 1");
    ASSERT_TRUE(driver->Tap("SdkBanner/Area/Creative"));
    Frames(2);
    EXPECT_EQ(clicks, 1);

    eng::DeviceServices::Review().LaunchReviewFlow({"simulated"});
    ASSERT_TRUE(driver->Tap("SdkReview/Card/Star4"));
    // Choosing a star leaves the dialog open; Submit is what closes it, with no further frame
    // stepped here.
    EXPECT_TRUE(eng::SdkScreens::DialogShowing("SdkReview"));
    ASSERT_TRUE(driver->Tap("SdkReview/Card/Submit"));
    EXPECT_FALSE(eng::SdkScreens::DialogShowing("SdkReview"));
}

}  // namespace
