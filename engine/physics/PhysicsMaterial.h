// Surface response of a collider when a rigid body bounces on it: bounciness
// and friction, and how two touching surfaces combine theirs.
#pragma once

#include <string>

#include "engine/core/Enum.h"

namespace eng {

enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };
ENG_ENUM(PhysicsCombine, Average, Minimum, Multiply, Maximum)

struct PhysicsMaterial {
    float bounciness = 0;  // 0 keeps no speed along the normal, 1 keeps all of it
    float dynamicFriction = 0.6f;
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;

    template <class V>
    void Visit(V& v) {
        v("bounciness", bounciness);
        v("dynamicFriction", dynamicFriction);
        v("frictionCombine", frictionCombine);
        v("bounceCombine", bounceCombine);
    }

    // The rule of the two surfaces: the higher-ranked mode wins (Maximum over
    // Multiply over Minimum over Average).
    static float Combine(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);
};

}  // namespace eng
