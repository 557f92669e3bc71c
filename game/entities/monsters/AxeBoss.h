// The first island's boss, the axe chief. It is a kind of monster apart in the scene
// data and adds nothing to the monster's set-up or behaviour.
#pragma once

#include "game/entities/monsters/Monster.h"

class AxeBoss : public Monster {
    ENG_TYPE(AxeBoss, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
};
