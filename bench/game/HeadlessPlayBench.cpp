// The whole game played headless as `isles --play` plays it: loading, the
// island, the HUD and the hunting player, for two minutes of game time.
// Reports frames per second of wall time (the target is 12,000: 200 times
// real time) and the program's peak resident memory (at most 64 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ProcessMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameApp.h"
#include "game/play/PlaySession.h"

namespace {

void BM_HeadlessPlay(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    char name[] = "/tmp/isles-play-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(name);
    PlayOptions play;
    play.script = (dir / "hunt.play").string();
    std::ofstream(play.script) << "policy hunt for 2m\n";
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        eng::AppOptions options;
        options.headless = true;
        options.frames = PlaySession::kMostFrames;
        options.seed = 1;
        options.width = 1280;
        options.height = 720;
        options.dataDir = (dir / "data").string();
        PlaySession session(play);
        std::string error;
        if (!session.Load(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        session.PrepareWorld();
        const auto start = std::chrono::steady_clock::now();
        eng::Application::Run(
            options,
            [&](eng::Runtime& rt) {
                GameApp::Boot(rt);
                session.Start(rt);
            },
            [&](eng::Runtime& rt) { return session.Finish(rt); });
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        session.RestoreWorld();
        state.SetIterationTime(took);
        frames += session.report().frames;
        seconds += took;
    }
    state.counters["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    state.counters["peak_MB"] = static_cast<double>(eng::ProcessMemory::PeakResidentBytes()) / (1 << 20);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessPlay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
