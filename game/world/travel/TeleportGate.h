// An island's harbour: walking into it opens the island map; it holds the
// boarding spots, the boat that sails with its three models (smallest first),
// where the boat sails to, the ride camera and the wake. The boat shown is
// chosen once, when the island loads, by the player's level.
#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"
#include "game/world/travel/ShipInfo.h"

class TeleportManager;

class TeleportGate : public eng::Behaviour {
    ENG_TYPE(TeleportGate, eng::Behaviour)
public:
    int32_t sceneIndex = 0;
    eng::Ref<eng::Transform> comeBoardPoint;
    eng::Ref<eng::Transform> onBoardPoint;
    eng::Ref<eng::Transform> board;
    eng::Ref<eng::Transform> targetPoint;
    eng::Ref<eng::Transform> teleportCamera;
    eng::Ref<eng::ParticleSystem> boardEffect;
    std::array<eng::Ref<ShipInfo>, 3> shipInfo;
    eng::Ref<TeleportManager> teleportManager;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("sceneIndex", sceneIndex);
        v("comeBoardPoint", comeBoardPoint);
        v("onBoardPoint", onBoardPoint);
        v("board", board);
        v("targetPoint", targetPoint);
        v("teleportCamera", teleportCamera);
        v("boardEffect", boardEffect);
        v("shipInfo", shipInfo);
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    // Shows the boat for `level` (the rowing boat below the second island's
    // level, the sloop below the fourth's, else the ship) and puts the ride
    // camera at its view; the rowing boat's deck is also where the player rides.
    void OnLoadShip(int32_t level);
    // Which of the three boats `level` takes.
    static int ShipFor(int32_t level, int32_t secondIslandLevel, int32_t fourthIslandLevel);

private:
    bool shipLoaded = false;
};
