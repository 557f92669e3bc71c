/*
 * Rebuilds the list from scratch on each load: the old slots are cleared, then the template is
 * copied under the container and each copy fills itself from its record.
 */
#include "game/ui/UIRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/CommonsUtils.h"

void UIRewardView::LoadData(const std::vector<RewardData>& rewards) {
    ClearContent();
    UIRewardSlot* source = slotTemplate.Get();
    eng::Transform* parent = rewardsContainer.Get();
    if (source == nullptr || parent == nullptr) {
        // A missing reference is logged only when there were rewards to draw; an empty list just
        // leaves the view.
        if (!rewards.empty())
            eng::Log::Error(gameObject()->name() + ": UIRewardView has no " +
                            (parent == nullptr ? "rewardsContainer" : "slotTemplate"));
        return;
    }
    for (const RewardData& reward : rewards) {
        eng::GameObject* made = eng::Instantiate(source->gameObject(), parent, false);
        // The copy is switched on even when the template itself is kept inactive.
        made->SetActive(true);
        UIRewardSlot* slot = made->GetComponent<UIRewardSlot>();
        slot->LoadData(reward);
        slots.emplace_back(slot);
    }
}

void UIRewardView::ClearContent() {
    slots.clear();
    Commons::Utils::RemoveAllChildren(rewardsContainer.Get());
}
