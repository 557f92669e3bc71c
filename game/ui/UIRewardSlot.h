// One reward drawn in a list: its picture sized for its kind, the amount of
// gold and gems, and the rarity frame of an equipment reward. Made by the
// reward list view (UIRewardView) from its slot template, one per record.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemData.h"
#include "game/data/RewardData.h"

class UIRewardSlot : public eng::Behaviour {
    ENG_TYPE(UIRewardSlot, eng::Behaviour)
public:
    // The rarity frame behind the icon.
    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Label> amountTxt;
    // By ItemRarity, COMMON to LEGENDARY.
    std::vector<eng::Ref<eng::Sprite>> rarityFrames;
    // The item of an equipment reward, as last looked up.
    eng::Ref<ItemData> data;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("bg", bg);
        v("icon", icon);
        v("amountTxt", amountTxt);
        v("rarityFrames", rarityFrames);
        v("data", data);
    }

    void LoadData(const RewardData& reward);
    // How much the icon's native size is scaled for a kind of reward.
    static float GetViewScale(RewardType type);
    // Where the icon sits; for EQUIPMENT by the item in `data`.
    glm::vec2 GetViewAnchorPos(RewardType type) const;
};
