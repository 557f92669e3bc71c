// The same seed and profile give the same callbacks on the same frames;
// another seed gives others.
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SimulatedAdNetworkA.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedRemoteConfig.h"
#include "support/SdkFixture.h"

namespace {

class Lockstep : public SdkTest {
public:
    // A run of calls into every service, with draws: the journal's callbacks as text.
    std::vector<std::string> Run(uint32_t seed) {
        // Entries of an earlier run would otherwise end up in this run's list.
        eng::SdkJournal::Clear();
        eng::SdkProfile p;
        // Rates between 0 and 1 make the outcome depend on a draw; at 0 or 1 every seed would give
        // the same fills.
        p.networkB.rewarded.fillRate = 0.5;
        p.networkB.interstitial.fillRate = 0.5;
        p.networkB.banner.fillRate = 0.6;
        p.networkB.bannerRefreshSeconds = 1;
        p.networkB.duplicateRewardRate = 0.3;
        p.networkA.interstitial.fillRate = 0.5;
        p.fullScreen.countdownSeconds = 0.5;
        p.fullScreen.viewerCloseAfterSeconds = 0.25;
        p.consent.status = eng::ConsentService::ConsentStatus::Required;
        p.consent.answer = eng::ConsentAnswer::Consent;
        eng::SdkDesktop::Install(p, seed);
        // Fetched after Install so that the reference is to the network just installed with this
        // seed.
        eng::AdNetworkB& b = eng::DeviceServices::AdsB();
        b.SetSdkKey("key");
        b.InitializeSdk();
        // A listener that loads again at once, from the service's thread.
        b.Rewarded.OnAdLoadFailedEvent.AddListener(
            [&b](const std::string& unit, const eng::AdNetworkB::ErrorInfo&) { b.LoadRewardedAd(unit); });
        b.Rewarded.OnAdHiddenEvent.AddListener(
            [&b](const std::string& unit, const eng::AdNetworkB::AdInfo&) { b.LoadRewardedAd(unit); });
        eng::DeviceServices::Consent().Update(
            {}, [](auto) { eng::DeviceServices::Consent().LoadAndShowConsentFormIfRequired([](auto) {}); });
        eng::DeviceServices::RemoteConfig().FetchAsync(eng::TimeSpan::Zero());
        Frames(60);
        b.CreateBanner("b", eng::AdNetworkB::AdViewPosition::BottomCenter);
        b.ShowBanner("b");
        // Six rounds of 150 frames, about 14 s in all, leave room for many draws, banner refreshes
        // and repeated loads.
        for (int i = 0; i < 6; ++i) {
            b.LoadRewardedAd("r");
            b.LoadInterstitial("i");
            eng::DeviceServices::AdsA().LoadInterstitialAd("a", {}, [](auto, auto) {});
            Frames(90);
            // Whether the ad is ready depends on earlier draws, so different seeds may also lead
            // to different calls from here on.
            if (b.IsRewardedAdReady("r")) b.ShowRewardedAd("r", "", "");
            Frames(60);
        }
        std::vector<std::string> out;
        // Calls are left out, as the comparison is about what the services answer and when.
        for (const eng::SdkJournalEntry& e : eng::SdkJournal::Entries())
            if (e.kind == eng::SdkEntryKind::Callback) out.push_back(e.Text());
        return out;
    }
};

TEST_F(Lockstep, OneSeedGivesTheSameCallbacksOnTheSameFramesAndAnotherSeedOthers) {
    const int64_t start = eng::Time::frameCount();
    const std::vector<std::string> first = Run(11);
    // Frames differ between the runs only by where each began; compare from a fresh world.
    rt.reset();
    // The old runtime is destroyed by the reset above before this one is built; a plain assignment
    // would construct the new one while the old still lived.
    rt = std::make_unique<eng::Runtime>();
    eng::SdkDesktop::Reset();
    eng::SdkDesktop::Attach(*rt);
    eng::UiSystem::Get().SetScreenSize({1280, 720});
    // The entries hold frame numbers, so the two lists can only be equal if the count starts from
    // the same value again.
    EXPECT_EQ(eng::Time::frameCount(), start);
    const std::vector<std::string> second = Run(11);
    // Guards against a hollow pass, since two empty lists would be equal as well.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
    rt.reset();
    rt = std::make_unique<eng::Runtime>();
    eng::SdkDesktop::Reset();
    eng::SdkDesktop::Attach(*rt);
    eng::UiSystem::Get().SetScreenSize({1280, 720});
    EXPECT_NE(Run(12), first);
}

TEST_F(Lockstep, EachServiceShowsItsRandomStateAndPendingCallbacks) {
    eng::SdkDesktop::Install(eng::SdkProfile{}, 5);
    const auto before = eng::SdkDesktop::States();
    ASSERT_EQ(before.size(), 7u);
    EXPECT_EQ(before[0].service, "networkA");
    EXPECT_EQ(before[1].service, "networkB");
    EXPECT_TRUE(before[1].pending.empty());
    eng::DeviceServices::AdsB().SetSdkKey("key");
    eng::DeviceServices::AdsB().InitializeSdk();
    // No frame has run since InitializeSdk, so its answer is still waiting and its latency is
    // already drawn.
    const auto after = eng::SdkDesktop::States();
    EXPECT_NE(after[1].random, before[1].random) << "the latency was drawn";
    ASSERT_EQ(after[1].pending.size(), 1u);
    EXPECT_EQ(after[1].pending[0].what, "OnSdkInitializedEvent succeeded");
    // Network A's random state did not move when B drew, so the services do not share one
    // sequence.
    EXPECT_EQ(after[0].random, before[0].random);
}

}  // namespace
