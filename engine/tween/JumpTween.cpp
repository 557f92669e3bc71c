/*
 * Begin fixes both ends, and Apply adds the hop height to the straight line between them, on y
 * alone.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace eng {

JumpTween::JumpTween(Transform* tf, const glm::vec3& end, float power, int jumps)
    : tf(tf), given(end), power(power), jumps(std::max(1, jumps)) {
    target = tf;
}

void JumpTween::Begin() {
    from = tf->position();
    to = relative ? from + given : given;
}

void JumpTween::Apply(float eased, int /*cycle*/) {
    glm::vec3 p = from + (to - from) * eased;
    float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps);
    float within = hops - std::floor(hops);
    // The product peaks at 0.25, hence the 4: with 2 jumps, eased 0.25 gives hops 0.5 and the full
    // power.
    p.y += power * 4.0f * within * (1.0f - within);
    tf->SetPosition(p);
}

double JumpTween::Distance() const {
    return glm::length(to - from);
}

}  // namespace eng
