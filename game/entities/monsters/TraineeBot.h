// The trainees of the second island's training grounds. It is a kind of monster apart in the scene
// data and adds nothing to the monster's set-up or behaviour.
#pragma once

#include "game/entities/monsters/Monster.h"

class TraineeBot : public Monster {
    ENG_TYPE(TraineeBot, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
};
