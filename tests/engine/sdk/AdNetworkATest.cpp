/*
 * Drives the simulated ad network through initialisation, interstitial loads and shows, and native
 * ads, and checks what its callbacks and events deliver. A test describes the outcome in a profile
 * or a load script, starts the request, then steps frames until the simulated latency has passed.
 * Results arrive by callback during those frames, so reading them sooner would find nothing. The
 * fixture keeps the network and the last loaded interstitial, which the show test picks up.
 */
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SimulatedAdNetworkA.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/SdkFixture.h"

namespace {

using eng::AdNetworkA;
using eng::LoadOutcome;
using eng::SimulatedAdNetworkA;
using FormatA = SimulatedAdNetworkA::Format;

class NetworkA : public SdkTest {
public:
    // Builds a new network in place of the current one. It overwrites the load and initialisation
    // latencies of the given profile with a fixed 0.1 s, so the frame counts in the tests hold for
    // each profile; the other fields stay as the caller set them.
    void Make(eng::NetworkAProfile profile = {}) {
        for (eng::AdFormatProfile* f : {&profile.appOpen, &profile.interstitial, &profile.native})
            f->loadLatencySeconds = {0.1, 0.1};
        profile.initLatencySeconds = {0.1, 0.1};
        eng::FullScreenProfile screen;
        screen.countdownSeconds = 1;
        screen.viewerCloseAfterSeconds = 0.1;
        net = std::make_shared<SimulatedAdNetworkA>(profile, screen, eng::SdkThreadMode::LockstepWorker, 3);
    }

    // One callback flattened for comparison. The error is optional so that no error and an error
    // with code 0 stay apart, which the third and fourth scripted loads depend on.
    struct Loaded {
        bool ad = false;
        std::optional<int> error;
        bool onMain = false;
    };
    // Starts the loads together and then steps ten frames, which must outlast the 0.1 s latency.
    // The callbacks write to a local vector by reference, so they have to arrive before this
    // returns.
    std::vector<Loaded> LoadInterstitials(int count) {
        std::vector<Loaded> got;
        for (int i = 0; i < count; ++i)
            net->LoadInterstitialAd(
                "i1", {},
                [&](std::shared_ptr<AdNetworkA::FullScreenAd> ad,
                    std::optional<AdNetworkA::LoadAdError> error) {
                    got.push_back(
                        {ad != nullptr, error ? std::optional<int>(error->code) : std::nullopt, OnMain()});
                    // Each callback overwrites this, so it ends up as the ad of the last one, or
                    // null if that load brought no ad.
                    held = ad;
                });
        Frames(10);
        return got;
    }

    std::shared_ptr<SimulatedAdNetworkA> net;
    std::shared_ptr<AdNetworkA::FullScreenAd> held;
};

TEST_F(NetworkA, ALoadCompletesWithEachOfTheFourPairsOfAdAndError) {
    Make();
    // The script is used up one entry per load, in order, so result i belongs to entry i.
    net->ScriptLoads(FormatA::Interstitial, {{LoadOutcome::Fill},
                                             {LoadOutcome::NoFill, 3},
                                             {LoadOutcome::AdAndError, 0},
                                             {LoadOutcome::Neither}});
    const std::vector<Loaded> got = LoadInterstitials(4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[0].ad && !got[0].error);
    EXPECT_TRUE(!got[1].ad && got[1].error == 3);
    // Comparing with 0 is true only when an error is present, so this tells code 0 from no error.
    EXPECT_TRUE(got[2].ad && got[2].error == 0);
    EXPECT_TRUE(!got[3].ad && !got[3].error);
}

TEST_F(NetworkA, TheMainThreadSwitchDecidesWhereCallbacksArrive) {
    for (bool onMain : {false, true}) {
        SCOPED_TRACE(onMain ? "switch on" : "switch off");
        Make();
        net->SetRaiseAdEventsOnMainThread(onMain);
        const std::vector<Loaded> got = LoadInterstitials(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].onMain, onMain);
    }
}

TEST_F(NetworkA, InitialisationGivesTheAdapterMapAStatusWithoutOneNothingOrSilence) {
    struct Case {
        eng::InitOutcome outcome;
        int calls;
        bool status;
        bool map;
    };
    for (Case c :
         {Case{eng::InitOutcome::Succeed, 1, true, true},
          Case{eng::InitOutcome::SucceedWithoutMap, 1, true, false},
          Case{eng::InitOutcome::Fail, 1, false, false}, Case{eng::InitOutcome::Silent, 0, false, false}}) {
        SCOPED_TRACE(eng::EnumName(c.outcome));
        eng::NetworkAProfile p;
        p.initialize = c.outcome;
        // Listed with AdapterTwo first, so that finding AdapterOne at the front of the map proves
        // the sorting and not just the order of insertion.
        p.adapters = {{"AdapterTwo", AdNetworkA::AdapterState::NotReady},
                      {"AdapterOne", AdNetworkA::AdapterState::Ready}};
        Make(p);
        int calls = 0;
        std::optional<AdNetworkA::InitializationStatus> got;
        net->Initialize([&](std::optional<AdNetworkA::InitializationStatus> status) {
            ++calls;
            got = status;
        });
        // The wait is needed for the silent case as well: zero calls mean something only after the
        // latency has passed.
        Frames(20);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(got.has_value(), c.status);
        // The left side guards the right one, since a failed or silent start leaves no status to
        // look into.
        EXPECT_EQ(got && got->adapterStatusMap.has_value(), c.map);
        if (c.map) {
            ASSERT_EQ(got->adapterStatusMap->size(), 2u);
            EXPECT_EQ(got->adapterStatusMap->begin()->first, "AdapterOne") << "in name order";
            EXPECT_EQ(got->adapterStatusMap->at("AdapterTwo").initializationState,
                      AdNetworkA::AdapterState::NotReady);
        }
    }
}

