// The rating prompt's trigger: on the player's level-ups it opens the
// prompt first at `rating_app_level`, then every `rating_app_loop_level`
// levels, until the player has rated (saved as "IRAData"), and only while
// `rating_app_active` allows it. The popup itself is a template made here.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "game/data/IARData.h"

class Level;

class IARManager : public eng::Behaviour {
    ENG_TYPE(IARManager, eng::Behaviour)
public:
    // The popup to create.
    eng::Ref<eng::GameObject> iarPanel;
    // Parent of the created popup (a canvas).
    eng::Ref<eng::Transform> panelParent;
    eng::Ref<eng::GameObject> newIarPanel;
    IARData data;
    int32_t levelActive = 5;
    int32_t levelLoop = 5;
    bool activeIAR = false;
    eng::Ref<Level> playerLevel;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("iarPanel", iarPanel);
        v("panelParent", panelParent);
        v("levelActive", levelActive);
        v("levelLoop", levelLoop);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowIARPanelByLevel();
    void ShowIARPanel();
    void RateAppDone();

    // Whether level L opens the prompt.
    static bool ShowsAt(int32_t level, int32_t first, int32_t loop);

private:
    eng::ListenerId levelListener = 0;
};
