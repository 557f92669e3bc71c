// Sixty agents on an island mesh, re-pathing every 0.2 s (staggered, as each
// follower keeps its own countdown) and moving every frame. One iteration is
// one frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <random>

#include "IslandGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kAgents = 60;

struct Follower {
    eng::NavMeshAgent* agent;
    glm::vec3 centre;
    float angle;
    float countdown;
};

const eng::NavMeshData& Island() {
    static const eng::NavMeshData data = eng::NavMeshBuilder::Build(bench::IslandGeometry(), {});
    return data;
}

glm::vec3 OnMesh(glm::vec3 p) {
    eng::NavMeshHit hit;
    return eng::NavMesh::SamplePosition(p, hit, 20, eng::NavMesh::AllAreas) ? hit.position : p;
}

// mode 0: each agent chases a target circling near it; mode 1: a fresh far destination each time.
void RunAgents(benchmark::State& state, int mode) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    eng::NavMesh::AddNavMeshData(Island());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-bench::kIslandHalf * 0.7f, bench::kIslandHalf * 0.7f);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Follower> followers;
    for (int i = 0; i < kAgents; ++i) {
        auto* go = eng::GameObject::Create("monster");
        go->transform()->SetPosition(OnMesh({coord(rng), 0, coord(rng)}));
        auto* agent = go->AddComponent<eng::NavMeshAgent>();
        agent->SetSpeed(3.5f);
        agent->SetStoppingDistance(1);
        followers.push_back({agent, go->transform()->position(), unit(rng) * 6.28f, unit(rng) * 0.2f});
    }
    rt.Step(kFrame);
    int64_t paths = 0;
    auto frame = [&] {
        for (Follower& f : followers) {
            f.angle += 0.15f * kFrame;  // a target walking about 3 units a second around the circle
            f.countdown -= kFrame;
            if (f.countdown >= 0) continue;
            f.countdown += 0.2f;
            glm::vec3 goal = mode == 0 ? f.centre + glm::vec3(std::cos(f.angle), 0, std::sin(f.angle)) * 20.0f
                                       : glm::vec3(coord(rng), 0, coord(rng));
            f.agent->SetDestination(goal);
            ++paths;
        }
        rt.Step(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // every agent under way
    paths = 0;
    for (auto _ : state) frame();
    state.counters["pathsPerFrame"] = static_cast<double>(paths) / static_cast<double>(state.iterations());
    state.counters["polygons"] = Island().polygonCount;
}

void BM_AgentsChasing(benchmark::State& state) {
    RunAgents(state, 0);
}
void BM_AgentsFreshDestinations(benchmark::State& state) {
    RunAgents(state, 1);
}
BENCHMARK(BM_AgentsChasing)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AgentsFreshDestinations)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
