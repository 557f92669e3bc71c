/*
 * Fills a slot from one reward record: the picture and its size first, then the item and rarity
 * frame of an equipment reward, then the picture's position and the amount label. The item found
 * is kept in `data`, which GetViewAnchorPos reads, so the lookup has to come before the placement.
 */
#include "game/ui/UIRewardSlot.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameDatabase.h"

float UIRewardSlot::GetViewScale(RewardType type) {
    switch (type) {
        case RewardType::SKIN:
            return 1.18f;
        case RewardType::GOLD:
        case RewardType::GEM:
            return 0.8f;
        default:
            return 1.0f;
    }
}

glm::vec2 UIRewardSlot::GetViewAnchorPos(RewardType type) const {
    switch (type) {
        case RewardType::GOLD:
        case RewardType::GEM:
            return {0, 19};
        case RewardType::EQUIPMENT: {
            // A hat sits 10 lower than other equipment; an item that was not found is placed at 0.
            const ItemData* item = data.Get();
            return {0, item != nullptr && item->itemType == ItemType::HAT ? -10.0f : 0.0f};
        }
        default:
            return {0, 0};
    }
}

void UIRewardSlot::LoadData(const RewardData& reward) {
    eng::Image* picture = icon.Get();
    if (picture != nullptr) {
        picture->sprite = reward.icon;
        picture->SetNativeSize();
        eng::RectTransform* rect = picture->rectTransform();
        // SetNativeSize has just reset the size, so filling a slot twice does not scale it twice:
        // a 100 x 100 picture becomes 80 x 80 for gold each time.
        rect->SetSizeDelta(rect->sizeDelta() * GetViewScale(reward.type));
    }
    if (reward.type == RewardType::EQUIPMENT) {
        const GameDatabase* database = GameDatabase::Instance();
        data = database != nullptr ? database->GetItemDataByName(reward.text) : nullptr;
        if (const ItemData* item = data.Get()) {
            const size_t rarity = static_cast<size_t>(item->rarity);
            // The rarity is the index into the frames; when the list is too short for it, the
            // frame keeps its present sprite.
            if (eng::Image* frame = bg.Get(); frame != nullptr && rarity < rarityFrames.size())
                frame->sprite = rarityFrames[rarity];
        } else {
            eng::Log::Error("Not found equipment with name:" + reward.text);
        }
    }
    if (picture != nullptr) picture->rectTransform()->SetAnchoredPosition(GetViewAnchorPos(reward.type));
    if (eng::Label* amount = amountTxt.Get()) {
        amount->gameObject()->SetActive(reward.type == RewardType::GOLD || reward.type == RewardType::GEM);
        amount->SetText(reward.text);
    }
}
