// What hiding and showing one renderer costs with many in the world: a
// frame's worth of toggles (an effect switched off and on again) and the read
// of the draw list that follows. Flat in the number of renderers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace {

void BM_HideAndShowAmongMany(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    const auto box = eng::Primitives::Box({1, 1, 1});
    std::vector<eng::MeshRenderer*> renderers;
    for (int i = 0; i < count; ++i) {
        auto* go = eng::GameObject::Create("Box");
        go->AddComponent<eng::MeshFilter>()->SetMesh(box);
        renderers.push_back(go->AddComponent<eng::MeshRenderer>());
    }
    // Ten toggles a frame, spread over the list.
    constexpr int kToggles = 10;
    size_t at = 0;
    for (auto _ : state) {
        for (int i = 0; i < kToggles; ++i) {
            eng::MeshRenderer* r = renderers[at];
            at = (at + 7919) % renderers.size();
            r->SetShown(false);
            r->SetShown(true);
        }
        benchmark::DoNotOptimize(eng::RenderWorld::Get().drawables().data());
    }
    state.SetItemsProcessed(state.iterations() * kToggles);
}
BENCHMARK(BM_HideAndShowAmongMany)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
