// Cost of the frame loop itself: stepping components whose per-frame step is empty.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

class EmptyStep : public eng::Behaviour {
    ENG_TYPE(EmptyStep, eng::Behaviour)
public:
    void Update() override {}
};

void BM_StepEmptyComponents(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) eng::GameObject::Create("c")->AddComponent<EmptyStep>();
    rt.Step(1.0f / 60);  // runs every Start
    for (auto _ : state) rt.Step(1.0f / 60);
    // Read as components stepped per second; its inverse is the cost of one.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepEmptyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
