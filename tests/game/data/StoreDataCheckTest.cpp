// The store's data check: the shipped store loads without a fault against
// the shipped database, and each kind of broken record is named with its
// file and entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/data/StoreDataCheck.h"
#include "game/gameplay/GameDatabase.h"
#include "game/ui/panels/UIStore.h"
#include "support/EngineFixture.h"

namespace {

// Looks for a part of the message, so the cases can leave out the file name and pin just the entry
// and the reason.
bool StoreFaultNamed(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// Builds a store and an item pool that pass the check, for the tests to break one piece at a time.
// The pool holds raw pointers, so the fixture keeps the items alive for the length of the test.
class StoreDataFaults : public EngineTest {
public:
    // A sound store: two chests, a free gem pack, a free and a bought gold pack.
    static void Sound(StoreData& store) {
        // The last four numbers are percentages by rarity, with legendary last. The first three
        // sum to 99 here and to 93 for the golden chest, which leaves 1 and 7 for legendary.
        store.woodenChess = {3, 60, Currency::GEM, 20, 60, 30, 9, 1};
        store.goldenChess = {1, 480, Currency::GEM, 80, 20, 45, 28, 7};
        store.gemPacks = {{10, Currency::ADS, 5, 30}};
        // The free pack must come first. It needs a daily cap and a wait, while the bought pack
        // may leave both at 0 but needs a price.
        store.goldPacks = {{0.5f, Currency::ADS, 0, 3, 30}, {1.5f, Currency::GEM, 20, 0, 0}};
    }
    // The returned pointer stays valid when more items are added, because the vector moves its
    // unique_ptrs and not the items they own.
    ItemData* Item(const std::string& name, ItemRarity rarity) {
        auto item = std::make_unique<ItemData>();
        item->itemName = name;
        item->rarity = rarity;
        items.push_back(std::move(item));
        return items.back().get();
    }
    // Gives one item for each of the four rarities. Legendary is added last, and a test relies on
    // that to remove it with pop_back().
    StoreDataCheck::Draw FullPool() {
        StoreDataCheck::Draw draw;
        for (ItemRarity r :
             {ItemRarity::COMMON, ItemRarity::UNCOMMON, ItemRarity::RARE, ItemRarity::LEGENDARY})
            draw.pool.push_back(Item("Item" + std::to_string(static_cast<int>(r)), r));
        draw.scriptsWhere = "GameDatabase";
        // Accepts names that start with "Item", which covers the pool and leaves a name such as
        // "Mystery" unknown.
        draw.knownItem = [](const std::string& name) { return name.rfind("Item", 0) == 0; };
        return draw;
    }
    std::vector<std::unique_ptr<ItemData>> items;
};

TEST_F(StoreDataFaults, ASoundStoreHasNoFaultAndEachBrokenEntryIsNamed) {
    StoreData sound;
    Sound(sound);
    // This baseline gives the cases below their meaning: with no fault in the sound store, a fault
    // found there comes from the one edit.
    EXPECT_EQ(StoreDataCheck::Check(sound, FullPool()), std::vector<std::string>());
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // store to break as its argument.
        void (*breakIt)(StoreData&);
        const char* named;
    };
    // The sum of shares leaves legendary out: raising rareProb to 20 gives 60 + 30 + 20 = 110,
    // without the 1 of legendaryProb. That field is checked by itself for being negative.
    const Case cases[] = {
        {"a chest without a cap", [](StoreData& s) { s.woodenChess.maxFreeInDay = 0; },
         "(woodenChess): maxFreeInDay is 0"},
        {"a chest without a wait", [](StoreData& s) { s.goldenChess.freeDuration = -5; },
         "(goldenChess): freeDuration is -5"},
        {"a free chest price", [](StoreData& s) { s.goldenChess.price = 0; }, "(goldenChess): price is 0"},
        {"shares above 100", [](StoreData& s) { s.woodenChess.rareProb = 20; }, "sum to 110, above 100"},
        {"a negative share", [](StoreData& s) { s.woodenChess.legendaryProb = -1; }, "legendaryProb is -1"},
        {"no gem pack", [](StoreData& s) { s.gemPacks.clear(); }, "gemPacks holds no pack"},
        {"a gem pack for gold", [](StoreData& s) { s.gemPacks[0].currency = Currency::GOLD; },
         "(gemPacks[0]): currency is GOLD"},
        {"a gem pack of nothing", [](StoreData& s) { s.gemPacks[0].gemReceive = 0; },
         "(gemPacks[0]): gemReceive is 0"},
        {"a free gold pack without a cap", [](StoreData& s) { s.goldPacks[0].maxFreeInDay = 0; },
         "(goldPacks[0]): maxFreeInDay is 0"},
        {"a gold pack for no gems", [](StoreData& s) { s.goldPacks[1].price = 0; },
         "(goldPacks[1]): price is 0"},
        {"a bought first gold pack", [](StoreData& s) { std::swap(s.goldPacks[0], s.goldPacks[1]); },
         "the first gold pack must be the free one"},
        {"no gold", [](StoreData& s) { s.goldPacks[1].baseGoldReceive = 0; },
         "(goldPacks[1]): baseGoldReceive is 0"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new sound store, so no edit carries over into the next one.
        StoreData store;
        Sound(store);
        c.breakIt(store);
        const std::vector<std::string> faults = StoreDataCheck::Check(store, FullPool());
        // The named fault has to be among those reported; further faults caused by the same edit
        // do not fail the case.
        EXPECT_TRUE(StoreFaultNamed(faults, c.named)) << c.what << ": " << ::testing::PrintToString(faults);
    }
}

TEST_F(StoreDataFaults, EveryRarityAChestCanRollMustBeInThePoolAndScriptedItemsMustBeKnown) {
    StoreDataCheck::Draw draw = FullPool();
    draw.pool.pop_back();  // no legendary item
    StoreData sound;
    Sound(sound);
    // Both chests leave a share for legendary (100 - 99 = 1 and 100 - 93 = 7), so both need a
    // legendary item in the pool.
    std::vector<std::string> faults = StoreDataCheck::Check(sound, draw);
    EXPECT_TRUE(StoreFaultNamed(
        faults, "(woodenChess): the chest can roll LEGENDARY but the gacha pool holds no such item"));
    EXPECT_TRUE(StoreFaultNamed(faults, "(goldenChess): the chest can roll LEGENDARY"));
    // Shares summing to 100 never roll legendary, whatever legendaryProb says.
    StoreData full;
    Sound(full);
    // 60 + 30 + 10 already fills 100, so the 5 in the legendary field has no effect and the pool
    // without a legendary item is enough.
    full.woodenChess = {3, 60, Currency::GEM, 20, 60, 30, 10, 5};
    full.goldenChess = full.woodenChess;
    EXPECT_EQ(StoreDataCheck::Check(full, draw), std::vector<std::string>());

    draw = FullPool();
    // The second row has amount 0 and no item, which is allowed: an item is needed once a row
    // gives something.
    draw.wooden = {{1, Item("Mystery", ItemRarity::RARE)}, {0, nullptr}};
    draw.golden = {{1, nullptr}};
    faults = StoreDataCheck::Check(sound, draw);
    EXPECT_TRUE(
        StoreFaultNamed(faults, "woodenChessRewardScript[0]: the game database knows no item \"Mystery\""));
    EXPECT_TRUE(StoreFaultNamed(faults, "godenChessRewardScript[0]: a row with an amount needs an item"));
    EXPECT_FALSE(StoreFaultNamed(faults, "woodenChessRewardScript[1]"));
}

TEST_F(StoreDataFaults, TheShippedStoreLoadsWithoutAFaultAgainstTheShippedDatabase) {
    rt->AddGeneratedAssetsDir(GameApp::AssetsDir());
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
    ASSERT_NE(tpl, nullptr);
    GameDatabase* database = eng::Instantiate(tpl)->GetComponent<GameDatabase>();
    ASSERT_NE(database, nullptr);
    const StoreData* store = eng::Resources::Load<StoreData>("StoreData");
    ASSERT_NE(store, nullptr);
    // Goes through UIStore::Faults, which gets no pool or scripts from the test, so the database
    // created above has to exist first.
    EXPECT_EQ(UIStore::Faults(*store), std::vector<std::string>());
    // Pins the size of the shipped gacha pool; adding or removing a gacha item in the database
    // means changing this number too.
    EXPECT_EQ(database->GetAllGachaItems().size(), 46u);
    // The first chests of each kind give set items.
    ASSERT_FALSE(database->woodenChessRewardScript.empty());
    ASSERT_FALSE(database->godenChessRewardScript.empty());
    // Index 0 is the first chest opened, and the script must give a real amount for it in both
    // kinds.
    EXPECT_GT(database->GetScriptItem(ChessType::WOODEN, 0).amount, 0);
    EXPECT_GT(database->GetScriptItem(ChessType::GOLDEN, 0).amount, 0);
}

}  // namespace
