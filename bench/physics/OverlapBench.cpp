// Sphere overlaps the way skills search for victims: radius 3, masked to the
// fighters' layer, over an island terrain with 100 fighter capsules on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/physics/BenchTerrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace {

using bench::Height;
using bench::kIslandHalf;

// Times a batch of 1000 sphere queries against a fixed crowd. Terrain and fighters sit on separate
// layers, so the mask can leave the ground out; fighters and query centres come from one seeded
// generator, which makes the layout repeat from run to run.
void BM_SphereOverlaps1000(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    bench::MakeTerrain()->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-kIslandHalf * 0.5f, kIslandHalf * 0.5f);
    const int monster = eng::LayerMask::NameToLayer("Monster");
    for (int i = 0; i < 100; ++i) {
        auto* go = eng::GameObject::Create("fighter");
        go->SetLayer(monster);
        float x = coord(rng), z = coord(rng);
        go->transform()->SetPosition({x, Height(x, z), z});
        auto* body = go->AddComponent<eng::CapsuleCollider>();
        body->SetCenter({0, 1, 0});
    }
    std::vector<glm::vec3> centres;
    // The centres are drawn before timing starts, so the loop measures queries and not random
    // numbers. Each sits 1 above the ground, level with the capsules' centres.
    for (int i = 0; i < 1000; ++i) {
        float x = coord(rng), z = coord(rng);
        centres.push_back({x, Height(x, z) + 1, z});
    }
    rt.Step(1.0f / 60);
    const eng::LayerMask mask = eng::LayerMask::GetMask({"Monster"});
    size_t found = 0;
    for (auto _ : state) {
        for (const glm::vec3& c : centres) found += eng::Physics::OverlapSphere(c, 3, mask).size();
        benchmark::DoNotOptimize(found);
    }
    // The sum runs over all iterations, so it is divided back to one batch: 10,000 hits in 40
    // iterations read as 250.
    state.counters["hitsPerBatch"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereOverlaps1000)->Unit(benchmark::kMillisecond);

}  // namespace
