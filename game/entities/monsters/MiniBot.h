// A small kind of monster that no island places yet. It is a kind apart in the
// scene data and adds nothing to the monster's set-up or behaviour.
#pragma once

#include "game/entities/monsters/Monster.h"

class MiniBot : public Monster {
    ENG_TYPE(MiniBot, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
};
