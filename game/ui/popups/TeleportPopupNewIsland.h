// Announces an island a level-up has just opened, with a button that walks
// the player to the harbour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class TeleportManager;

class TeleportPopupNewIsland : public eng::Behaviour {
    ENG_TYPE(TeleportPopupNewIsland, eng::Behaviour)
public:
    // The popup drops in from this height, overshoots to kOvershoot and settles at 0.
    static constexpr float kDropFrom = 1000;
    static constexpr float kOvershoot = -50;

    eng::Ref<TeleportManager> teleportManager;
    eng::Ref<eng::Transform> popup;
    eng::Ref<eng::Image> islandIcon;
    eng::Ref<eng::Label> islandName;
    eng::Ref<eng::Button> trackBtn;
    eng::Ref<eng::Button> closeBtn;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("teleportManager", teleportManager);
        v("popup", popup);
        v("islandIcon", islandIcon);
        v("islandName", islandName);
        v("trackBtn", trackBtn);
        v("closeBtn", closeBtn);
    }

    void Start() override;
    void ShowPopup();
    void OnClickTrack();
    void OnClickClose();
};
