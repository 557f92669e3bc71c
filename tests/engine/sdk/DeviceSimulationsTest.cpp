// The simulations behind the device's own services (analytics, in-app
// review) and attribution.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedReview.h"
#include "support/SdkFixture.h"

namespace {

using eng::DependencyStatus;
using eng::ReviewErrorCode;

class Simulations : public SdkTest {};

// Has no behaviour of its own; the review test needs a component to start its coroutine on.
class ReviewHost : public eng::Behaviour {
    ENG_TYPE(ReviewHost, eng::Behaviour)
};

TEST_F(Simulations, TheDependencyCheckAnswersTheProfilesStatusOnTheMainThreadAfterItsLatency) {
    for (DependencyStatus s : {DependencyStatus::Available, DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(eng::EnumName(s));
        eng::AnalyticsProfile p;
        p.dependencyStatus = s;
        // 0.5 s is 32 frames, so the check after 30 finds nothing and the one after 34 finds the
        // status.
        p.checkLatencySeconds = {0.5, 0.5};
        auto a = std::make_shared<eng::SimulatedAnalytics>(p, eng::SdkThreadMode::LockstepWorker, 1);
        std::optional<DependencyStatus> got;
        bool onMain = false;
        // The service runs in worker mode, so only the choice of ContinueWithOnMainThread brings
        // the result to the main thread.
        a->CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [&](const eng::ServiceTask<DependencyStatus>& t) {
                got = t.Result();
                onMain = OnMain();
            });
        Frames(30);
        EXPECT_FALSE(got.has_value());
        Frames(4);
        EXPECT_EQ(got, s);
        EXPECT_TRUE(onMain);
    }
}

TEST_F(Simulations, AnalyticsEventsAreKeptAndJournalled) {
    auto a =
        std::make_shared<eng::SimulatedAnalytics>(eng::AnalyticsProfile{}, eng::SdkThreadMode::MainLoop, 1);
    a->LogEvent("level_up", {{"level", std::string("5")}});
    ASSERT_EQ(a->Events().size(), 1u);
    EXPECT_EQ(a->Events()[0].name, "level_up");
    // The journal entry carries the event's name and the number of parameters, while the log line
    // below also carries their values.
    EXPECT_EQ(eng::SdkJournal::Names("analytics", eng::SdkEntryKind::Call).back(),
              "LogEvent level_up parameters=1");
    EXPECT_TRUE(log.Contains("Analytics event level_up level=5"));
}

// Walks through the two review steps and notes the result and the frame at which each wait ended.
// The parameters are references held across co_await, so the service and both vectors must outlive
// the coroutine; the test keeps them in scope while it steps the frames.
eng::Routine Review(eng::InAppReview& review, std::vector<ReviewErrorCode>& steps,
                    std::vector<int64_t>& frames) {
    auto request = review.RequestReviewFlow();
    co_await request.Wait();
    steps.push_back(request.Value().error);
    frames.push_back(eng::Time::frameCount());
    // Launched whatever the request answered, so a scripted request error does not hide the launch
    // result.
    auto launch = review.LaunchReviewFlow(request.Value().info);
    co_await launch.Wait();
    steps.push_back(launch.Value());
    frames.push_back(eng::Time::frameCount());
}

TEST_F(Simulations, TheDefaultReviewAnswersAsTheDesktopDoesAndScriptsReachTheCaller) {
    struct Case {
        const char* name;
        ReviewErrorCode request, launch;
        double latency;
        int64_t firstFrame, secondFrame;
    };
    // With 0.25 s for each step, the request ends 16 frames after the start and the launch, which
    // begins only then, at 32. With no latency both waits end in the starting frame.
    const Case cases[] = {{"default", ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0, 0, 0},
                          {"failing and late", ReviewErrorCode::InternalError,
                           ReviewErrorCode::PlayStoreNotFound, 0.25, 16, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case looks for the same log lines, so those of the previous case must go first.
        log.Clear();
        eng::ReviewProfile p;
        p.requestResult = c.request;
        p.launchResult = c.launch;
        p.requestLatencySeconds = p.launchLatencySeconds = {c.latency, c.latency};
        auto shared = std::make_shared<eng::SimulatedReview>(p, eng::SdkThreadMode::MainLoop, 1);
        std::vector<ReviewErrorCode> steps;
        std::vector<int64_t> frames;
        const int64_t start = eng::Time::frameCount();
        eng::GameObject::Create("rate")->AddComponent<ReviewHost>()->StartCoroutine(
            Review(*shared, steps, frames));
        // Eight frames more than the slower case needs.
        Frames(40);
        EXPECT_EQ(steps, (std::vector<ReviewErrorCode>{c.request, c.launch}));
        EXPECT_EQ(frames, (std::vector<int64_t>{start + c.firstFrame, start + c.secondFrame}));
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "In-app review flow requested"));
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "In-app review flow launched"));
        // The dialog is up in both cases, even where the launch reports PlayStoreNotFound.
        EXPECT_TRUE(eng::SdkScreens::DialogShowing("SdkReview"));
        EXPECT_TRUE(eng::SdkScreens::Choose("SdkReview", "Submit"));
    }
}

TEST_F(Simulations, AttributionSendsOnlyAfterAStartWithAKeyAndKeepsEveryRevenueReport) {
    auto a = std::make_shared<eng::SimulatedAttribution>(eng::SdkThreadMode::LockstepWorker, 1);
    eng::DeviceServices::SetAttribution(a);
    // Sent before any start, this event is dropped: only the later one is in Events. The revenue
    // report after it is kept all the same.
    a->SendEvent("af_rewarded_call_show", {});
    a->LogAdRevenue({"ADMOB", 1, "USD", 0.01}, {});
    a->StartSdk({"", "app", false, false});
    EXPECT_FALSE(a->IsStarted());
    auto* startup = eng::GameObject::Create("AppsFlyerObject");
    // The object stays inactive while the component is added and filled in, so that the key is in
    // place before activation lets the component run.
    startup->SetActive(false);
    auto* component = startup->AddComponent<eng::AttributionStartup>();
    component->devKey = "a-developer-key";
    component->isDebug = true;
    startup->SetActive(true);
    Frame();
    EXPECT_TRUE(a->IsStarted());
    a->SendEvent("af_rewarded_completed", {{"k", "v"}});
    a->RevenueStart();
    a->RevenueSetIsDebug(true);
    ASSERT_EQ(a->Events().size(), 1u);
    EXPECT_EQ(a->Events()[0].name, "af_rewarded_completed");
    // This is the report made before both the start and RevenueStart, so neither is needed for it
    // to be kept.
    ASSERT_EQ(a->Revenues().size(), 1u);
    EXPECT_EQ(a->Revenues()[0].revenue.mediationNetwork, 1);
    EXPECT_TRUE(a->RevenueStarted());
    EXPECT_TRUE(a->RevenueDebug());
    // The key may not appear in any journal entry of this service, including those of the start
    // itself.
    for (const auto& e : eng::SdkJournal::Of("attribution"))
        EXPECT_EQ(e.what.find("a-developer-key"), std::string::npos) << e.what;
}

}  // namespace
