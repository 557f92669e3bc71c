// The scene component that holds the game's definitions: every item and skin,
// the chest and wheel draws with their scripted first rewards, and the pool of
// monster drops. It answers look-ups by name; found through `Instance`. The
// definitions are checked when the database loads and every fault is logged
// with its file and entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemData.h"
#include "game/data/LuckySpinScriptSlot.h"
#include "game/data/PoolItemData.h"
#include "game/data/SkinData.h"

class GameDatabase : public eng::Behaviour {
    ENG_TYPE(GameDatabase, eng::Behaviour)

    std::vector<eng::Ref<ItemData>> itemsData;
    std::vector<eng::Ref<SkinData>> skinsData;
    std::vector<eng::Ref<ItemData>> gachaItems;
    std::vector<LuckySpinScriptSlot> woodenChessRewardScript;
    std::vector<LuckySpinScriptSlot> godenChessRewardScript;
    eng::Ref<PoolItemData> monsterItems;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("itemsData", itemsData);
        v("skinsData", skinsData);
        v("gachaItems", gachaItems);
        v("woodenChessRewardScript", woodenChessRewardScript);
        v("godenChessRewardScript", godenChessRewardScript);
        v("monsterItems", monsterItems);
    }

    // The first database created; later ones leave it. Null when none lives.
    static GameDatabase* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Exact, case-sensitive, first in array order; null when none.
    ItemData* GetItemDataByName(std::string_view itemName) const;
    SkinData* GetSkinByName(std::string_view name) const;
    // The fighting style every new inventory starts with.
    ItemData* GetDefaultItem() const;
    // Every skin except "default".
    std::vector<SkinData*> GetAllSkinsData() const;
    std::vector<ItemData*> GetAllGachaItems() const;
    // The golden list for GOLDEN, else the wooden one; past either end the empty slot.
    LuckySpinScriptSlot GetScriptItem(ChessType type, int32_t index) const;
    // The wooden list for WOODEN_SPINNER, else the golden one.
    LuckySpinScriptSlot GetScriptItem(SpinnerType type, int32_t index) const;
    // A random pool item of that rarity and tab; the pool's first item when none matches.
    ItemData* GetMonsterDropItem(ItemTab tab, ItemRarity rarity) const;

    // Authoring: fills itemsData from Resources/ItemData/<folder>/ and
    // skinsData from Resources/SkinData/, in folder and file name order.
    void ImportData();
    void ImportItemData();
    void ImportSkinData();
    void ClearData() {}

    // Every fault of the held definitions, each naming its file and entry.
    std::vector<std::string> Check() const;

private:
    static inline eng::Ref<GameDatabase> instance;
};
