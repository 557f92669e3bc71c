// Moves a transform's world position to an end point in `jumps` hops, each a
// parabola `power` units high over the straight line between the two points.
#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace eng {

class Transform;

class JumpTween final : public Tween {
public:
    JumpTween(Transform* tf, const glm::vec3& end, float power, int jumps);

protected:
    void Begin() override;
    void Apply(float eased, int cycle) override;
    double Distance() const override;

private:
    Transform* tf;
    glm::vec3 given;
    float power;
    int jumps;
    glm::vec3 from{0}, to{0};
};

}  // namespace eng
