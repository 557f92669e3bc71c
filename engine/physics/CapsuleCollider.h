// A capsule around the collider's centre: `height` end to end along the axis
// given by `direction` (0 x, 1 y, 2 z), rounded with `radius`. Bodies of the
// fighters use it; the height follows the scale on that axis, the radius the
// larger scale of the other two.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
    ENG_TYPE(CapsuleCollider, Collider)
    template <class V>
    void Visit(V& v) {
        Collider::Visit(v);
        v("radius", localRadius);
        v("height", localHeight);
        v("direction", axis);
    }

    float radius() const { return localRadius; }
    void SetRadius(float value);
    float height() const { return localHeight; }
    void SetHeight(float value);
    int direction() const { return axis; }
    void SetDirection(int value);

    float worldRadius() const;
    // Ends of the capsule's inner segment in world space.
    void WorldSegment(glm::vec3& a, glm::vec3& b) const;

protected:
    bool ApplyScale(const glm::vec3& scale) override;
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    glm::vec3 LocalClosest(const glm::vec3& p) const override;
    Bounds WorldBounds() const override;

private:
    glm::vec3 Axis() const;

    float localRadius = 0.5f;
    float localHeight = 2;
    int axis = 1;
    float scaledRadius = -1;
    float halfSegment = -1;  // half the length of the inner segment
};

}  // namespace eng
