// The fighter the user controls. Other code finds it through `localPlayer`;
// so far it registers itself there and carries its input and camera anchor,
// its movement, targeting and rewards join it as they are built.
#pragma once

#include "engine/core/Transform.h"
#include "game/entities/Entity.h"
#include "game/gameplay/PlayerInput.h"

class Player : public Entity {
    ENG_TYPE(Player, Entity)
public:
    // The first player that started; later ones do not replace it.
    static inline eng::Ref<Player> localPlayer;

    eng::Ref<PlayerInput> input;
    // The camera's anchor on the player; the camera rig follows it.
    eng::Ref<eng::Transform> cameraRoot;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("input", input);
        v("cameraRoot", cameraRoot);
    }

    void Start() override;
    // The player hits only monsters.
    bool CanAttack(Entity* victim) override;
};
