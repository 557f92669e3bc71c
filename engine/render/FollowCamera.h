// The camera rig: keeps its object `distance` behind its target along the
// target's forward, turned as the target is (the player's camera root
// carries the yaw and a fixed downward pitch), easing towards that pose with
// `damping`. Snaps into place on its first frame and when the target changes.
// Moves in the camera-rig phase, after every LateUpdate (CameraRigSystem).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

namespace eng {

class FollowCamera final : public Behaviour {
    ENG_TYPE(FollowCamera, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("target", target);
        v("distance", distance);
        v("damping", damping);
    }

    void SetTarget(Transform* value);
    Transform* Target() const { return target.Get(); }
    // Where the rig would stand with no easing.
    bool DesiredPose(glm::vec3& position, glm::quat& rotation) const;
    // Jumps to the desired pose now.
    void Snap();

    // One frame's move towards the desired pose.
    void Follow();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Transform> target;
    float distance = 9;
    // Per second: the share of the way left that is closed is 1 - e^(-damping * dt); 0 snaps.
    float damping = 10;

private:
    bool placed = false;
    Ref<Transform> placedFor;
};

}  // namespace eng
