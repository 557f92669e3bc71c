// A ball around the collider's centre. Its radius grows with the largest
// scale of the transform on any axis.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
    ENG_TYPE(SphereCollider, Collider)
    template <class V>
    void Visit(V& v) {
        Collider::Visit(v);
        v("radius", localRadius);
    }

    float radius() const { return localRadius; }
    void SetRadius(float value);
    float worldRadius() const;

protected:
    bool ApplyScale(const glm::vec3& scale) override;
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    glm::vec3 LocalClosest(const glm::vec3& p) const override;
    Bounds WorldBounds() const override;

private:
    float localRadius = 0.5f;
    float scaledRadius = 0;
};

}  // namespace eng
