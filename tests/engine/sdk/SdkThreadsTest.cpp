// Free worker threads, for ThreadSanitizer (ctest's engine_sdk_threads, labelled
// tsan, runs the suites named *Threads*): analytics and attribution logged
// from eight threads while network B delivers the loads the main thread asked for.
#include <atomic>
#include <future>

#include "engine/device/DeviceServices.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "support/SdkFixture.h"

namespace {

// Adds nothing to SdkTest; the type is there to give the suite a name that the sanitizer run picks
// up.
class SdkFreeThreads : public SdkTest {};

TEST_F(SdkFreeThreads, EightThreadsLogWhileNetworkBDeliversLoadsTheMainThreadAskedFor) {
    eng::SdkProfile p;
    for (eng::SdkThreadMode* m : {&p.threads.networkB, &p.threads.analytics, &p.threads.attribution})
        *m = eng::SdkThreadMode::FreeWorker;
    p.networkB.initLatencySeconds = {0, 0};
    // Spreads the deliveries over several frames, and half the loads are expected to fail, so that
    // both listeners run beside the loggers.
    p.networkB.rewarded.loadLatencySeconds = {0, 0.05};
    p.networkB.rewarded.fillRate = 0.5;
    eng::SdkDesktop::Install(p, 3);
    auto& b = eng::DeviceServices::AdsB();
    // Atomic because the listeners may add to it on network B's worker while the main thread reads
    // it. Both outcomes count, as a load ends in one or the other.
    std::atomic<int> results{0};
    b.Rewarded.OnAdLoadedEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::AdInfo&) { ++results; });
    b.Rewarded.OnAdLoadFailedEvent.AddListener(
        [&](const std::string&, const eng::AdNetworkB::ErrorInfo&) { ++results; });
    b.SetSdkKey("key");
    b.InitializeSdk();
    eng::DeviceServices::Attribution().StartSdk({"key", "app", false, false});
    FramesUntil([&] { return b.IsInitialized(); });

    // Holds the loggers back until all eight exist, so that their calls overlap each other and the
    // loads.
    std::atomic<bool> go{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 8; ++t)
        loggers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                eng::DeviceServices::Analytics().LogEvent("thread_event", {{"thread", int64_t{t}}});
                eng::DeviceServices::Attribution().SendEvent("af_event", {{"i", std::to_string(i)}});
                eng::DeviceServices::Attribution().LogAdRevenue({"net", 3, "USD", 0.01}, {});
            }
        });
    go = true;
    const int units = 40;
    for (int i = 0; i < units; ++i) {
        b.LoadRewardedAd("unit" + std::to_string(i));
        // Asks about a unit requested earlier, unit5 when i is 10, whose result may be arriving on
        // the worker at that moment.
        b.IsRewardedAdReady("unit" + std::to_string(i / 2));
        Frame();
    }
    // The loggers use go by reference and are still adding events, so they must end before the
    // totals are read.
    for (std::thread& t : loggers) t.join();
    ASSERT_TRUE(FramesUntil([&] { return results.load() == units; }));
    // Exact totals, 1600 each: one entry lost to a race would show. Ad revenues are kept apart
    // from the attribution events.
    EXPECT_EQ(eng::SdkDesktop::Analytics()->Events().size(), 8u * 200u);
    EXPECT_EQ(eng::SdkDesktop::Attribution()->Events().size(), 8u * 200u);
    EXPECT_EQ(eng::SdkDesktop::Attribution()->Revenues().size(), 8u * 200u);
}

}  // namespace
