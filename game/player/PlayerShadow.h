// The blob shadow under the player: it lies on the last ground point found
// below the player and shrinks with the player's height above it, gone from
// about 8.3 units up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"

class Player;

class PlayerShadow : public eng::Behaviour {
    ENG_TYPE(PlayerShadow, eng::Behaviour)
public:
    static constexpr float kShrinkPerUnit = 0.12f;

    eng::Ref<Player> player;
    eng::Ref<eng::GameObject> view;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("player", player);
        v("view", view);
    }

    void LateUpdate() override;
};

// The player and its parts refer to each other; see the end of Entity.h.
#include "game/player/Player.h"
