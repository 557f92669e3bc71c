// The bandits of the first island's cove. It is a kind of monster apart in the scene
// data and adds nothing to the monster's set-up or behaviour.
#pragma once

#include "game/entities/monsters/Monster.h"

class BanditBot : public Monster {
    ENG_TYPE(BanditBot, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
};
