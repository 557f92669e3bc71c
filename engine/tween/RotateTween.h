// Turns a transform's world or local rotation: to a rotation by the shorter
// way, to Euler angles counted through (so +360 degrees is one full turn), by
// Euler angles added about the object's own axes, or to face a point.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Enum.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;

enum class RotateMode {
    Shortest,   // blend the rotations; never more than half a turn
    Beyond360,  // blend the Euler angles themselves, so turns of 360 degrees and more happen
    AddLocal,   // the angles are a turn added about the object's own axes
};
ENG_ENUM(RotateMode, Shortest, Beyond360, AddLocal)

class RotateTween final : public Tween {
public:
    RotateTween(Transform* tf, bool local, const glm::vec3& eulerDegrees, RotateMode mode);
    RotateTween(Transform* tf, bool local, const glm::quat& rotation);
    // World rotation toward `point`, with `up` as the up hint.
    static RotateTween* Facing(Transform* tf, const glm::vec3& point, const glm::vec3& up);

protected:
    void Begin() override;
    void Apply(float eased, int cycle) override;
    double Distance() const override;

private:
    glm::quat Read() const;
    void Write(const glm::quat& q) const;

    Transform* tf;
    bool local;
    RotateMode mode;
    glm::vec3 givenEuler{0};
    glm::quat givenRotation{1, 0, 0, 0};
    bool byQuaternion = false;
    bool facing = false;
    glm::vec3 facePoint{0}, faceUp{0, 1, 0};

    glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    glm::vec3 fromEuler{0}, toEuler{0};
};

}  // namespace eng
