// Cost of one save as the game makes it: one key written at once into a
// default file that already holds a full game's keys, flushed and renamed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"

namespace {

struct Slot {
    std::string itemName;
    int masteryLevel = 1;
    long long masteryExperience = 0;
    bool equiping = false;
    int amount = 1;
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
        v("masteryLevel", masteryLevel);
        v("masteryExperience", masteryExperience);
        v("equiping", equiping);
        v("amount", amount);
    }
};

// A data folder holding what a player's save holds after some play.
class SaveFolder {
public:
    SaveFolder() {
        char name[] = "/tmp/isles-bench-XXXXXX";
        path = mkdtemp(name);
        eng::DataFolder::Set(path);
        auto& store = eng::StorageServices::Saves();
        for (int i = 0; i < 40; ++i) store.Save("claimed_in_day_" + std::to_string(i), i);
        std::vector<Slot> slots(30);
        for (int i = 0; i < 30; ++i) slots[i].itemName = "Item " + std::to_string(i);
        store.Save("InventoryData", slots);
    }
    ~SaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

private:
    std::string path;
};

const SaveFolder& Folder() {
    eng::Log::SetEchoToStderr(false);
    static const SaveFolder folder;
    return folder;
}

// One save per repetition, so the median is that of single saves as the game
// makes them; the disk's flush dominates and varies with what else writes.
void BM_SaveOneKey(benchmark::State& state) {
    Folder();
    auto& store = eng::StorageServices::Saves();
    static long long experience = 0;
    for (auto _ : state)
        if (!store.Save("PlayerExpericence", ++experience)) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveOneKey)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true);

void BM_LoadOneKey(benchmark::State& state) {
    Folder();
    auto& store = eng::StorageServices::Saves();
    for (auto _ : state) benchmark::DoNotOptimize(store.Load("claimed_in_day_7", 0));
}
BENCHMARK(BM_LoadOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace
