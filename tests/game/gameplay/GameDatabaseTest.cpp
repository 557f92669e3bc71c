/*
 * Checks the item and skin database in three ways: lookups on a small hand-made set, fault
 * messages for deliberately broken definitions, and the shipped data taken as a whole. The first
 * two groups build their databases through the helpers of GameDataTest and compare the pointers or
 * log lines that come back. The last group loads the real template from the game's asset folders,
 * so it fails when a shipped definition is faulty or left out of the template.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/GameApp.h"
#include "game/data/DefinitionCheck.h"
#include "game/data/WeaponData.h"
#include "game/gameplay/GameDataFixture.h"

namespace {

class GameDatabaseLookups : public GameDataTest {
public:
    void SetUp() override {
        GameDataTest::SetUp();
        MakeStartingSet();
        db = MakeDatabase({combat, katana, hat, fragment});
        // The skin joins after the database was made, so the skin lookups below must read the list
        // as it stands at the call.
        db->skinsData.emplace_back(MakeSkin("ninja"));
    }
    GameDatabase* db = nullptr;
};

TEST_F(GameDatabaseLookups, NamesAreExactAndTheStartingStyleIsCombat) {
    EXPECT_EQ(db->GetItemDataByName("Katana"), katana);
    // The stored name is "Combat"; a difference in case alone is a miss, which gives null.
    EXPECT_EQ(db->GetItemDataByName("combat"), nullptr);
    EXPECT_EQ(db->GetDefaultItem(), combat);
    EXPECT_EQ(db->GetSkinByName("ninja")->skinName, "ninja");
    EXPECT_EQ(db->GetSkinByName("Ninja"), nullptr);
    auto skins = db->GetAllSkinsData();
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->skinName, "ninja");
    EXPECT_EQ(GameDatabase::Instance(), db);
    // A later database leaves the first in place.
    eng::GameObject::Create("Second")->AddComponent<GameDatabase>();
    EXPECT_EQ(GameDatabase::Instance(), db);
}

TEST_F(GameDatabaseLookups, ChestsAndWheelsShareTheirScriptsByKind) {
    db->woodenChessRewardScript = {{3, katana}};
    db->godenChessRewardScript = {{1, hat}, {2, fragment}};
    struct Case {
        LuckySpinScriptSlot slot;
        int amount;
        ItemData* item;
    };
    // The wooden script has one entry and the golden two, so wooden index 1 and golden index 2 lie
    // just past the end. Those and -1 must give an empty slot: amount 0 and no item.
    const Case cases[] = {
        {db->GetScriptItem(ChessType::GOLDEN, 0), 1, hat},
        {db->GetScriptItem(SpinnerType::GOLDEN_SPINNER, 0), 1, hat},
        {db->GetScriptItem(ChessType::WOODEN, 0), 3, katana},
        {db->GetScriptItem(SpinnerType::WOODEN_SPINNER, 0), 3, katana},
        {db->GetScriptItem(ChessType::GOLDEN, 2), 0, nullptr},
        {db->GetScriptItem(SpinnerType::WOODEN_SPINNER, 1), 0, nullptr},
        {db->GetScriptItem(ChessType::GOLDEN, -1), 0, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot.amount, c.amount);
        EXPECT_EQ(c.slot.item.Get(), c.item);
    }
}

TEST_F(GameDatabaseLookups, MonsterDropsMatchRarityAndTabOrFallBackToThePoolsFirst) {
    // A fixed seed makes the random picks below the same on each run.
    eng::Random::InitState(3);
    // Nothing matches a legendary FLAG item, so the pool's first entry comes back instead of null.
    EXPECT_EQ(db->GetMonsterDropItem(ItemTab::FLAG, ItemRarity::LEGENDARY), combat);
    EXPECT_EQ(db->GetMonsterDropItem(ItemTab::FLAG, ItemRarity::RARE), fragment);
    // The fragment is rare too, as the line above shows, yet ALL must not yield it; twenty draws
    // make a chance pass unlikely.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(db->GetMonsterDropItem(ItemTab::ALL, ItemRarity::RARE), katana);
}

class GameDatabaseChecks : public GameDataTest {};

TEST_F(GameDatabaseChecks, FaultsNameTheFileAndTheEntry) {
    MakeStartingSet();
    ItemData* twin = MakeItem("Twin", "ItemData", "SWORD");
    twin->itemName = "Katana";  // a second item of the same name
    // Cutting five characters from "Ice_frag" leaves "Ice", and no such item is in the list.
    ItemData* stray = MakeItem("Ice_frag", "ItemData", "FLAGMENT");
    ItemData* badText = MakeItem("Odd", "ItemData", "HAT");
    badText->localizationNameId = static_cast<LanguageantIndex>(99999);
    WriteAsset("Resources/Items/Bare.json",
               R"({"type": "ItemData", "fields": {"itemName": "Bare", "itemType": "COAT",
                   "icon": {"asset": "Icons/Nothing"}}})");
    ItemData* bare = eng::Resources::Load<ItemData>("Items/Bare");  // its icon names no sprite
    ASSERT_NE(bare, nullptr);
    // The null sits at index 6, the number its message carries. Leaving out combat triggers the
    // fault about the starting item.
    MakeDatabase({katana, hat, fragment, twin, stray, badText, nullptr, bare});
    const std::vector<std::string> want = {
        "Missing asset \"Icons/Nothing\"",
        "Resources/Items/Bare.json (item \"Bare\"): icon is unset or names no sprite",
        "Resources/Items/Twin.json (item \"Katana\"): itemName is already used by "
        "Resources/Items/Katana.json",
        "Resources/Items/Odd.json (item \"Odd\"): localizationNameId 99999 is not a known text id",
        "GameDatabase on 'Database' itemsData[6]: the item asset is missing",
        "Resources/Items/Ice_frag.json (item \"Ice_frag\"): a fragment is named as its item plus five "
        "characters, and there is no item \"Ice\"",
        "GameDatabase on 'Database': itemsData holds no item \"Combat\", the starting item",
    };
    const auto errors = log.Lines(eng::LogLevel::Error);
    for (const std::string& line : want)
        EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
    // Equal counts prove that the broken set logs nothing beyond the expected lines.
    EXPECT_EQ(errors.size(), want.size());

    SkinData* plain = MakeSkin("plain");
    plain->icon = nullptr;
    EXPECT_EQ(DefinitionCheck::CheckSkins({plain}, "skinsData"),
              std::vector<std::string>{
                  "Resources/Skins/plain.json (skin \"plain\"): icon is unset or names no sprite"});
}

// The shipped definitions: the database template holds every definition file
// and none of them has a fault.
class ShippedDefinitions : public EngineTest {};

TEST_F(ShippedDefinitions, LoadWithoutFaultAndHoldTheStartingData) {
    rt->SetAssetsDir(GameApp::AssetsDir());
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());  // the weapons' sounds
    auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
    ASSERT_NE(tpl, nullptr);
    eng::GameObject* go = eng::Instantiate(tpl);
    GameDatabase* db = go->GetComponent<GameDatabase>();
    ASSERT_NE(db, nullptr);
    // The streamed front() runs only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << log.Lines(eng::LogLevel::Error).front();
    EXPECT_TRUE(db->Check().empty());

    auto* style = dynamic_cast<WeaponData*>(db->GetDefaultItem());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->itemType, ItemType::FIGHTING);
    EXPECT_EQ(style->localizationNameId, LanguageantIndex::combat_name);
    ASSERT_NE(db->GetSkinByName("default"), nullptr);
    // Adding or removing a shipped skin means changing this count.
    EXPECT_EQ(db->GetAllSkinsData().size(), 17u);

    // Every definition file under ItemData and SkinData is in the template.
    GameDatabase* imported = eng::GameObject::Create("Import")->AddComponent<GameDatabase>();
    imported->ImportData();
    // Sorting makes the comparison ignore list order, while a duplicate or a missing name still
    // shows. Each reference is dereferenced, so the lists must hold no null.
    const auto names = [](const auto& refs, auto name) {
        std::vector<std::string> out;
        for (const auto& r : refs) out.push_back(name(*r));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto item = [](const ItemData& i) { return i.itemName; };
    const auto skin = [](const SkinData& s) { return s.skinName; };
    EXPECT_EQ(names(imported->itemsData, item), names(db->itemsData, item));
    EXPECT_EQ(names(imported->skinsData, skin), names(db->skinsData, skin));
}

}  // namespace
