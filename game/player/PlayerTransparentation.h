// Keeps the player in view: every fifth frame the scenery between the camera
// and the player's body and head (either way along the line, so scenery the
// camera is inside counts too) is made see-through, and what no longer stands
// in the way gets its own materials back, each object once. The ray also finds
// trigger colliders: the islands give their crowns and roofs triggers, which
// block no one and stay out of the navigation mesh.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/EntityComponent.h"
#include "game/player/TransparentObject.h"

class Player;

class PlayerTransparentation : public EntityComponent {
    ENG_TYPE(PlayerTransparentation, EntityComponent)
public:
    static constexpr int kEveryFrames = 5;

    eng::Ref<Player> player;
    eng::Ref<eng::Transform> cameraTransfrom;
    std::vector<eng::Ref<TransparentObject>> currentlyInTheWay;
    std::vector<eng::Ref<TransparentObject>> transparentObjects;
    eng::LayerMask transparentObjectLayer;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("player", player);
        v("transparentObjectLayer", transparentObjectLayer);
    }

    void InitComponent(bool active) override;
    void Update() override;
    // One check of what stands in the way.
    void CheckOccluders();
};

// The player and its parts refer to each other; see the end of Entity.h.
#include "game/player/Player.h"
