/*
 * Casts a ray down from each direct child, then up if that misses, and moves the child to the
 * point hit.
 */
#include "game/components/PlaceOnGroundEditor.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

void PlaceOnGroundEditor::Operations(eng::OpTable<PlaceOnGroundEditor>& ops) {
    ops("SetOnGround", &PlaceOnGroundEditor::SetOnGround);
}

void PlaceOnGroundEditor::SetOnGround() {
    const eng::LayerMask ground = eng::LayerMask::GetMask({"Ground"});
    // A copy: moving children must not disturb the walk over them.
    const std::vector<eng::Transform*> children = transform()->Children();
    for (eng::Transform* child : children) {
        const glm::vec3 from = child->position();
        eng::RaycastHit hit;
        // The upward ray runs only after the downward one fails, so ground below wins over ground
        // above. A child at height 5 over ground at 2 ends at 2.
        if (eng::Physics::Raycast(from, {0, -1, 0}, hit, 99, ground) ||
            eng::Physics::Raycast(from, {0, 1, 0}, hit, 99, ground))
            child->SetPosition(hit.point);
    }
}
