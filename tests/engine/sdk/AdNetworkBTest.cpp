/*
 * Drives the simulated ad network from initialisation to banner refresh and compares what its
 * listeners heard, written as short text lines, with the expected list. The fixture's Start builds
 * a network with fixed latencies, subscribes to it and initialises it; a test then loads or shows
 * ads, steps frames and reads the lines back. Waits are counted in frames, 64 to the second, so
 * 0.1 s ends within the seventh frame. Callbacks can come from the service's thread, so the list
 * of lines is only touched under its lock.
 */
#include <stdexcept>

#include "engine/device/DeviceServices.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "support/SdkFixture.h"

namespace {

using eng::AdNetworkB;
using eng::LoadOutcome;
using eng::ShowOutcome;
using eng::SimulatedAdNetworkB;
using FormatB = SimulatedAdNetworkB::Format;

class NetworkB : public SdkTest {
public:
    // A started network with a quick viewer: ads fill after 0.1 s, test ads count down 1 s.
    void Start(eng::NetworkBProfile profile = {}, eng::FullScreenProfile screen = {}) {
        // The pointers reach into the by-value copy of the profile, so the caller's own profile
        // stays as it was. Both bounds of each latency are equal, which leaves a random draw
        // nothing to vary.
        for (eng::AdFormatProfile* f :
             {&profile.appOpen, &profile.interstitial, &profile.rewarded, &profile.banner, &profile.mrec})
            f->loadLatencySeconds = {0.1, 0.1};
        profile.initLatencySeconds = {0.1, 0.1};
        profile.bannerRefreshSeconds = 2;
        // The countdown and the latencies above replace whatever the caller passed, but other
        // fields survive: the tests rely on that for viewerCloseAfterSeconds and
        // adaptiveBannerHeight.
        screen.countdownSeconds = 1;
        net = std::make_shared<SimulatedAdNetworkB>(profile, screen, eng::SdkThreadMode::LockstepWorker, 7);
        eng::DeviceServices::SetAdsB(net);
        // Subscribed before InitializeSdk so that the answer cannot be missed.
        net->OnSdkInitializedEvent.AddListener([this](const AdNetworkB::SdkConfiguration& c) {
            initialised.push_back(c.isSuccessfullyInitialized);
        });
        Listen(net->Rewarded, "rewarded");
        Listen(net->Interstitial, "inter");
        Listen(net->Banner, "banner");
        // The key has to be set before InitializeSdk: without one the network reports a failed
        // initialisation.
        net->SetSdkKey("a-key-from-the-settings");
        net->InitializeSdk();
        Frames(10);
    }
    // Turns each event into one line of format, event and unit, plus a detail where it matters,
    // such as "rewarded load failed r1 204". Tests can then compare order and content in a single
    // equality.
    void Listen(AdNetworkB::FormatEvents& e, std::string f) {
        // The listeners below capture by value, so each keeps its own copy of note and f;
        // references to these locals would dangle once Listen returns.
        auto note = [this](std::string what) {
            std::lock_guard guard(lock);
            heard.push_back(what);
        };
        e.OnAdLoadedEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::AdInfo&) { note(f + " loaded " + u); });
        e.OnAdLoadFailedEvent.AddListener([=](const std::string& u, const AdNetworkB::ErrorInfo& err) {
            note(f + " load failed " + u + " " + std::to_string(err.code));
        });
        e.OnAdDisplayedEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::AdInfo&) { note(f + " displayed " + u); });
        e.OnAdDisplayFailedEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::ErrorInfo& err, const AdNetworkB::AdInfo&) {
                note(f + " display failed " + u + " " + std::to_string(err.code));
            });
        e.OnAdRevenuePaidEvent.AddListener([=](const std::string& u, const AdNetworkB::AdInfo& info) {
            note(f + " revenue " + u + " " + info.adFormat);
        });
        e.OnAdClickedEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::AdInfo&) { note(f + " clicked " + u); });
        e.OnAdHiddenEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::AdInfo&) { note(f + " hidden " + u); });
        e.OnAdReceivedRewardEvent.AddListener(
            [=](const std::string& u, const AdNetworkB::Reward& r, const AdNetworkB::AdInfo&) {
                note(f + " reward " + u + " " + r.label + " " + std::to_string(r.amount));
            });
    }
    // Returns a copy made under the lock, so a test can go through it while the service's thread
    // adds more lines.
    std::vector<std::string> Heard() {
        std::lock_guard guard(lock);
        return heard;
    }
    void Forget() {
        std::lock_guard guard(lock);
        heard.clear();
    }

    std::shared_ptr<SimulatedAdNetworkB> net;
    std::vector<bool> initialised;
    std::mutex lock;
    std::vector<std::string> heard;
};

