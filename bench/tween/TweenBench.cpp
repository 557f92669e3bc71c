// Cost of stepping running tweens: the tween world's per-frame pass over 2,000
// endless tweens of the kinds the game runs most (moves, scales, rotations,
// value tweens with a step callback).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_StepRunningTweens(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        eng::Transform* tf = eng::GameObject::Create("t")->transform();
        eng::TweenHandle h;
        switch (i % 4) {
            case 0:
                h = eng::Tweens::Move(tf, {10, 2, 3}, 1.0f);
                break;
            case 1:
                h = eng::Tweens::Scale(tf, 2.0f, 1.0f);
                break;
            case 2:
                h = eng::Tweens::Rotate(tf, {0, 360, 0}, 1.0f, eng::RotateMode::Beyond360);
                break;
            default:
                h = eng::Tweens::Value<float>(0, 1, 1.0f, [&sink](float v) { sink += v; });
                break;
        }
        h.SetLoops(-1, eng::LoopType::Yoyo).OnUpdate([&sink] { sink += 1; });
    }
    rt.Step(1.0f / 60);
    eng::TweenWorld& world = eng::TweenWorld::Current();
    for (auto _ : state) {
        world.Update();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepRunningTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
