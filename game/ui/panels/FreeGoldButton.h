// The free gold pack's button: badge and countdown of its pack; the pack's
// own button claims it.
#pragma once

#include "game/ui/panels/FreePackButton.h"
#include "game/ui/panels/UIGoldPack.h"

class FreeGoldButton : public FreePackButton {
    ENG_TYPE(FreeGoldButton, FreePackButton)
public:
    eng::Ref<UIGoldPack> goldPack;

    template <class V>
    void Visit(V& v) {
        FreePackButton::Visit(v);
        v("goldPack", goldPack);
    }

protected:
    UIFreePack* Pack() const override;
};
