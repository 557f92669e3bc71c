// A box around the collider's centre, turned with its transform and sized by
// its scale on each axis (a negative scale mirrors the centre, not the size).
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
    ENG_TYPE(BoxCollider, Collider)
    template <class V>
    void Visit(V& v) {
        Collider::Visit(v);
        v("size", localSize);
    }

    const glm::vec3& size() const { return localSize; }
    void SetSize(const glm::vec3& value);
    // Half the world size along the box's own axes.
    glm::vec3 worldHalfExtents() const;

protected:
    bool ApplyScale(const glm::vec3& scale) override;
    std::unique_ptr<btCollisionShape> MakeShape() const override;
    glm::vec3 LocalClosest(const glm::vec3& p) const override;
    Bounds WorldBounds() const override;

private:
    glm::vec3 localSize{1};
    glm::vec3 half{-1};
};

}  // namespace eng
