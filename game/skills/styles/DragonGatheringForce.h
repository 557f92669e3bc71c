// The energy balls that gather round a dragon fighter: shown at full size at
// once, or shrunk away over a quarter second. An animation event or a scene
// hook calls ChangeBallState.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class DragonGatheringForce : public eng::Behaviour {
    ENG_TYPE(DragonGatheringForce, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::Transform>> ballEffect;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("ballEffect", ballEffect);
    }
    static void Operations(eng::OpTable<DragonGatheringForce>& ops) {
        ops("ChangeBallState", &DragonGatheringForce::ChangeBallState);
    }

    void ChangeBallState(bool state);
};
