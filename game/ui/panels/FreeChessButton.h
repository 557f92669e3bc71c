// A chest's free button: its badge shows while the chest is free now, and a
// click asks for the rewarded ad of the free chest.
#pragma once

#include "game/ui/NotifyButton.h"

class UIChess;

class FreeChessButton : public NotifyButton {
    ENG_TYPE(FreeChessButton, NotifyButton)
public:
    eng::Ref<UIChess> chess;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("chess", chess);
    }

    bool ActiveCondition() override;
    // The chest's claim plays the click sound itself.
    void OnClick() override;
};
