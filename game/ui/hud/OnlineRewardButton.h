// The HUD's online-reward button: its badge shows once the current
// milestone is due. Its click is joined in the scene to the HUD's
// OpenOnlineReward.
#pragma once

#include "game/ui/NotifyButton.h"

class UIIngame;

class OnlineRewardButton : public NotifyButton {
    ENG_TYPE(OnlineRewardButton, NotifyButton)
public:
    eng::Ref<UIIngame> ingamePanel;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("ingamePanel", ingamePanel);
    }

    bool ActiveCondition() override;
};
