// World transforms of characters the size of the busiest island's: 71 trees
// of 32 parts, 5 deep. Each frame moves every root and turns a few limbs, then
// reads every part's world position, rotation and matrix, as drawing, physics
// and the fighters' own code do.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kCharacters = 71;

struct Crowd {
    eng::Runtime rt;
    std::vector<eng::Transform*> roots;
    std::vector<eng::Transform*> limbs;
    std::vector<eng::Transform*> parts;

    Crowd() {
        eng::Log::SetEchoToStderr(false);
        for (int i = 0; i < kCharacters; ++i) {
            eng::Transform* root = eng::GameObject::Create("Character")->transform();
            root->SetPosition({static_cast<float>(i % 9) * 4, 0, static_cast<float>(i / 9) * 4});
            roots.push_back(root);
            // A spine of 4 with 7 chains of 4 off it: 32 parts under the root, 5 deep.
            eng::Transform* at = root;
            std::vector<eng::Transform*> spine;
            for (int s = 0; s < 4; ++s) at = Add(at, {0, 0.3f, 0}), spine.push_back(at);
            for (int c = 0; c < 7; ++c) {
                eng::Transform* chain = spine[static_cast<size_t>(c % 4)];
                for (int k = 0; k < 4; ++k) {
                    chain = Add(chain, {0.1f * static_cast<float>(c - 3), -0.2f, 0.05f});
                    if (k == 0) limbs.push_back(chain);
                }
            }
        }
    }
    eng::Transform* Add(eng::Transform* parent, glm::vec3 at) {
        eng::Transform* t = eng::GameObject::Create("Part")->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(at);
        t->SetLocalScale({1.01f, 1.0f, 0.99f});
        parts.push_back(t);
        return t;
    }
};

void BM_ReadEveryPartAfterMoving(benchmark::State& state) {
    Crowd crowd;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        for (eng::Transform* r : crowd.roots)
            r->SetPositionAndRotation(r->position() + glm::vec3(0.01f, 0, 0),
                                      eng::QuatFromEuler({0, angle * 57.0f, 0}));
        for (eng::Transform* l : crowd.limbs) l->SetLocalEulerAngles({angle * 30.0f, 0, 0});
        float sum = 0;
        for (eng::Transform* t : crowd.parts) {
            sum += t->position().y + t->rotation().w + t->localToWorldMatrix()[0][0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["parts"] = static_cast<double>(crowd.parts.size());
}
BENCHMARK(BM_ReadEveryPartAfterMoving)->Unit(benchmark::kMicrosecond);

// Reads with nothing moved since the last frame: what an idle scene pays.
void BM_ReadEveryPartUnmoved(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        float sum = 0;
        for (eng::Transform* t : crowd.parts) sum += t->position().y + t->localToWorldMatrix()[0][0];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadEveryPartUnmoved)->Unit(benchmark::kMicrosecond);

}  // namespace
