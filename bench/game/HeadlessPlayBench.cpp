// The whole game played headless as `isles --play` plays it: loading, the
// island, the HUD and the hunting player, for two minutes of game time, on
// the busy Island1 (once the island stands, its monsters are topped up to 60
// and its rival fighters to 10). Reports frames per second of wall time over
// the whole run and over the busy part alone (the target is 12,000: 200 times
// real time) and the program's peak resident memory (at most 64 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/game/BusyIsland.h"
#include "engine/app/Application.h"
#include "engine/app/ProcessMemory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameApp.h"
#include "game/entities/monsters/Monster.h"
#include "game/gameplay/GameManager.h"
#include "game/play/PlaySession.h"
#include "game/player/Player.h"
#include "game/world/Map.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_HeadlessPlay(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    char name[] = "/tmp/isles-play-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(name);
    PlayOptions play;
    play.script = (dir / "hunt.play").string();
    std::ofstream(play.script) << "policy hunt for 2m\n";
    int64_t frames = 0, busyFrames = 0;
    double seconds = 0, busySeconds = 0;
    int monsters = 0, fighters = 0, players = 0;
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
        bool crowded = false;
        int64_t crowdFrame = 0;
        Clock::time_point crowdAt;
        const auto start = Clock::now();
        eng::Application::Run(
            options,
            [&](eng::Runtime& rt) {
                GameApp::Boot(rt);
                session.Start(rt);
                // The island stands once the loading has spawned its rival fighters.
                rt.AddPhaseHook(eng::FramePhase::Input, [&] {
                    GameManager* gm = GameManager::Instance.Get();
                    if (crowded || gm == nullptr || gm->fakePlayers.empty()) return;
                    Map* map = eng::FindObjectOfType<Map>();
                    if (map == nullptr) return;
                    crowded = true;
                    busy::AddMonsters(*map);
                    for (int i = static_cast<int>(gm->fakePlayers.size()); i < busy::kFighters; ++i)
                        gm->SetupFakePlayer(map, false, i);
                    crowdFrame = rt.clock.frame;
                    crowdAt = Clock::now();
                });
            },
            [&](eng::Runtime& rt) {
                monsters = static_cast<int>(eng::FindObjectsOfType<Monster>().size());
                fighters =
                    static_cast<int>(GameManager::Instance ? GameManager::Instance->fakePlayers.size() : 0);
                players = Player::localPlayer ? 1 : 0;
                if (crowded) {
                    busyFrames += rt.clock.frame - crowdFrame;
                    busySeconds += std::chrono::duration<double>(Clock::now() - crowdAt).count();
                }
                return session.Finish(rt);
            });
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        session.RestoreWorld();
        state.SetIterationTime(took);
        frames += session.report().frames;
        seconds += took;
    }
    state.counters["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    state.counters["busy_frames_per_second"] =
        busySeconds > 0 ? static_cast<double>(busyFrames) / busySeconds : 0;
    state.counters["monsters"] = monsters;
    state.counters["fighters"] = fighters;
    state.counters["player"] = players;
    state.counters["peak_MB"] = static_cast<double>(eng::ProcessMemory::PeakResidentBytes()) / (1 << 20);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessPlay)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
