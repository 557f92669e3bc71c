// Loading a baked island mesh as a scene load does: read the file, hand the
// tile to Detour and ready its queries. Building it, for comparison, is what
// the bake spares the game.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "IslandGeometry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

void BM_LoadBakedIsland(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    std::string path = (std::filesystem::temp_directory_path() / "isles-bench-island.navmesh").string();
    eng::NavMeshData baked = eng::NavMeshBuilder::Build(bench::IslandGeometry(), {});
    baked.Save(path);
    for (auto _ : state) {
        eng::NavMeshData data;
        data.Load(path);
        int id = eng::NavMesh::AddNavMeshData(data);
        benchmark::DoNotOptimize(id);
        state.PauseTiming();
        eng::NavMesh::RemoveNavMeshData(id);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadBakedIsland)->Unit(benchmark::kMillisecond);

void BM_BuildIsland(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::NavMeshGeometry geometry = bench::IslandGeometry();
    int polygons = 0;
    for (auto _ : state) polygons = eng::NavMeshBuilder::Build(geometry, {}).polygonCount;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildIsland)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
