// One fixed step of an island's trigger pass: 300 scenery triggers (see-through
// crowns and fronds) resting on a terrain mesh, and 70 fighters walking over
// it, each a solid capsule with a trigger capsule for touch targeting.
// Reports the heap allocations of a step (the target is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/physics/BenchTerrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using bench::Height;
using bench::kIslandHalf;

// Fills the terrain with still triggers and moving fighters, warms the world up, then moves each
// fighter a little and steps once per iteration. The shared allocation counter is read just before
// and just after the timed loop, so the reported figure covers the moves as well as the step.
void BM_TriggerStep(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    bench::MakeTerrain();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-kIslandHalf * 0.6f, kIslandHalf * 0.6f);
    for (int i = 0; i < 150; ++i) {
        float x = coord(rng), z = coord(rng);
        auto* frond = eng::GameObject::Create("frond");
        frond->transform()->SetPosition({x, Height(x, z) + 0.5f, z});
        auto* box = frond->AddComponent<eng::BoxCollider>();
        box->SetSize({3, 1.5f, 3});
        box->SetIsTrigger(true);
        auto* crown = eng::GameObject::Create("crown");
        // The crown stands 4 to the side of its frond, so the ground is sampled again at its own
        // x. Its lowest point is 1 above the ground there.
        crown->transform()->SetPosition({x + 4, Height(x + 4, z) + 3, z});
        auto* sphere = crown->AddComponent<eng::SphereCollider>();
        sphere->SetRadius(2);
        sphere->SetIsTrigger(true);
    }
    std::vector<eng::GameObject*> fighters;
    for (int i = 0; i < 70; ++i) {
        auto* go = eng::GameObject::Create("fighter");
        float x = coord(rng), z = coord(rng);
        go->transform()->SetPosition({x, Height(x, z), z});
        go->AddComponent<eng::CapsuleCollider>()->SetCenter({0, 1, 0});
        auto* selector = eng::GameObject::Create("selector");
        // As a child of the fighter, the touch capsule follows it, and the loop below has to move
        // only the root.
        selector->transform()->SetParent(go->transform(), false);
        auto* touch = selector->AddComponent<eng::CapsuleCollider>();
        touch->SetCenter({0, 1, 0});
        touch->SetRadius(0.8f);
        touch->SetIsTrigger(true);
        fighters.push_back(go);
    }
    // These steps come before the counter is read, so allocations made on first use stay out of
    // the result.
    rt.Step(1.0f / 60);
    rt.Step(1.0f / 60);
    int frame = 0;
    const int64_t allocated = bench::allocations.load();
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fighters.size(); ++i) {
            glm::vec3 p = fighters[i]->transform()->position();
            // The heading starts at i radians and turns 0.01 a step while the fighter moves 0.05,
            // which traces a circle of radius 5. Fighters start within 60 of the middle and stray
            // at most 10, so they stay on the terrain.
            const float a = static_cast<float>(i) + static_cast<float>(frame) * 0.01f;
            p += glm::vec3(std::cos(a), 0, std::sin(a)) * 0.05f;
            // Height is taken afresh from the new x and z, so a fighter follows the slope whatever
            // y it had before.
            p.y = Height(p.x, p.z);
            fighters[i]->transform()->SetPosition(p);
        }
        rt.Step(1.0f / 60);
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(bench::allocations.load() - allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
