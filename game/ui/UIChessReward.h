// The obtained-item card: the item's icon, name, rarity border, amount and
// fragment mark, flying from a start point to its place while it grows from
// nothing, then a callback. The chest opening, the wheel's prize and the
// fragment merge show their item on it.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemData.h"

class UIChessReward : public eng::Behaviour {
    ENG_TYPE(UIChessReward, eng::Behaviour)
public:
    // The card's frame, and the part that flies.
    eng::Ref<eng::Image> frameRarity;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Label> itemNameTxt;
    eng::Ref<eng::Label> amountTxt;
    // Shown on a fragment.
    eng::Ref<eng::GameObject> flagIcon;
    // By ItemRarity, COMMON to LEGENDARY.
    std::vector<eng::Ref<eng::Sprite>> rarityBorders;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frameRarity", frameRarity);
        v("icon", icon);
        v("itemNameTxt", itemNameTxt);
        v("amountTxt", amountTxt);
        v("flagIcon", flagIcon);
        v("rarityBorders", rarityBorders);
    }

    // Shows the item (`amount` pieces, written "x{0}" above one) and flies the
    // card from the anchored position `startPos` to `target` in 0.3 s,
    // growing from scale 0 to 1; `callback` (may be empty) runs on landing.
    void Show(const ItemData* item, glm::vec2 startPos, glm::vec2 target, std::function<void()> callback,
              int amount);
    void Hide();
    // A fragment's name is its item's name and five more characters.
    static std::string DisplayName(const ItemData& item);

private:
    eng::TweenHandle flight, growth;
};
