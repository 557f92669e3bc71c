// A frame of a world whose simulated services are installed, started and
// idle (nothing pending): the pump of their seven threads at the input step.
// Reports the allocations per frame, which must stay 0.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/AdNetworkB.h"
#include "engine/sdk/SdkDesktop.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_IdleServicesFrame(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    eng::SdkProfile profile;
    profile.networkB.initLatencySeconds = {0, 0};
    eng::SdkDesktop::Install(profile, 1);
    eng::SdkDesktop::Attach(rt);
    eng::DeviceServices::AdsB().SetSdkKey("key");
    eng::DeviceServices::AdsB().InitializeSdk();
    rt.RunFrames(10, kFrame);
    const int64_t before = bench::allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        rt.Step(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    eng::SdkDesktop::Reset();
}
BENCHMARK(BM_IdleServicesFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
