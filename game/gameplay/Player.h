// The fighter the user controls. Other code finds it through `localPlayer`;
// so far it only registers itself there, its movement, input, targeting and
// rewards join it as they are built.
#pragma once

#include "game/gameplay/Entity.h"

class Player : public Entity {
    ENG_TYPE(Player, Entity)
public:
    // The first player that started; later ones do not replace it.
    static inline eng::Ref<Player> localPlayer;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
    }

    void Start() override;
};