// The four events are gathered in one list, so their order is checked along with their content. A
// second Show on the same ad must end in the failed event instead of opening a screen again.
TEST_F(NetworkA, AHeldAdShowsOnceWithItsEventsAndThenCannotShow) {
    Make();
    LoadInterstitials(1);
    ASSERT_TRUE(held);
    std::vector<std::string> events;
    held->OnAdFullScreenContentOpened.AddListener([&] { events.push_back("opened"); });
    held->OnAdPaid.AddListener([&](AdNetworkA::AdValue v) {
        events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    });
    held->OnAdImpressionRecorded.AddListener([&] { events.push_back("impression"); });
    held->OnAdFullScreenContentClosed.AddListener([&] { events.push_back("closed"); });
    held->OnAdFullScreenContentFailed.AddListener(
        [&](AdNetworkA::AdError e) { events.push_back("failed " + e.message); });
    EXPECT_TRUE(held->CanShowAd());
    held->Show();
    EXPECT_TRUE(eng::SdkScreens::TestAdShowing());
    // The ad is spent as soon as Show is called, while its screen is still up.
    EXPECT_FALSE(held->CanShowAd());
    FramesUntil([] { return !eng::SdkScreens::TestAdShowing(); });
    // Two more frames let events that follow the closing of the screen arrive before the list is
    // compared.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 2000 USD", "impression", "closed"}));
    held->Show();
    Frames(2);
    EXPECT_EQ(events.back(), "failed The ad has already been shown");
}

TEST_F(NetworkA, ANativeAdBringsItsAssetsRefusesTheNamedPartsAndPaysOnceRendered) {
    eng::NetworkAProfile p;
    // Naming the headline makes its registration return false below, while the icon and the call
    // to action are accepted.
    p.refusedParts = {"headline"};
    p.starRating = 3.5;
    Make(p);
    auto loader = net->CreateNativeAdLoader("n1");
    std::shared_ptr<AdNetworkA::NativeAd> ad;
    loader->OnNativeAdLoaded.AddListener([&](std::shared_ptr<AdNetworkA::NativeAd> a) { ad = a; });
    int clicks = 0;
    loader->OnNativeAdClicked.AddListener([&] { ++clicks; });
    loader->LoadAd({});
    Frames(10);
    ASSERT_TRUE(ad);
    std::vector<int64_t> paid;
    ad->OnPaidEvent.AddListener([&](AdNetworkA::AdValue v) { paid.push_back(v.valueMicros); });
    eng::Texture* icon = ad->GetIconTexture();
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->width(), 0);
    EXPECT_EQ(ad->GetIconTexture(), icon) << "made once";
    EXPECT_NE(ad->GetAdChoicesLogoTexture(), nullptr);
    EXPECT_FALSE(ad->GetHeadlineText().empty());
    EXPECT_EQ(ad->GetStarRating(), 3.5);

    // The call to action is a real button on a canvas, since the ad pays only after it is rendered
    // and the tap has to hit something.
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* button = eng::GameObject::Create("CallToAction");
    button->transform()->SetParent(canvas->transform(), false);
    eng::RectTransform::Of(button)->SetSizeDelta({200, 80});
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();
    EXPECT_FALSE(ad->RegisterHeadlineTextGameObject(eng::GameObject::Create("Headline")));
    EXPECT_TRUE(ad->RegisterIconImageGameObject(eng::GameObject::Create("Icon")));
    EXPECT_TRUE(ad->RegisterCallToActionGameObject(button));
    // Enough frames to run past the one-second wait. The vector must hold exactly one value, so a
    // second payment within these frames would fail the test too.
    Frames(70);
    EXPECT_EQ(paid, std::vector<int64_t>{2000}) << "a second after the render";
    driver->Tap(button);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    ad->Destroy();
    // The store part was not among the refused ones, so this false comes from Destroy.
    EXPECT_FALSE(ad->RegisterStoreGameObject(eng::GameObject::Create("Store")));
}

// The code 2 given in the script must come out unchanged, and once, through the loader's failure
// event.
TEST_F(NetworkA, ANativeLoadThatFailsBringsItsCode) {
    Make();
    net->ScriptLoads(FormatA::Native, {{LoadOutcome::NoFill, 2}});
    auto loader = net->CreateNativeAdLoader("n1");
    std::vector<int> codes;
    loader->OnAdFailedToLoad.AddListener([&](AdNetworkA::LoadAdError e) { codes.push_back(e.code); });
    loader->LoadAd({});
    Frames(10);
    EXPECT_EQ(codes, std::vector<int>{2});
}

}  // namespace
