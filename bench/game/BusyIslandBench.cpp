// One simulation step of a busy Island1, headless: the player standing in
// the first camp, 10 rival fighters hunting, 60 monsters (the island's own
// and more of its kinds in its camps) wandering, fighting and respawning,
// and 100 looping effects playing on the camps. The island is set up from
// seed 7 and run for 20 s before the steps are timed, so every run times the
// same fight. Reports the heap allocations of a step (the target is none).
// BM_BusyIslandStep/M/R takes M monsters and R rival fighters, to show how
// the cost grows with the world.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/game/BusyIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/pool/Pool.h"
#include "engine/sdk/AdNetworkB.h"
#include "engine/sdk/SdkDesktop.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/entities/monsters/Monster.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/PoolManagerMy.h"
#include "game/player/Player.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "support/DataFolderFixture.h"
#include "support/PlayerSpawn.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLiveEffects = 100;

bool Populate(Map& map, int monsters, int fighters) {
    if (!busy::AddMonsters(map, monsters)) return false;
    eng::GameObject* tpl = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/FakePlayer"));
    if (tpl == nullptr) return false;
    for (int i = 0; i < fighters; ++i) {
        MonsterArea* start = map.GetFakePlayerStartArea(i);
        eng::GameObject* made = eng::Instantiate(tpl, start->transform()->position(),
                                                 start->transform()->rotation(), map.transform());
        FakePlayer* fighter = made->GetComponent<FakePlayer>();
        fighter->map = &map;
        fighter->currentArea = start;
    }
    // The hero the game spawns, never killed by the camp it stands in.
    return SpawnPlayerTemplate(
               map.GetNormalMonsterAreaList().front()->transform()->position() + glm::vec3(1, 0, 1),
               100000000) != nullptr;
}

// Looping stun and freeze effects on rings around the camps, kept playing.
bool StartEffects(Map& map, std::vector<eng::SpawnHandle>& effects) {
    eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
    std::vector<MonsterArea*> camps = map.GetNormalMonsterAreaList();
    auto* stun = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/effects/StunEffect"));
    auto* freeze =
        dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/effects/FreezeEffect"));
    if (pool == nullptr || camps.empty() || stun == nullptr || freeze == nullptr) return false;
    for (int i = 0; i < kLiveEffects; ++i) {
        const float angle = static_cast<float>(i) * 0.7f;
        const glm::vec3 at =
            camps[static_cast<size_t>(i) % camps.size()]->transform()->position() +
            glm::vec3(std::cos(angle), 0.5f, std::sin(angle)) * static_cast<float>(1 + i % 5);
        effects.push_back(pool->Spawn(i % 2 == 0 ? stun : freeze, at, glm::quat(1, 0, 0, 0)));
        if (!effects.back().IsOut()) return false;
    }
    return true;
}

void BusyIslandStep(benchmark::State& state, bool services, int wantedMonsters, int wantedFighters) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    if (services) {
        // The shipped simulations, started and idle, pumped every frame as in the game.
        eng::SdkProfile profile;
        std::string error;
        if (!eng::SdkProfile::Load(GameApp::AssetsDir() + "/" + eng::SdkDesktop::kProfileAsset, profile,
                                   error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        eng::SdkDesktop::Install(profile, 7);
        eng::SdkDesktop::Attach(rt);
        eng::DeviceServices::AdsB().SetSdkKey("key");
        eng::DeviceServices::AdsB().InitializeSdk();
    }
    // The hero's saves go to a throwaway folder, never a player's.
    const auto data = std::filesystem::temp_directory_path() / ("busy-island-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    UseFreshDataFolder(data);
    rt.SetAssetsDir(GameApp::AssetsDir());
    rt.AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    eng::Random::InitState(7);
    eng::SceneManager::SetBuildList({"Island1"});
    eng::SceneManager::LoadScene("Island1");
    PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
    PoolManagerMy::Create(GameConstant::SOUNDEFFECT_POOL);
    Map* map = eng::FindObjectOfType<Map>();
    std::vector<eng::SpawnHandle> effects;
    if (map == nullptr || !Populate(*map, wantedMonsters, wantedFighters) || !StartEffects(*map, effects)) {
        state.SkipWithError(
            "Island1, its camps, the effects, or the rival fighter's or the player's template did not load");
        return;
    }
    rt.RunFor(20, kFrame);
    const int64_t allocated = bench::allocations.load();
    for (auto _ : state) rt.Step(kFrame);
    state.counters["allocations_per_step"] =
        static_cast<double>(bench::allocations.load() - allocated) / static_cast<double>(state.iterations());
    int monsters = 0, fighting = 0;
    for (Monster* m : eng::FindObjectsOfType<Monster>()) {
        ++monsters;
        fighting += m->target ? 1 : 0;
    }
    state.counters["monsters"] = monsters;
    state.counters["monsters_with_a_target"] = fighting;
    state.counters["fighters"] = static_cast<double>(eng::FindObjectsOfType<FakePlayer>().size());
    state.counters["live_effects"] = static_cast<double>(
        std::count_if(effects.begin(), effects.end(), [](const eng::SpawnHandle& e) { return e.IsOut(); }));
    if (services) eng::SdkDesktop::Reset();
}

void BM_BusyIslandStep(benchmark::State& state) {
    BusyIslandStep(state, false, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_BusyIslandStep)
    ->Args({busy::kMonsters, busy::kFighters})
    ->Args({15, busy::kFighters})
    ->Args({30, busy::kFighters})
    ->Args({120, busy::kFighters})
    ->Args({busy::kMonsters, 0})
    ->Args({busy::kMonsters, 20})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with the simulated services installed and idle: within 1 % of the above.
void BM_BusyIslandStepWithIdleServices(benchmark::State& state) {
    BusyIslandStep(state, true, busy::kMonsters, busy::kFighters);
}
BENCHMARK(BM_BusyIslandStepWithIdleServices)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
