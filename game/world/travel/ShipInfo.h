// One boat model of a harbour: where the player stands to board it and where
// the ride camera looks from.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class ShipInfo : public eng::Behaviour {
    ENG_TYPE(ShipInfo, eng::Behaviour)
public:
    eng::Ref<eng::Transform> comeBoardPoint;
    eng::Ref<eng::Transform> camPos;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("comeBoardPoint", comeBoardPoint);
        v("camPos", camPos);
    }
};
