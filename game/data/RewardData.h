// One reward of a popup, a calendar day, a milestone or a treasure slot.
// `text` is the skin name, the item name or the decimal amount.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameEnums.h"

struct RewardData {
    RewardType type = RewardType::GOLD;
    std::string text;
    eng::Ref<eng::Sprite> icon;

    RewardData() = default;
    RewardData(RewardType type, std::string text, eng::Ref<eng::Sprite> icon)
        : type(type), text(std::move(text)), icon(icon) {}

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("text", text);
        v("icon", icon);
    }
};
