// Spawn and despawn of a pooled object after warm-up: time, and heap
// allocations per spawn/despawn pair. The activation alone (SetActive on and
// off, which runs the enable and disable hooks) is measured beside it, since a
// pooled spawn must do it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/pool/Poolable.h"

using bench::allocations;

namespace {

class BenchEffect : public eng::Behaviour, public eng::Poolable {
    ENG_TYPE(BenchEffect, eng::Behaviour)
public:
    void OnSpawned() override { ++uses; }
    int uses = 0;
};

eng::GameObject* MakeTemplate() {
    eng::GameObject* tmpl = eng::GameObject::Create("Effect");
    tmpl->AddComponent<BenchEffect>();
    eng::GameObject::Create("Glow")->transform()->SetParent(tmpl->transform());
    tmpl->SetActive(false);
    return tmpl;
}

// Arg 1: under a parent in a scene (a hand anchor); 0: at the top level.
void BM_SpawnAndDespawn(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    eng::GameObject* tmpl = MakeTemplate();
    eng::Transform* hand = state.range(0) != 0 ? eng::GameObject::Create("hand")->transform() : nullptr;
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    for (int i = 0; i < 8; ++i) pool->Despawn(pool->Spawn(tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0), hand));
    long long before = allocations.load();
    for (auto _ : state) {
        eng::SpawnHandle h = pool->Spawn(tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0), hand);
        pool->Despawn(h);
        benchmark::DoNotOptimize(h);
    }
    state.counters["allocs_per_pair"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnAndDespawn)->Arg(0)->Arg(1);

void BM_ActivationAlone(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    eng::GameObject* go = MakeTemplate();
    for (int i = 0; i < 8; ++i) {
        go->SetActive(true);
        go->SetActive(false);
    }
    long long before = allocations.load();
    for (auto _ : state) {
        go->SetActive(true);
        go->SetActive(false);
    }
    state.counters["allocs_per_pair"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ActivationAlone);

}  // namespace
