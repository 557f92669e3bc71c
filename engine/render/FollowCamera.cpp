/*
 * Holds its object at a set distance behind the target, along the target's forward axis and with
 * its rotation. Follow() runs from the rig system and eases towards that pose, or jumps there
 * through Snap() on first placement, after a target change or without damping. With no target the
 * object stays where it is.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRigSystem.h"

namespace eng {

void FollowCamera::SetTarget(Transform* value) {
    target = value;
    placed = false;
}

bool FollowCamera::DesiredPose(glm::vec3& position, glm::quat& rotation) const {
    Transform* t = target.Get();
    if (t == nullptr) return false;
    rotation = t->rotation();
    position = t->position() - t->forward() * distance;
    return true;
}

void FollowCamera::Snap() {
    glm::vec3 p;
    glm::quat r;
    if (!DesiredPose(p, r)) return;
    transform()->SetPositionAndRotation(p, r);
    placed = true;
    placedFor = target;
}

void FollowCamera::OnEnable() {
    Runtime::Current().Get<CameraRigSystem>().Add(this);
}

void FollowCamera::OnDisable() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Get<CameraRigSystem>().Remove(this);
}

void FollowCamera::Follow() {
    glm::vec3 p;
    glm::quat r;
    if (!DesiredPose(p, r)) return;
    // Comparing placedFor also catches a target that changed without SetTarget().
    if (!placed || !(placedFor == target) || damping <= 0) {
        Snap();
        return;
    }
    // The exponential makes easing independent of frame rate: at damping 5, one 0.2 s step covers
    // about 63% of the gap to a still target, as do two of 0.1 s.
    float k = 1 - std::exp(-damping * Time::deltaTime());
    Transform* self = transform();
    self->SetPositionAndRotation(self->position() + (p - self->position()) * k,
                                 glm::slerp(self->rotation(), r, k));
}

}  // namespace eng
