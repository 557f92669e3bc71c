// The reward popup: one slot per granted reward (its icon and amount or
// name). The game manager shows it after granting and hangs the counters'
// fly animations on `callback`, which runs once when the player closes it.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "game/data/RewardData.h"

class UIRewardPopup : public eng::Behaviour {
    ENG_TYPE(UIRewardPopup, eng::Behaviour)
public:
    eng::Ref<eng::Transform> frame;
    // Parent of the slots; the slot template carries an Image and, below it, a Label.
    eng::Ref<eng::Transform> slotContainer;
    eng::Ref<eng::GameObject> slotTemplate;
    eng::Ref<eng::Button> closeBtn;
    // Screen position of each shown slot, by the reward's index; filled a frame after opening.
    std::vector<glm::vec2> slotsPos;
    // Runs once when the player closes the popup, before it animates shut.
    std::function<void()> callback;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("slotContainer", slotContainer);
        v("slotTemplate", slotTemplate);
        v("closeBtn", closeBtn);
    }

    void Awake() override;

    void Show(const std::vector<RewardData>& rewards);
    // The close button's handler.
    void OnClose();
    // The screen position of slot i, or the screen's centre when there is none.
    glm::vec2 SlotPosition(size_t index) const;

private:
    eng::Routine RecordSlotPositions();
    void ClearSlots();

    std::vector<eng::Ref<eng::GameObject>> slots;
    eng::SequenceHandle animation;
};
