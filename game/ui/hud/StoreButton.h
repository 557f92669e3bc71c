// The HUD's store button: every 3 s (the first at once) it asks the store
// whether a free pack is due, and its badge follows; a click opens the store.
#pragma once

#include "game/ui/NotifyButton.h"

class UIStore;

class StoreButton : public NotifyButton {
    ENG_TYPE(StoreButton, NotifyButton)
public:
    static constexpr float kReloadSeconds = 3;

    eng::Ref<UIStore> storePanel;
    bool hasFreeItem = false;

    template <class V>
    void Visit(V& v) {
        NotifyButton::Visit(v);
        v("storePanel", storePanel);
    }
    static void Operations(eng::OpTable<StoreButton>& ops) { ops("Reload", &StoreButton::Reload); }

    void Start() override;
    bool ActiveCondition() override { return hasFreeItem; }
    void OnClick() override;
    void Reload();
};
