/*
 * Picks one combining rule for two touching surfaces and applies it to their values.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace eng {

float PhysicsMaterial::Combine(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    // Enumerator order is the ranking, so reordering the enum changes results.
    switch (std::max(modeA, modeB)) {
        case PhysicsCombine::Minimum:
            return std::min(a, b);
        case PhysicsCombine::Multiply:
            return a * b;
        case PhysicsCombine::Maximum:
            return std::max(a, b);
        case PhysicsCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace eng
