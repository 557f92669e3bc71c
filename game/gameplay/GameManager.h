// The game's central scene component, reached through `Instance`. For now it
// holds the no-internet popup that the connectivity check and the ad
// controller raise; the wallet, boosts, rewards and pools join it later.
#pragma once

#include "engine/core/Runtime.h"
#include "game/ui/UIConfirmPopup.h"

class GameManager : public eng::Behaviour {
    ENG_TYPE(GameManager, eng::Behaviour)
public:
    // The first instance created; a later one leaves it and stays alive.
    static inline eng::Ref<GameManager> Instance;

    eng::Ref<UIConfirmPopup> noInternetPopup;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("noInternetPopup", noInternetPopup);
    }

    void Awake() override;

    // Closable unless the settings require a connection; yes opens the
    // device's Wi-Fi settings.
    void ShowNoInternetPopup();
    void HideInternetPopup();
};
