/*
 * Fills the card from an item, then runs two tweens of 0.3 s side by side: one scales the whole
 * card, the other moves its frame, and the end of the move runs the callback. A new Show during a
 * flight kills both tweens before it starts its own. A null item still flies, with no picture and
 * an empty name.
 */
#include "game/ui/UIChessReward.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

std::string UIChessReward::DisplayName(const ItemData& item) {
    if (item.itemType != ItemType::FLAGMENT) return item.itemName;
    // A fragment's name loses its last five bytes: 12 bytes keep the first 7, and 5 or fewer leave
    // an empty name. The test keeps the unsigned subtraction from wrapping.
    const size_t keep = item.itemName.size() > 5 ? item.itemName.size() - 5 : 0;
    return item.itemName.substr(0, keep);
}

void UIChessReward::Show(const ItemData* item, glm::vec2 startPos, glm::vec2 target,
                         std::function<void()> callback, int amount) {
    gameObject()->SetActive(true);
    if (eng::Label* label = amountTxt.Get()) {
        label->SetText(eng::Format("x{0}", amount));
        label->gameObject()->SetActive(amount > 1);
    }
    const bool fragment = item != nullptr && item->itemType == ItemType::FLAGMENT;
    if (eng::GameObject* mark = flagIcon.Get()) mark->SetActive(fragment);
    if (eng::Image* picture = icon.Get()) picture->sprite = item != nullptr ? item->icon : nullptr;
    if (eng::Label* name = itemNameTxt.Get()) name->SetText(item != nullptr ? DisplayName(*item) : "");
    flight.Kill();
    growth.Kill();
    eng::Image* frame = frameRarity.Get();
    if (frame != nullptr && item != nullptr) {
        const size_t rarity = static_cast<size_t>(item->rarity);
        // A rarity beyond the list leaves the border as it was; a negative one becomes a huge
        // size_t and is skipped too.
        if (rarity < rarityBorders.size()) frame->sprite = rarityBorders[rarity];
    }
    transform()->SetLocalScale(glm::vec3(0));
    eng::RectTransform* rect = frame != nullptr ? frame->rectTransform() : nullptr;
    // Without a frame nothing can fly, so the card appears at full size and the callback runs
    // before Show returns.
    if (rect == nullptr) {
        transform()->SetLocalScale(glm::vec3(1));
        if (callback) callback();
        return;
    }
    rect->SetAnchoredPosition(startPos);
    eng::Ref<eng::RectTransform> moving(rect);
    growth = eng::Tweens::Scale(transform(), 1.0f, 0.3f);
    flight = eng::Tweens::To<glm::vec2>(
                 [moving] { return moving.Get() ? moving.Get()->anchoredPosition() : glm::vec2(0); },
                 [moving](glm::vec2 p) {
                     if (eng::RectTransform* r = moving.Get()) r->SetAnchoredPosition(p);
                 },
                 target, 0.3f)
                 .SetOwner(rect)
                 .OnComplete([callback] {
                     if (callback) callback();
                 });
}

void UIChessReward::Hide() {
    flight.Kill();
    growth.Kill();
    gameObject()->SetActive(false);
}
