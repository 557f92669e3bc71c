// One authored item (fighting style, sword, fruit power, hat, coat or weapon
// fragment). The game database finds items by `itemName`; shops, cards and the
// inventory read its price, text ids and stat lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/data/AbilityInfo.h"
#include "game/data/GameEnums.h"
#include "game/data/LanguageantIndex.h"

class ItemData : public eng::Asset {
    ENG_TYPE(ItemData, eng::Asset)

    std::string itemName;
    eng::Ref<eng::Sprite> icon;
    // The worn item's template (an object tree with the item's model parts).
    eng::Ref<eng::GameObject> modelItem;
    ItemType itemType = ItemType::FIGHTING;
    UnlockType unlockType = UnlockType::FREE;
    ItemRarity rarity = ItemRarity::COMMON;
    int32_t price = 0;
    int32_t sellPrice = 0;
    std::string description;
    LanguageantIndex localizationNameId = LanguageantIndex::loading;
    LanguageantIndex localizationDesId = LanguageantIndex::loading;

    // `price` times the settings' factor of the rarity, in single precision,
    // truncated toward zero, saturated to the 32-bit range and never below 0.
    int32_t Price() const;
    void SetPrice(int32_t value) { price = value; }
    LanguageantIndex localizationRarity() const;
    LanguageantIndex localizationItemType() const;
    // A plain item (a fragment) has no stat lines.
    virtual std::vector<AbilityInfo> GetAbilityInfos() const { return {}; }

    // Checks the loaded numbers; a refused one is logged and put back to a harmless value.
    void Awake() override;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("itemName", itemName);
        v("icon", icon);
        v("modelItem", modelItem);
        v("itemType", itemType);
        v("unlockType", unlockType);
        v("rarity", rarity);
        v("price", price);
        v("sellPrice", sellPrice);
        v("description", description);
        v("localizationNameId", localizationNameId);
        v("localizationDesId", localizationDesId);
    }
};
