// One save of the whole player state, as the quit makes it: the wallet, the
// island, the levels and stat levels, the experience, the weapon in use and
// an inventory of 40 items with their mastery, through the save facade into a
// data folder that already holds a played game's keys. The quit saves in one
// batch (each file written and flushed once); the key-by-key form is beside
// it for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/GameApp.h"
#include "game/data/ItemData.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/persistence/FileSaver.h"

namespace {

const char* const kItems[] = {"Sword/Cutlass", "Sword/DarkSword", "Sword/DualKatana"};

void BM_SaveWholePlayerState(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    eng::Runtime rt;
    rt.SetAssetsDir(GameApp::AssetsDir());
    char name[] = "/tmp/isles-save-bench-XXXXXX";
    const std::string folder = mkdtemp(name);
    eng::DataFolder::Set(folder);
    eng::StorageServices::SetSaves(nullptr);

    std::vector<std::shared_ptr<InventorySlot>> slots;
    for (int i = 0; i < 40; ++i) {
        auto* data = eng::Resources::Load<ItemData>(std::string("ItemData/") + kItems[i % 3]);
        if (data == nullptr) {
            state.SkipWithError("no item definitions");
            return;
        }
        slots.push_back(std::make_shared<InventorySlot>(std::make_shared<Item>(data, 1 + i % 7, 100 * i), 1));
    }
    slots[0]->equiping = true;
    GameData wallet(1200, 35, 4);
    SceneData island{"Island2", 5};
    PlayerData levels{12, 6, 3, 4, 1};
    // A played game's other keys, so the default file has its full size.
    for (int i = 0; i < 40; ++i) eng::StorageServices::Saves().Save("claimed_in_day_" + std::to_string(i), i);

    const bool batched = state.range(0) != 0;
    long long experience = 0;
    for (auto _ : state) {
        std::optional<eng::SaveStore::Batch> batch;
        if (batched) batch.emplace(eng::StorageServices::Saves());
        ++wallet.goldAmount;
        experience += 7;
        FileSaver::SaveGameData(&wallet);
        FileSaver::SaveSceneData(&island);
        FileSaver::SavePlayerData(&levels);
        FileSaver::SaveExperience(experience);
        for (StatCategory c : {StatCategory::BASE, StatCategory::MELEE, StatCategory::DEFENSE,
                               StatCategory::SWORD, StatCategory::KELVO_FRUIT})
            FileSaver::SaveLevelData(c, levels.level);
        FileSaver::SaveInventoryData(&slots);
        FileSaver::SaveWeaponUsing(ItemType::SWORD);
        if (batch && !batch->Commit()) state.SkipWithError("save failed");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveWholePlayerState)
    ->ArgName("batched")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

}  // namespace
