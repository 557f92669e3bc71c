// Proportions of a body built from a plan: each is a factor on the plan's
// numbers for the parts it stretches (1 everywhere is the plan as written).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Enum.h"

namespace eng {

// Which proportion stretches a part (and the joints and anchors under it).
enum class BodyScale { Fixed, Torso, Head, Arm, Leg };
ENG_ENUM(BodyScale, Fixed, Torso, Head, Arm, Leg)

struct BodyShape {
    float height = 1;     // everything
    float head = 1;       // head and what sits on it
    float girth = 1;      // width and depth of torso and limbs
    float armLength = 1;  // along the arms
    float legLength = 1;  // along the legs

    template <class V>
    void Visit(V& v) {
        v("height", height);
        v("head", head);
        v("girth", girth);
        v("armLength", armLength);
        v("legLength", legLength);
    }

    // The factors on x, y and z of a part stretched by `scale`; limbs run along y.
    glm::vec3 Factor(BodyScale scale) const {
        switch (scale) {
            case BodyScale::Torso:
                return glm::vec3(girth, 1, girth) * height;
            case BodyScale::Head:
                return glm::vec3(head) * height;
            case BodyScale::Arm:
                return glm::vec3(girth, armLength, girth) * height;
            case BodyScale::Leg:
                return glm::vec3(girth, legLength, girth) * height;
            case BodyScale::Fixed:
                break;
        }
        return glm::vec3(height);
    }
};

}  // namespace eng
