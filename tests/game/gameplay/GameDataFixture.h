// Item and skin definitions written as asset files of the test's own assets
// folder, and a live game database holding them, for the inventory and
// database suites.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/ItemData.h"
#include "game/data/PoolItemData.h"
#include "game/data/SkinData.h"
#include "game/gameplay/GameDatabase.h"
#include "support/EngineFixture.h"

class GameDataTest : public EngineTest {
public:
    // Writes and loads Resources/Items/<name>.json of the given type.
    // Each shows the one test icon (the definition check wants an icon).
    ItemData* MakeItem(const std::string& name, const char* type, const char* itemType,
                       const char* rarity = "COMMON") {
        WriteIcon();
        WriteAsset("Resources/Items/" + name + ".json",
                   std::string(R"({"type": ")") + type + R"(", "fields": {"itemName": ")" + name +
                       R"(", "itemType": ")" + itemType + R"(", "rarity": ")" + rarity +
                       R"(", "icon": {"asset": "Icons/Test"}}})");
        return eng::Resources::Load<ItemData>("Items/" + name);
    }
    SkinData* MakeSkin(const std::string& name) {
        WriteIcon();
        WriteAsset("Resources/Skins/" + name + ".json", R"({"type": "SkinData", "fields": {"skinName": ")" +
                                                            name + R"(", "icon": {"asset": "Icons/Test"}}})");
        return eng::Resources::Load<SkinData>("Skins/" + name);
    }
    void WriteIcon() {
        WriteAsset("Icons/Test.json",
                   R"({"type": "Sprite", "fields": {"name": "Test", "rect": [0, 0, 16, 16]}})");
    }
    // The usual set: the starting style, a sword, a hat and the sword's fragment.
    void MakeStartingSet() {
        combat = MakeItem("Combat", "WeaponData", "FIGHTING");
        katana = MakeItem("Katana", "WeaponData", "SWORD", "RARE");
        hat = MakeItem("Straw Hat", "AccessoryData", "HAT");
        fragment = MakeItem("Katana_frag", "ItemData", "FLAGMENT", "RARE");
    }
    // A database with the given items, the "default" skin and a pool; it
    // wakes (and checks itself) once its fields are set.
    GameDatabase* MakeDatabase(std::vector<ItemData*> items) {
        eng::GameObject* go = eng::GameObject::Create("Database");
        go->SetActive(false);
        GameDatabase* db = go->AddComponent<GameDatabase>();
        for (ItemData* item : items) db->itemsData.emplace_back(item);
        db->skinsData.emplace_back(MakeSkin("default"));
        pool = new PoolItemData;
        pools.emplace_back(pool);
        for (ItemData* item : items) pool->data.emplace_back(item);
        db->monsterItems = pool;
        go->SetActive(true);
        return db;
    }

    ItemData* combat = nullptr;
    ItemData* katana = nullptr;
    ItemData* hat = nullptr;
    ItemData* fragment = nullptr;
    PoolItemData* pool = nullptr;
    std::vector<std::unique_ptr<PoolItemData>> pools;
};
