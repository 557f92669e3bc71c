// One frame of a fighters benchmark: the step, then every part's world place
// read back, as drawing the parts would ask for them.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace bench {
inline void StepAndPlace(eng::Runtime& rt, const std::vector<eng::Transform*>& parts, float dt) {
    rt.Step(dt);
    float sum = 0;
    for (eng::Transform* t : parts) sum += t->localToWorldMatrix()[3][1];
    benchmark::DoNotOptimize(sum);
}
}  // namespace bench
