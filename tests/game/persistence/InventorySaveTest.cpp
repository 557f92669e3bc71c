/*
 * Runs the inventory's loading and saving against a real data folder, to fix what a saved list
 * survives: unknown item names, malformed slots, an exception during the load and a damaged file.
 * A test stores a list, loads it into an Inventory whose change event saves it, then compares both
 * the slots and the stored list as save forms. The store objects are dropped before reading back,
 * so the comparison sees the folder and not memory. A counting store steps in where the number of
 * writes or the raw JSON matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/data/GameData.h"
#include "game/data/InventorySlotSaveForm.h"
#include "game/gameplay/GameDataFixture.h"
#include "game/items/Inventory.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "support/DataFolderFixture.h"

namespace {

using Forms = std::vector<InventorySlotSaveForm>;

// A store over the data folder that counts the writes of each key, and
// writes and reads a key's JSON as it is, for lists the game would never write.
class CountingStore : public eng::SaveStore {
public:
    // Writes of the inventory key only; other keys pass uncounted.
    int writes = 0;
    // Goes through the override below, so putting a list in place counts as a write. Tests zero
    // the counter afterwards.
    bool PutRaw(std::string_view key, eng::Json value) {
        return WriteValue(kDefaultFile, key, std::move(value));
    }
    std::optional<eng::Json> Raw(std::string_view key) { return ReadValue(kDefaultFile, key); }

protected:
    bool WriteValue(std::string_view fileName, std::string_view key, eng::Json value) override {
        if (key == "InventoryData") ++writes;
        return eng::SaveStore::WriteValue(fileName, key, std::move(value));
    }
};

// The player's inventory wired as in the scene (its change saves it), over a
// fresh data folder, with the database's items.
class InventorySave : public GameDataTest {
public:
    void SetUp() override {
        GameDataTest::SetUp();
        UseFreshDataFolder(DataDir());
        MakeStartingSet();
        // Only these four items can be found by name; a saved slot with another name is unknown to
        // the loader.
        MakeDatabase({combat, katana, hat, fragment});
        inventory = NewInventory();
    }
    void TearDown() override {
        // Also drops a counting store the test installed, so the next test does not inherit it.
        Restart();
        GameDataTest::TearDown();
    }
    static std::filesystem::path DataDir() { return TempDir() / "data"; }
    static Inventory* NewInventory() {
        Inventory* inv = eng::GameObject::Create("Player")->AddComponent<Inventory>();
        // Bound by method name, as a scene does it. This listener is what writes the list back
        // after a change, so the tests of what a load saves depend on it.
        inv->onChange.AddPersistentListener(inv, "OnChangeInventory");
        return inv;
    }
    // What a new process sees: fresh store objects over the same folder.
    static void Restart() {
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
    }
    static void Store(const Forms& forms) { eng::StorageServices::Saves().Save("InventoryData", forms); }
    // Reads the list as a new process would, which also removes an installed counting store. The
    // "absent" default tells a key that was never written from a saved empty list.
    static Forms Stored() {
        Restart();
        return eng::StorageServices::Saves().Load("InventoryData", Forms{{"absent", 0, 0, false, 0}});
    }
    static Forms FormsOf(const Inventory& inv) {
        Forms out;
        for (const auto& slot : inv.slots)
            out.emplace_back(slot->item->data->itemName, slot->item->masteryLevel,
                             slot->item->masteryExperience, slot->equiping, slot->amount);
        return out;
    }

    Inventory* inventory = nullptr;
};

TEST_F(InventorySave, FirstLaunchGivesTheStartingStyleWorn) {
    FileLoader::LoadInventoryData(inventory);
    const Forms expected{{"Combat", 1, 0, true, 1}};
    EXPECT_EQ(FormsOf(*inventory), expected);
    EXPECT_EQ(Stored(), expected);
}

TEST_F(InventorySave, SlotsComeBackInOrderWithEveryValueAndUnknownNamesAreSkipped) {
    // The experience of 5,000,000,000 does not fit in 32 bits, so a narrower type anywhere on the
    // way would show here.
    Store({{"Katana", 3, 5'000'000'000LL, true, 1},
           {"Ghost Blade", 2, 10, false, 1},
           {"Katana_frag", 0, 0, false, 17},
           {"Combat", 7, 123, false, 1},
           {"Straw Hat", 0, 0, true, 1}});
    FileLoader::LoadInventoryData(inventory);
    const Forms expected{{"Katana", 3, 5'000'000'000LL, true, 1},
                         {"Katana_frag", 0, 0, false, 17},
                         {"Combat", 7, 123, false, 1},
                         {"Straw Hat", 0, 0, true, 1}};
    EXPECT_EQ(FormsOf(*inventory), expected);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error),
              std::vector<std::string>{"Not found item with name:Ghost Blade"});
    // A name this build does not know keeps the saved list as it was, and a
    // new process loads the same again.
    EXPECT_EQ(Stored().size(), 5u);
    Inventory* again = NewInventory();
    FileLoader::LoadInventoryData(again);
    EXPECT_EQ(FormsOf(*again), expected);
}

TEST_F(InventorySave, EveryNameUnknownGivesTheStartingStyleForTheSessionAndKeepsTheSavedList) {
    const Forms saved{{"Ghost Blade", 4, 99, true, 1}, {"Old Hat", 0, 0, true, 1}};
    Store(saved);
    FileLoader::LoadInventoryData(inventory);
    EXPECT_EQ(FormsOf(*inventory), (Forms{{"Combat", 1, 0, true, 1}}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Not found item with name:Ghost Blade"));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Not found item with name:Old Hat"));
    // The starting style is worn for this session but not written, since saving it would replace
    // the two items this build cannot find.
    EXPECT_EQ(Stored(), saved);
}

TEST_F(InventorySave, AnUnknownSwordBesideAKnownHatGivesTheHatAndTheStartingStyleWorn) {
    const Forms saved{{"Ghost Blade", 4, 99, true, 1}, {"Straw Hat", 0, 0, true, 1}};
    Store(saved);
    FileLoader::LoadInventoryData(inventory);
    // A hat is not a weapon, so the starting style is still added, after the slots that did load.
    EXPECT_EQ(FormsOf(*inventory), (Forms{{"Straw Hat", 0, 0, true, 1}, {"Combat", 1, 0, true, 1}}));
    EXPECT_EQ(Stored(), saved);
}

TEST_F(InventorySave, AListWithoutAWeaponGetsTheStartingStyleAndIsSaved) {
    Store({{"Straw Hat", 0, 0, true, 1}, {"Katana_frag", 0, 0, false, 3}});
    FileLoader::LoadInventoryData(inventory);
    const Forms expected{
        {"Straw Hat", 0, 0, true, 1}, {"Katana_frag", 0, 0, false, 3}, {"Combat", 1, 0, true, 1}};
    EXPECT_EQ(FormsOf(*inventory), expected);
    // Here each saved name was found, so nothing can be lost and the completed list is written
    // back.
    EXPECT_EQ(Stored(), expected);
}

TEST_F(InventorySave, OneSlotOfTheWrongShapeCostsOnlyThatSlotAndTheStoreKeepsTheList) {
    auto store = std::make_shared<CountingStore>();
    eng::StorageServices::SetSaves(store);
    // Two of the seven entries are good. The others fail in five ways: a bare string, a number as
    // name, no name, text as experience and a bare number.
    const eng::Json saved = eng::Json::parse(R"([
        {"itemName": "Katana", "masteryLevel": 3, "masteryExperience": 5000000000, "equiping": true, "amount": 1},
        "Katana",
        {"itemName": 5, "masteryLevel": 2, "masteryExperience": 0, "equiping": false, "amount": 1},
        {"masteryLevel": 2},
        {"itemName": "Straw Hat", "masteryLevel": 0, "masteryExperience": 0, "equiping": true, "amount": 1},
        {"itemName": "Katana_frag", "masteryLevel": 0, "masteryExperience": "lots", "equiping": false, "amount": 9},
        42])");
    ASSERT_TRUE(store->PutRaw("InventoryData", saved));
    store->writes = 0;
    FileLoader::LoadInventoryData(inventory);
    EXPECT_EQ(FormsOf(*inventory),
              (Forms{{"Katana", 3, 5'000'000'000LL, true, 1}, {"Straw Hat", 0, 0, true, 1}}));
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 5u);
    // Writing the two loaded slots back would erase the five that could not be read.
    EXPECT_EQ(store->writes, 0);
    Restart();
    auto fresh = std::make_shared<CountingStore>();
    eng::StorageServices::SetSaves(fresh);
    EXPECT_EQ(fresh->Raw("InventoryData"), saved);
}

TEST_F(InventorySave, ASavedValueThatIsNotAListIsKeptAndTheStartingStyleGiven) {
    auto store = std::make_shared<CountingStore>();
    eng::StorageServices::SetSaves(store);
    // A single slot's object in place of the list. It is not taken as a list of one, so the katana
    // does not appear.
    const eng::Json saved = eng::Json::parse(R"({"itemName": "Katana", "masteryLevel": 3})");
    ASSERT_TRUE(store->PutRaw("InventoryData", saved));
    store->writes = 0;
    FileLoader::LoadInventoryData(inventory);
    EXPECT_EQ(FormsOf(*inventory), (Forms{{"Combat", 1, 0, true, 1}}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "Save key \"InventoryData\" is not a list of slots; it is kept as it was"));
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(store->Raw("InventoryData"), saved);
}

TEST_F(InventorySave, ACrashHalfWayThroughTheLoadLeavesTheSavedListWhole) {
    const Forms saved{
        {"Katana", 3, 40, true, 1}, {"Straw Hat", 0, 0, true, 1}, {"Katana_frag", 0, 0, false, 9}};
    Store(saved);
    int changes = 0;
    // Throws on the second change, with the list of three only partly loaded. If the load saved on
    // each change, the store would by now hold a shortened list.
    inventory->onChange.AddListener([&changes] {
        if (++changes == 2) throw std::runtime_error("killed while loading");
    });
    EXPECT_THROW(FileLoader::LoadInventoryData(inventory), std::runtime_error);
    EXPECT_EQ(Stored(), saved);
    // The hold ended with the failed load: the next change saves again.
    inventory->Add(katana, 1);
    // The listener throws on the second change only, so this Add completes. The test asks that
    // store and inventory agree, not how many slots the broken load had left.
    EXPECT_EQ(Stored().size(), inventory->slots.size());
}

TEST_F(InventorySave, TheLoadWritesTheListOnce) {
    Store({{"Katana", 3, 40, true, 1}, {"Straw Hat", 0, 0, true, 1}, {"Combat", 1, 0, false, 1}});
    // Installed after Store, so only the load's own writes are counted. Three slots must give one
    // write, not one per slot added.
    auto counting = std::make_shared<CountingStore>();
    eng::StorageServices::SetSaves(counting);
    FileLoader::LoadInventoryData(inventory);
    EXPECT_EQ(inventory->slots.size(), 3u);
    EXPECT_EQ(counting->writes, 1);
}

TEST_F(InventorySave, WithoutAGameDatabaseTheSavedListIsKept) {
    const Forms saved{{"Katana", 3, 40, true, 1}};
    Store(saved);
    eng::Destroy(GameDatabase::Instance()->gameObject());
    // Destroy takes effect with the frame, so the instance is null only after this.
    Frame();
    ASSERT_EQ(GameDatabase::Instance(), nullptr);
    FileLoader::LoadInventoryData(inventory);
    // Without the database not even the starting style is given, and the empty inventory must not
    // be saved over the list.
    EXPECT_TRUE(inventory->slots.empty());
    EXPECT_EQ(Stored(), saved);
}

TEST_F(InventorySave, SavingWritesOneFormPerSlotAndNothingForAMissingList) {
    // A null list writes nothing and leaves the folder empty, while the empty list below is stored
    // as an empty list.
    FileSaver::SaveInventoryData(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(DataDir()));
    FileSaver::SaveInventoryData(&inventory->slots);
    EXPECT_EQ(Stored(), Forms{});
    inventory->Add(katana, 1);
    inventory->Add(fragment, 4);
    // Setting fields directly raises no change event, so these values reach the store only through
    // the explicit save.
    inventory->slots[0]->item->masteryExperience = 7'000'000'000LL;
    inventory->slots[0]->equiping = true;
    FileSaver::SaveInventoryData(&inventory->slots);
    EXPECT_EQ(Stored(), (Forms{{"Katana", 1, 7'000'000'000LL, true, 1}, {"Katana_frag", 0, 0, false, 4}}));
}

}  // namespace

namespace {

// A save file damaged on the disk costs at most its last write: the wallet,
// the level, the experience and the inventory come back as the save before
// it left them, with a line saying the last good copy was loaded.
TEST_F(InventorySave, ADamagedSaveFileGivesBackTheSaveBeforeIt) {
    // 100,000 opened lists that are never closed, deep enough to exhaust the stack of a parser
    // that recurses without a limit.
    std::string deep = "{\"GameData\": ";
    for (int i = 0; i < 100000; ++i) deep += "[";
    std::string noise(4096, '\0');
    // A fixed seed gives the same bytes on each run. The unsigned arithmetic wraps by definition,
    // and the top byte of the state is taken each time.
    uint32_t state = 12345;
    for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
    struct Case {
        const char* name;
        std::function<std::string(const std::string& good)> damage;
    };
    // Each entry turns the good file's text into a damaged one. The list and the huge string are
    // well-formed JSON, so a check of syntax alone would let them through; the string is 17 MiB
    // long.
    const Case cases[] = {
        {"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"RandomBytes", [&](const std::string&) { return noise; }},
        {"Empty", [](const std::string&) { return std::string(); }},
        {"TopLevelList", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        {"DeepNesting", [&](const std::string&) { return deep; }},
        {"HugeString",
         [](const std::string&) { return "{\"GameData\": \"" + std::string(17u << 20, 'x') + "\"}"; }},
        {"NulBytes",
         [](const std::string& good) { return good.substr(0, 20) + std::string(8, '\0') + good.substr(20); }},
    };
    const std::filesystem::path file = DataDir() / "SaveFile.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup copy too, or a case could be rescued by the one before it.
        std::filesystem::remove_all(DataDir());
        UseFreshDataFolder(DataDir());
        Inventory* bag = NewInventory();
        FileLoader::LoadInventoryData(bag);  // the starting style, saved
        bag->Add(std::make_shared<Item>(katana, 4, 250), false, true, 1);
        GameData wallet(500, 7, 2);
        FileSaver::SaveGameData(&wallet);
        FileSaver::SaveLevelData(StatCategory::BASE, 9);
        FileSaver::SaveExperience(1234);
        // The save that gets damaged.
        GameData richer(900, 7, 2);
        // This save moves the file with 500 gold into the backup. The 900 exists only in the file
        // about to be damaged, so it is the one write that may be lost.
        FileSaver::SaveGameData(&richer);

        std::ifstream in(file, std::ios::binary);
        const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The temporary stream closes at the end of the statement, so the damage is on disk before
        // the stores are dropped.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.damage(good);
        Restart();
        // From here the log holds only what the loads below report.
        log.Clear();

        // 500 and not 900: the value comes from the backup, as do the level, experience and
        // inventory checked next.
        EXPECT_EQ(FileLoader::LoadGameData().goldAmount, 500);
        EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::BASE), 9);
        EXPECT_EQ(FileLoader::LoadExperience(), 1234);
        Inventory* loaded = NewInventory();
        FileLoader::LoadInventoryData(loaded);
        EXPECT_EQ(FormsOf(*loaded), (Forms{{"Combat", 1, 0, true, 1}, {"Katana", 4, 250, false, 1}}));
        const std::vector<std::string> errors = log.Lines(eng::LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
            return line.find("its last good copy SaveFile.json.bak is loaded in its place") !=
                   std::string::npos;
        })) << ::testing::PrintToString(errors);
    }
}

}  // namespace