TEST_F(NetworkB, InitialisationSucceedsFailsOrNeverAnswers) {
    struct Case {
        eng::InitOutcome outcome;
        bool key;
        // What the listener should have heard; an empty list means that no answer came at all.
        std::vector<bool> heard;
    };
    // The last case pairs a Succeed profile with no key and still expects false, so a missing key
    // outweighs the profile's outcome.
    const Case cases[] = {{eng::InitOutcome::Succeed, true, {true}},
                          {eng::InitOutcome::Fail, true, {false}},
                          {eng::InitOutcome::Silent, true, {}},
                          {eng::InitOutcome::Succeed, false, {false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.outcome) + (c.key ? " with a key" : " without a key"));
        std::vector<bool> got;
        eng::NetworkBProfile p;
        p.initialize = c.outcome;
        auto n = std::make_shared<SimulatedAdNetworkB>(p, eng::FullScreenProfile{},
                                                       eng::SdkThreadMode::LockstepWorker, 1);
        n->OnSdkInitializedEvent.AddListener([&](const AdNetworkB::SdkConfiguration& config) {
            got.push_back(config.isSuccessfullyInitialized);
        });
        n->SetSdkKey(c.key ? "key" : "");
        n->InitializeSdk();
        // 120 frames are 1.875 s, since this test bypasses Start and keeps the profile's default
        // latency.
        Frames(120);
        EXPECT_EQ(got, c.heard);
        EXPECT_EQ(n->IsInitialized(), c.heard == std::vector<bool>{true});
    }
    // The text searched for is the word key with a closing quote, so an entry that merely mentions
    // a key passes, while one that quotes the key's value fails.
    for (const auto& e : eng::SdkJournal::Of("networkB"))
        EXPECT_EQ(e.what.find("key\""), std::string::npos) << "the key is never written: " << e.what;
}

TEST_F(NetworkB, LoadsFillOrFailWithTheScriptedCodeAfterTheirLatency) {
    Start();
    // Scripted loads are used up in order, and each brings its own latency in place of the 0.1 s
    // set by Start.
    net->ScriptLoads(FormatB::Rewarded, {{LoadOutcome::NoFill, 204, 0.5}, {LoadOutcome::Fill, -1, 0.1}});
    net->LoadRewardedAd("r1");
    // 0.5 s is 32 frames: 31 stop just short of it and the two after that pass it.
    Frames(31);
    EXPECT_TRUE(Heard().empty()) << "not before its half second";
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded load failed r1 204"});
    EXPECT_FALSE(net->IsRewardedAdReady("r1"));
    net->LoadRewardedAd("r1");
    Frames(8);
    EXPECT_EQ(Heard().back(), "rewarded loaded r1");
    EXPECT_TRUE(net->IsRewardedAdReady("r1"));
    EXPECT_FALSE(net->IsRewardedAdReady("other"));
}

TEST_F(NetworkB, RewardedScriptsDeliverTheirEventsInOrder) {
    struct Case {
        ShowOutcome outcome;
        std::vector<std::string> events;
    };
    // Revenue comes with the display, before any reward, so an ad closed early still reports it. A
    // display failure raises its one event and neither revenue nor hidden.
    const Case cases[] = {
        {ShowOutcome::Watched,
         {"rewarded displayed r1", "rewarded revenue r1 REWARDED", "rewarded reward r1 coins 1",
          "rewarded hidden r1"}},
        {ShowOutcome::DuplicateReward,
         {"rewarded displayed r1", "rewarded revenue r1 REWARDED", "rewarded reward r1 coins 1",
          "rewarded reward r1 coins 1", "rewarded hidden r1"}},
        {ShowOutcome::ClosedBeforeReward,
         {"rewarded displayed r1", "rewarded revenue r1 REWARDED", "rewarded hidden r1"}},
        {ShowOutcome::DisplayFailure, {"rewarded display failed r1 -23"}},
    };
    // Lets each ad end by itself, as the loop below never taps anything and only waits for the ad
    // to go.
    eng::FullScreenProfile viewer;
    viewer.viewerCloseAfterSeconds = 0.2;
    Start({}, viewer);
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.outcome));
        net->LoadRewardedAd("r1");
        Frames(10);
        ASSERT_TRUE(net->IsRewardedAdReady("r1"));
        // Drops the "loaded" line, so that the expected lists can begin with the show.
        Forget();
        net->ScriptShows(FormatB::Rewarded, {c.outcome});
        net->ShowRewardedAd("r1", "Watch Ads Claim Daily Reward", "");
        // Checked before a frame has run: the show call itself spends the ad, also in the case
        // whose display then fails.
        EXPECT_FALSE(net->IsRewardedAdReady("r1")) << "a shown ad is spent";
        FramesUntil([&] { return !eng::SdkScreens::TestAdShowing(); });
        Frames(3);
        EXPECT_EQ(Heard(), c.events);
    }
}

TEST_F(NetworkB, ShowingAnAdThatIsNotReadyFailsToDisplay) {
    Start();
    // No load came first, so the code is -24, distinct from the -23 of a scripted display failure.
    net->ShowInterstitial("i1", "", "");
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"inter display failed i1 -24"});
    EXPECT_FALSE(eng::SdkScreens::TestAdShowing());
}

TEST_F(NetworkB, ABannerRaisesLoadedAndRevenueAtEachRefreshUntilTheRefreshStops) {
    Start();
    net->CreateBanner("b1", AdNetworkB::AdViewPosition::BottomCenter);
    net->SetBannerBackgroundColor("b1", 1, 1, 1, 0);
    net->ShowBanner("b1");
    Frames(10);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"banner loaded b1", "banner revenue b1 BANNER"}));
    EXPECT_TRUE(eng::SdkScreens::StripShowing("SdkBanner", "b1"));
    // 136 frames are 2.125 s, enough for one refresh at two seconds but not for two; the first
    // pair of lines plus one more pair makes four.
    Frames(2 * 64 + 8);
    EXPECT_EQ(Heard().size(), 4u) << "one refresh later";
    net->StopBannerAutoRefresh("b1");
    Forget();
    // Five seconds would have held two more refreshes.
    Frames(5 * 64);
    EXPECT_TRUE(Heard().empty());
    // Stopping the refresh does not block a load asked for by hand, which raises its pair of lines
    // once.
    net->LoadBanner("b1");
    Frames(10);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"banner loaded b1", "banner revenue b1 BANNER"}));
    net->HideBanner("b1");
    Frame();
    EXPECT_FALSE(eng::SdkScreens::StripShowing("SdkBanner", "b1"));
}

TEST_F(NetworkB, ADirectLoadOfABannerNeverCreatedFails) {
    Start();
    net->LoadBanner("never");
    // Two frames are less than the 0.1 s load latency, so this failure is reported without waiting
    // for it.
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"banner load failed never -5602"});
}

TEST_F(NetworkB, AListenerThatThrowsOnTheServiceThreadIsLoggedAndLaterCallbacksArrive) {
    Start();
    // Added after the fixture's own listeners. An exception that escaped the service's thread
    // would end the process, so the network has to catch it, log it with event and unit, and go on
    // to deliver the interstitial's callback.
    net->Rewarded.OnAdLoadedEvent.AddListener(
        [](const std::string&, const AdNetworkB::AdInfo&) { throw std::runtime_error("a listener broke"); });
    net->LoadRewardedAd("r1");
    Frames(10);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "networkB: a callback threw (OnAdLoadedEvent unit=r1): a listener broke"));
    net->LoadInterstitial("i1");
    Frames(10);
    EXPECT_EQ(Heard().back(), "inter loaded i1");
}

TEST_F(NetworkB, TheAdaptiveBannerIsTheProfilesOnAPhoneAndNinetyOnATablet) {
    auto device = std::make_shared<eng::FixedDeviceInfo>();
    // The test keeps this pointer and changes the screen later; the new answers below show that
    // the network reads the device at each call and does not keep what it saw at Start.
    device->screen = {1280, 720, 320};
    eng::DeviceServices::SetInfo(device);
    eng::NetworkBProfile p;
    // Any value other than 90 would do, as it only has to tell the profile's height from the
    // tablet's.
    p.adaptiveBannerHeight = 54;
    Start(p);
    EXPECT_FALSE(net->IsTablet());
    EXPECT_EQ(net->GetAdaptiveBannerHeight(-1), 54);
    device->screen = {2048, 1536, 160};
    EXPECT_TRUE(net->IsTablet());
    EXPECT_EQ(net->GetAdaptiveBannerHeight(-1), 90);
    // Takes the fixed device out again, so that it does not carry over into later tests.
    eng::DeviceServices::SetInfo(nullptr);
}

}  // namespace
