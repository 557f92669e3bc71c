// Taps on non-player characters: a touch that begins over one (not over a
// HUD control; the camera pad under them all is the world) interacts with it
// when the player stands within its range.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "game/entities/EntityComponent.h"

class PlayerInteraction : public EntityComponent {
    ENG_TYPE(PlayerInteraction, EntityComponent)
public:
    static constexpr float kReach = 999;

    eng::LayerMask interactLayer;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("interactLayer", interactLayer);
    }

    void Update() override;

    // Where touches began this frame; on a desktop without touches the left
    // mouse button going down is the one finger.
    static std::vector<glm::vec2> PointerDowns();
    // A control of the interface, not the camera pad, is the first under the point.
    static bool OverInterface(glm::vec2 screen);
};
