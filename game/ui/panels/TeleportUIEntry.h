// One island on the map: its name, the level that opens it, a lock, the
// travel button, and the places of the ship and hint markers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class TeleportUIManager;

class TeleportUIEntry : public eng::Behaviour {
    ENG_TYPE(TeleportUIEntry, eng::Behaviour)
public:
    int32_t sceneIndex = 0;
    // The island's position in the travel data.
    int32_t islandIndex = 0;
    std::string sceneName;
    eng::Ref<eng::Label> nameTmp;
    eng::Ref<eng::Label> levelTmp;
    eng::Ref<eng::Transform> lockImg;
    eng::Ref<eng::Button> btn;
    eng::Ref<TeleportUIManager> uiManager;
    eng::Ref<eng::Transform> shipPoint;
    eng::Ref<eng::Transform> hintPoint;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("sceneIndex", sceneIndex);
        v("islandIndex", islandIndex);
        v("sceneName", sceneName);
        v("nameTmp", nameTmp);
        v("levelTmp", levelTmp);
        v("lockImg", lockImg);
        v("btn", btn);
        v("uiManager", uiManager);
        v("shipPoint", shipPoint);
        v("hintPoint", hintPoint);
    }

    void Start() override;
    void LockMap();
    void UnLockMap();
    void SetData(const std::string& name);
    // Starts the ride to this island; on the island being played, nothing.
    void OnClickTeleport();
};
