// A list of rewards, one slot per record, laid out by its container: the
// daily calendar's days, the online rewards and the reward popup show their
// rewards through it.
#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "game/data/RewardData.h"
#include "game/ui/UIRewardSlot.h"

class UIRewardView : public eng::Behaviour {
    ENG_TYPE(UIRewardView, eng::Behaviour)
public:
    // Parent of the slots.
    eng::Ref<eng::Transform> rewardsContainer;
    // Copied once per record.
    eng::Ref<UIRewardSlot> slotTemplate;
    // The slots of the last fill, in record order.
    std::vector<eng::Ref<UIRewardSlot>> slots;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("rewardsContainer", rewardsContainer);
        v("slotTemplate", slotTemplate);
    }

    // Empties the view, then draws one slot per record, in order.
    void LoadData(const std::vector<RewardData>& rewards);
    // Forgets the slots and destroys every object under the container (at
    // the end of the frame), whoever made it.
    void ClearContent();
};
