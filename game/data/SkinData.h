// One authored skin: its unique name, how it unlocks, its price group and the
// stat points it adds. Read by the player's skin, the wardrobe and the rival fighters.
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

class SkinData : public eng::Asset {
    ENG_TYPE(SkinData, eng::Asset)

    std::string skinName;
    // Templates of the body model and of the skin's parts.
    eng::Ref<eng::GameObject> baseModel;
    eng::Ref<eng::GameObject> skinModelTemplate;
    eng::Ref<eng::Sprite> icon;
    // Material assets of the body's parts, put on the body model by the skin.
    eng::Ref<eng::Object> bodyMaterial;
    eng::Ref<eng::Object> faceMaterial;
    eng::Ref<eng::Object> hairMaterial;
    eng::Ref<eng::Object> skirtMaterial;
    UnlockType unlockType = UnlockType::FREE;
    SkinGroup skinGroup = SkinGroup::Group1;
    ModelBaseType baseType = ModelBaseType::QUEMBA;
    int32_t meleeBonus = 0;
    int32_t fruitBonus = 0;
    int32_t swordBonus = 0;
    int32_t defenseBonus = 0;

    // The settings' price of the skin's group (the settings' defaults when
    // there is no settings asset), never below 0: rewarded ads for a
    // WATCH_ADS skin, else gold or gems.
    int32_t Price() const;
    // "Melee", "Defense", "Sword", "Kelvo Fruit" with "+n", only for bonuses above zero.
    std::vector<AbilityInfo> GetAbilityInfos() const;
    // Checks the loaded bonuses; a negative one is logged and taken as 0.
    void Awake() override;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("skinName", skinName);
        v("baseModel", baseModel);
        v("skinModelTemplate", skinModelTemplate);
        v("icon", icon);
        v("bodyMaterial", bodyMaterial);
        v("faceMaterial", faceMaterial);
        v("hairMaterial", hairMaterial);
        v("skirtMaterial", skirtMaterial);
        v("unlockType", unlockType);
        v("skinGroup", skinGroup);
        v("baseType", baseType);
        v("meleeBonus", meleeBonus);
        v("fruitBonus", fruitBonus);
        v("swordBonus", swordBonus);
        v("defenseBonus", defenseBonus);
    }
};
