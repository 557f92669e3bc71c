// Launch to first frame in a window: from the application's start (data
// folder, window, GL, audio, the game's boot and first scene) until the first
// frame has been presented. Needs a display (run under xvfb-run); skipped without one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameApp.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!eng::Application::HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    eng::Log::SetEchoToStderr(false);
    eng::AppOptions options;
    options.frames = 2;
    options.width = 1280;
    options.height = 720;
    options.dataDir = (std::filesystem::temp_directory_path() / "isles-first-frame-bench").string();
    for (auto _ : state) {
        double start = Now(), shown = 0;
        eng::Application::Run(options, [&](eng::Runtime& rt) {
            GameApp::Boot(rt);
            // The second frame's input phase comes right after the first was presented.
            rt.AddPhaseHook(eng::FramePhase::Input, [&rt, &shown] {
                if (rt.clock.frame == 2 && shown == 0) shown = Now();
            });
        });
        state.SetIterationTime(shown - start);
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
