// One weapon button of the HUD, for one weapon kind: its icon, mastery level
// and the marker of the weapon in use. A tap asks the HUD to switch to it.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameEnums.h"

class UIWeaponSlot : public eng::Behaviour {
    ENG_TYPE(UIWeaponSlot, eng::Behaviour)
public:
    // FIGHTING, SWORD or FRUIT.
    ItemType itemType = ItemType::FIGHTING;
    eng::Ref<eng::Button> slotBtn;
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::GameObject> focusImg;
    eng::Ref<eng::Label> levelTxt;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("itemType", itemType);
        v("slotBtn", slotBtn);
        v("iconImg", iconImg);
        v("focusImg", focusImg);
        v("levelTxt", levelTxt);
    }

    void Start() override;
    void OnClickEvent();
    void OnSelect();
    void UnSelect();
    // "Lv.{level}" and the icon.
    void LoadData(int32_t level, eng::Sprite* icon);
    void UpdateLevel(int32_t level);
};
