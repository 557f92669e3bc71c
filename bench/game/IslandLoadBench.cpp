// Loading one island headless: its scene (ground grid, village, scenery and
// monsters), its baked navigation mesh, and the first frame that wakes it.
// Each iteration loads into a fresh world, so no resource stays cached between runs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "game/GameApp.h"
#include "game/world/Map.h"

namespace {

void BM_LoadIsland(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    const std::string name = "Island" + std::to_string(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            eng::Runtime rt;
            rt.SetAssetsDir(GameApp::AssetsDir());
            // The monsters' weapons load their skills' sounds, as in the game.
            rt.AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
            eng::SceneManager::SetBuildList({name});
            state.ResumeTiming();
            eng::SceneManager::LoadScene(name);
            rt.Step(1.0f / 60.0f);
            state.PauseTiming();
            Map* map = eng::FindObjectOfType<Map>();
            eng::NavMeshHit hit;
            if (map == nullptr || !eng::NavMesh::SamplePosition(map->respawnTransfrom->position(), hit, 2.0f,
                                                                eng::NavMesh::AllAreas))
                state.SkipWithError("the island or its navigation mesh did not load");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadIsland)
    ->DenseRange(1, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
