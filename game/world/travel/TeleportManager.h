// The boat ride between islands, and the one manager of it, kept across
// island changes (a later one is destroyed at once). A ride loads the target
// island in the background with its activation held, walks the player aboard,
// sails between fades to black, lets the island activate once the screen is
// black, saves it as the island to start on, unloads the old island and puts
// the player at the new one's respawn point with fresh rival fighters and the
// quest state reloaded. It also drives the island map and the new-island
// popup on level-ups. A file using it also includes the map's and the popup's
// headers (their references point both ways).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"
#include "game/world/Map.h"
#include "game/world/travel/TeleportData.h"

class Level;
class TeleportGate;
class TeleportPopupNewIsland;
class TeleportUIManager;

class TeleportManager : public eng::Behaviour {
    ENG_TYPE(TeleportManager, eng::Behaviour)
public:
    // A walk to the boarding spot that has not arrived this long after the
    // ride started puts the player on the spot, so the ride always ends.
    static constexpr float kBoardingWalkSeconds = 15;

    static inline eng::Ref<TeleportManager> Instance;

    eng::Ref<TeleportData> teleportData;
    eng::Ref<TeleportUIManager> teleportUIManager;
    eng::Ref<TeleportPopupNewIsland> teleportPopupNewIsland;
    SoundManager::Clip teleportClip;
    // Each time the player enters a gate and the map opens.
    eng::Event<> showMapAction;
    eng::Scene currentScene;
    int32_t currentTelepostIndex = 0;
    eng::Ref<Map> map;
    eng::TweenHandle moveBoardTween;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("teleportData", teleportData);
        v("teleportUIManager", teleportUIManager);
        v("teleportPopupNewIsland", teleportPopupNewIsland);
        v("teleportClip", teleportClip);
        v("showMapAction", showMapAction);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStartTeleport(int32_t sceneIndex, const std::string& sceneName);
    void PlayerCome();
    void PlayerLeave();
    void LoadUI();
    void BlockUI();
    void ShowPopupNewIsland(int32_t level);
    void OnClickGoToHarbour();

    TeleportGate* FindCurrenTeleportGate() const;
    eng::Transform* GetOnBoardPoint() const;
    eng::Transform* GetComeBoardPoint() const;
    eng::Transform* GetBoard() const;
    eng::Transform* GetTargetPoint() const;
    void ActiveTeleportCam(bool active) const;
    glm::vec3 FindAnotherTeleportGate() const;

    // A ride runs, from its start to the end of the removal routine.
    bool riding() const { return rideRunning; }
    // The voyage has faded to black (boarding step B4).
    bool voyageDone() const { return doneVoyage; }

private:
    eng::Routine Ride(std::string sceneName);
    eng::Routine RemoveOldIsland();
    // The boarding steps B1 to B4, chained by the fades.
    void OnBoardingSpot();
    void FadeBlack(float alpha, float duration, float delay, std::function<void()> then);
    eng::Transform* Fallback() const;

    bool rideRunning = false;
    bool boarded = false;
    bool doneVoyage = false;
    eng::Ref<Level> playerLevel;
    eng::ListenerId levelListener = 0;
};
