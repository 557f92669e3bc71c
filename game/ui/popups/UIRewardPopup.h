// The reward popup: what the game manager has just granted, one slot per
// reward. The manager shows it (GameManager::ClaimReward), then hangs the
// rewards' flights to the HUD on its callback, which runs once when the
// player closes it; each flight starts from its reward's slot.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/data/RewardData.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/UIRewardView.h"

class UIRewardPopup : public eng::Behaviour {
    ENG_TYPE(UIRewardPopup, eng::Behaviour)
public:
    eng::Ref<eng::Transform> frame;
    eng::Ref<UIRewardView> view;
    eng::Ref<eng::Button> closeBtn;
    // The frame's own button: a tap anywhere on it closes too.
    eng::Ref<eng::Button> frameBtn;
    // Screen position of each slot, in list order; the popup's centre until
    // the slots have been laid out (a frame after Show).
    std::vector<glm::vec2> slotsPos;
    // Runs once when the popup closes, before it shrinks away.
    std::function<void()> callback;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("view", view);
        v("closeBtn", closeBtn);
        v("frameBtn", frameBtn);
    }
    static void Operations(eng::OpTable<UIRewardPopup>& ops) { ops("Close", &UIRewardPopup::Close); }

    void OnEnable() override;

    void Show(const std::vector<RewardData>& rewards);
    void SetCallback(std::function<void()> action);
    // Runs the callback, then shrinks away; no click sound. Ignored while
    // the popup is already closing.
    void Close();
    // Where slot i stands on the screen now; the screen's centre when there is no such slot.
    glm::vec2 SlotPosition(size_t index) const;

private:
    eng::Routine RecordSlotPositions();
    void RecordNow();

    PopupAnimation::JoinOnce buttons;
    int shows = 0;
    PopupAnimation::Motion motion{PopupAnimation::Style::Sideways()};
};
