// The monkeys of the first island's jungle. It is a kind of monster apart in the scene
// data and adds nothing to the monster's set-up or behaviour.
#pragma once

#include "game/entities/monsters/Monster.h"

class MonkeyBot : public Monster {
    ENG_TYPE(MonkeyBot, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
};
