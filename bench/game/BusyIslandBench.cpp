// One simulation step of a busy Island1, headless: the player standing in
// the first camp, 10 rival fighters hunting, and 60 monsters (the island's
// own and more of its kinds in its two camps) wandering, fighting and
// respawning. The island is set up and run for 20 s before the steps are timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/game/BusyIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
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

bool Populate(Map& map) {
    if (!busy::AddMonsters(map)) return false;
    eng::GameObject* tpl = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/FakePlayer"));
    if (tpl == nullptr) return false;
    for (int i = 0; i < busy::kFighters; ++i) {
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

void BusyIslandStep(benchmark::State& state, bool services) {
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
    if (map == nullptr || !Populate(*map)) {
        state.SkipWithError(
            "Island1, its camps, or the rival fighter's or the player's template did not load");
        return;
    }
    rt.RunFor(20, kFrame);
    for (auto _ : state) rt.Step(kFrame);
    int monsters = 0, fighting = 0;
    for (Monster* m : eng::FindObjectsOfType<Monster>()) {
        ++monsters;
        fighting += m->target ? 1 : 0;
    }
    state.counters["monsters"] = monsters;
    state.counters["monsters_with_a_target"] = fighting;
    state.counters["fighters"] = static_cast<double>(eng::FindObjectsOfType<FakePlayer>().size());
    if (services) eng::SdkDesktop::Reset();
}

void BM_BusyIslandStep(benchmark::State& state) {
    BusyIslandStep(state, false);
}
BENCHMARK(BM_BusyIslandStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with the simulated services installed and idle: within 1 % of the above.
void BM_BusyIslandStepWithIdleServices(benchmark::State& state) {
    BusyIslandStep(state, true);
}
BENCHMARK(BM_BusyIslandStepWithIdleServices)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
