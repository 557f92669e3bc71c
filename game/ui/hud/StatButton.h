// The HUD's stat button: its badge shows while the local player has stat
// points to spend; a click opens the game manager's stat panel.
#pragma once

#include "game/ui/NotifyButton.h"

class Player;

class StatButton : public NotifyButton {
    ENG_TYPE(StatButton, NotifyButton)
public:
    // The local player once found; empty until then.
    eng::Ref<Player> player;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("player", player);
    }

    bool ActiveCondition() override;
    void OnClick() override;
};
