// A monster: it attacks everything that is not a monster. Its state machine,
// stats and respawn join it with the monsters.
#pragma once

#include "game/entities/Entity.h"

class Monster : public Entity {
    ENG_TYPE(Monster, Entity)
public:
    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
    }

    bool CanAttack(Entity* victim) override;
};
