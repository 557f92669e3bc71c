// The free button of a gem or gold pack: its badge shows while the pack is
// due and under its daily cap, and under it the time to the next free pack
// counts down, redrawn every frame in the current language. FreeGemButton
// and FreeGoldButton name their own pack.
#pragma once

#include "engine/ui/Label.h"
#include "game/ui/NotifyButton.h"

class UIFreePack;

class FreePackButton : public NotifyButton {
    ENG_TYPE(FreePackButton, NotifyButton)
public:
    eng::Ref<eng::Label> nextClaimTimeTxt;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("nextClaimTimeTxt", nextClaimTimeTxt);
    }

    bool ActiveCondition() override;
    void Update() override;

protected:
    virtual UIFreePack* Pack() const = 0;
};
