/*
 * Checks the slot rules of Inventory: what stacks, what may be removed, which items count as
 * unique, and when a tab shows a badge. The fixture gives each test new starting items and an
 * empty inventory, so slot indexes follow the order of the Add calls. Results are read from the
 * public slot list and from a counter fed by the change event.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameDataFixture.h"
#include "game/items/Inventory.h"

namespace {

class InventoryOps : public GameDataTest {
public:
    void SetUp() override {
        GameDataTest::SetUp();
        MakeStartingSet();
        inventory = eng::GameObject::Create("Player")->AddComponent<Inventory>();
        inventory->onChange.AddListener([this] { ++changes; });
    }
    Inventory* inventory = nullptr;
    // Change events since the last reset. Add raises one too, so tests that count a later step
    // zero this after their set-up.
    int changes = 0;
};

TEST_F(InventoryOps, FragmentsStackAndOtherItemsTakeANewSlotEach) {
    inventory->Add(fragment, 2);
    inventory->Add(fragment, 3);
    inventory->Add(katana, 1);
    inventory->Add(katana, 1);
    inventory->Add(hat, 1);
    ASSERT_EQ(inventory->slots.size(), 4u);
    EXPECT_EQ(inventory->slots[0]->amount, 5);
    EXPECT_NE(inventory->slots[1]->item, inventory->slots[2]->item);  // each sword its own mastery
    EXPECT_EQ(inventory->slots[1]->item->masteryLevel, 1);
    EXPECT_EQ(inventory->slots[3]->item->masteryLevel, 0);  // not a weapon
    EXPECT_FALSE(inventory->slots[1]->equiping);
    // Five Add calls but four slots: stacking onto a held slot raises the event as well.
    EXPECT_EQ(changes, 5);
}

TEST_F(InventoryOps, RemovingFragmentsTakesOnlyWhatIsHeld) {
    inventory->Add(fragment, 5);
    inventory->Add(katana, 1);
    auto frags = inventory->slots[0];
    auto sword = inventory->slots[1];
    changes = 0;
    // A refused removal must leave both the amount and the event count alone: 6 is more than the 5
    // held, and a negative amount would otherwise add fragments.
    EXPECT_FALSE(inventory->Remove(frags, 6));
    EXPECT_FALSE(inventory->Remove(frags, -2));
    EXPECT_FALSE(inventory->Remove(sword, 1));  // not a fragment
    EXPECT_EQ(frags->amount, 5);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(inventory->Remove(frags, 2));
    EXPECT_EQ(frags->amount, 3);
    // 5 - 2 leaves 3, so this takes the last ones and the emptied slot leaves the list, with one
    // event for the whole removal.
    EXPECT_TRUE(inventory->Remove(frags, 3));
    EXPECT_FALSE(inventory->HasThisItem("Katana_frag"));
    EXPECT_EQ(changes, 2);
}

TEST_F(InventoryOps, RemovingASlotOnlyWhenHeld) {
    inventory->Add(katana, 1);
    // Copied out first, since slots[0] is gone after the removal and the second Remove needs the
    // same slot.
    auto sword = inventory->slots[0];
    inventory->Remove(sword);
    EXPECT_TRUE(inventory->slots.empty());
    changes = 0;
    inventory->Remove(sword);
    EXPECT_EQ(changes, 0);
}

TEST_F(InventoryOps, AnItemIsUniqueUntilASecondCopyArrives) {
    inventory->Add(katana, 1);
    inventory->Add(hat, 1);
    EXPECT_TRUE(inventory->SlotItemIsUnique(inventory->slots[0]));
    inventory->Add(katana, 1);
    // Slots 0 and 2 hold the two katanas, so both lose uniqueness, while the hat in slot 1 keeps
    // it.
    EXPECT_FALSE(inventory->SlotItemIsUnique(inventory->slots[0]));
    EXPECT_FALSE(inventory->SlotItemIsUnique(inventory->slots[2]));
    EXPECT_TRUE(inventory->SlotItemIsUnique(inventory->slots[1]));
    // With two copies held the first slot is returned; names match by exact case.
    EXPECT_EQ(inventory->HasItem("Katana"), inventory->slots[0]);
    EXPECT_FALSE(inventory->HasThisItem("katana"));
}

TEST_F(InventoryOps, BadgesOfBetterItemsAndMergeableFragments) {
    ItemData* legendary = MakeItem("Shark Saw", "WeaponData", "SWORD", "LEGENDARY");
    ItemData* rare = MakeItem("Jitte", "WeaponData", "SWORD", "RARE");
    struct Case {
        const char* name;
        std::vector<std::pair<ItemData*, bool>> held;  // item, worn
        int fragments;
        ItemType type;
        bool badge;
        bool anyBadge;  // over every type
    };
    const Case cases[] = {
        {"better sword than the worn one",
         {{katana, true}, {legendary, false}},
         0,
         ItemType::SWORD,
         true,
         true},
        {"same rarity as the worn one", {{katana, true}, {rare, false}}, 0, ItemType::SWORD, false, false},
        {"nothing worn, a hat held", {{hat, false}}, 0, ItemType::HAT, true, true},
        {"no hat, an unworn sword", {{katana, false}}, 0, ItemType::HAT, false, true},
        {"24 rare fragments", {}, 24, ItemType::FLAGMENT, false, false},
        {"25 rare fragments", {}, 25, ItemType::FLAGMENT, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one inventory, so slots of the case before would change the badges.
        inventory->Clear();
        for (auto [item, worn] : c.held) inventory->Add(std::make_shared<Item>(item, 1, 0), worn, true, 1);
        if (c.fragments > 0) inventory->Add(fragment, c.fragments);
        EXPECT_EQ(inventory->HasNotifyOnThisTab(c.type), c.badge);
        EXPECT_EQ(inventory->HasItemNotEquip(), c.anyBadge);
    }
}

TEST_F(InventoryOps, BackToInventoryUnmarksEverySlotOfTheName) {
    inventory->Add(std::make_shared<Item>(katana, 2, 0), true, true, 1);
    inventory->Add(std::make_shared<Item>(hat, 0, 0), true, true, 1);
    changes = 0;
    // Clears the worn mark by item name without raising the change event, so listeners are not
    // told.
    inventory->BackToInventory("Katana");
    EXPECT_FALSE(inventory->slots[0]->equiping);
    EXPECT_TRUE(inventory->slots[1]->equiping);
    EXPECT_EQ(changes, 0);
}

}  // namespace
