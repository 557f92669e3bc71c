// The island map: one entry per island, locked below its unlock level, a ship
// marker on the island being played and a hint marker on the furthest island
// the player may reach. Choosing another unlocked island starts the ride. Its
// full-screen black image is the ride's fade.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class TeleportData;
class TeleportManager;
class TeleportUIEntry;

class TeleportUIManager : public eng::Behaviour {
    ENG_TYPE(TeleportUIManager, eng::Behaviour)
public:
    eng::Ref<TeleportManager> teleportManager;
    eng::Ref<eng::Transform> uiPanel;
    eng::Ref<eng::Transform> uiBlock;
    eng::Ref<eng::Transform> uiShip;
    eng::Ref<eng::Transform> uiHint;
    eng::Ref<eng::Image> blackImage;
    eng::Ref<eng::Button> btnOpenUI;
    eng::Ref<eng::Button> btnCloseUI;
    // By island scene name.
    std::map<std::string, eng::Ref<TeleportUIEntry>> entries;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("teleportManager", teleportManager);
        v("uiPanel", uiPanel);
        v("uiBlock", uiBlock);
        v("uiShip", uiShip);
        v("uiHint", uiHint);
        v("blackImage", blackImage);
        v("btnOpenUI", btnOpenUI);
        v("btnCloseUI", btnCloseUI);
        v("entries", entries);
    }

    // Locks and markers for the local player's level and the active island;
    // the first call also binds the open and close buttons.
    void OnLoadUI(const TeleportData& data);
    void OnShowUI(bool show);
    void OnBlockUI();
    // Hides the blocking overlay again once a ride has arrived.
    void OnUnBlockUI();
    void OnStateBtn(bool show);
    void OnClickTeleport(int32_t sceneIndex, const std::string& sceneName);

private:
    bool buttonsBound = false;
};
