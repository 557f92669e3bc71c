// Sphere overlaps the way skills search for victims: radius 3, masked to the
// fighters' layer, over an island terrain with 100 fighter capsules on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kIslandHalf = 100;

float Height(float x, float z) {
    return 2 * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

void MakeTerrain() {
    const int cells = 100;
    const float step = 2 * kIslandHalf / cells;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float x = -kIslandHalf + i * step, z = -kIslandHalf + j * step;
            vertices.push_back({x, Height(x, z), z});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto* go = eng::GameObject::Create("terrain");
    go->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    go->AddComponent<eng::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

void BM_SphereOverlaps1000(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    MakeTerrain();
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
    state.counters["hitsPerBatch"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereOverlaps1000)->Unit(benchmark::kMillisecond);

}  // namespace
