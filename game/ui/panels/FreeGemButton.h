// The free gem pack's button: badge and countdown of its pack; the pack's
// own button claims it.
#pragma once

#include "game/ui/panels/FreePackButton.h"
#include "game/ui/panels/UIGemPack.h"

class FreeGemButton : public FreePackButton {
    ENG_TYPE(FreeGemButton, FreePackButton)
public:
    eng::Ref<UIGemPack> gemPack;

    template <class V>
    void Visit(V& v) {
        FreePackButton::Visit(v);
        v("gemPack", gemPack);
    }

protected:
    UIFreePack* Pack() const override;
};
