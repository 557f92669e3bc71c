/*
 * Derives an item's displayed values from its authored fields: a price scaled by rarity, and the
 * text ids of its rarity and type. Nothing is cached, so a changed settings factor shows at the
 * next call. Each switch has a default branch, so an unlisted enum value still yields a result.
 */
#include "game/data/ItemData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "game/data/DefinitionCheck.h"
#include "game/framework/GameSettings.h"

int32_t ItemData::Price() const {
    // With no live settings object the default factors are used, so a price is available either
    // way.
    const Orvik::GameSettings* live = Orvik::GameSettings::Instance();
    const Orvik::GameSettings& s = live != nullptr ? *live : Orvik::GameSettings::Defaults();
    float factor;
    switch (rarity) {
        case ItemRarity::COMMON:
            factor = s.multiplier_price_item_common;
            break;
        case ItemRarity::UNCOMMON:
            factor = s.multiplier_price_item_uncommon;
            break;
        case ItemRarity::RARE:
            factor = s.multiplier_price_item_rare;
            break;
        case ItemRarity::LEGENDARY:
            factor = s.multiplier_price_item_legendary;
            break;
        default:
            // An unlisted rarity has no factor: the authored price stands, raised to 0 if
            // negative.
            return std::max(price, 0);
    }
    // A price is paid from the wallet: it saturates at the 32-bit top and is
    // never negative, whatever factor remote configuration sends.
    const float product = factor * static_cast<float>(price);
    // A factor of 1.5 on a price of 25 gives 37.5, so 37.
    return std::max(eng::TruncToInt(product), 0);
}

LanguageantIndex ItemData::localizationRarity() const {
    switch (rarity) {
        case ItemRarity::UNCOMMON:
        case ItemRarity::RARE:
        case ItemRarity::LEGENDARY:
            // Holds only while the rarity text ids follow common in the order of ItemRarity: a
            // rarity of value 2 gives the id two after common.
            return static_cast<LanguageantIndex>(static_cast<int32_t>(LanguageantIndex::common) +
                                                 static_cast<int32_t>(rarity));
        default:
            return LanguageantIndex::common;
    }
}

LanguageantIndex ItemData::localizationItemType() const {
    switch (itemType) {
        case ItemType::SWORD:
            return LanguageantIndex::sword;
        case ItemType::FRUIT:
            return LanguageantIndex::fruit;
        case ItemType::HAT:
            return LanguageantIndex::hat;
        case ItemType::COAT:
            return LanguageantIndex::coat;
        case ItemType::FLAGMENT:
            return LanguageantIndex::flagment;
        default:
            return LanguageantIndex::fighting;
    }
}

void ItemData::Awake() {
    for (const std::string& fault : DefinitionCheck::CheckItemNumbers(*this)) eng::Log::Error(fault);
}
