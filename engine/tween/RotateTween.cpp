/*
 * Turns a transform by blending quaternions, blending Euler angles or growing a turn about its own
 * axes, as chosen at construction. Begin records the starting rotation and works out the end;
 * Apply computes each step from those stored values, not from the current rotation, so rounding
 * does not build up.
 */
#include "engine/tween/RotateTween.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenValue.h"

namespace eng {

RotateTween::RotateTween(Transform* tf, bool local, const glm::vec3& eulerDegrees, RotateMode mode)
    : tf(tf), local(local), mode(mode), givenEuler(eulerDegrees) {
    target = tf;
}

RotateTween::RotateTween(Transform* tf, bool local, const glm::quat& rotation)
    : tf(tf), local(local), mode(RotateMode::Shortest), givenRotation(rotation), byQuaternion(true) {
    target = tf;
}

RotateTween* RotateTween::Facing(Transform* tf, const glm::vec3& point, const glm::vec3& up) {
    // The identity is a placeholder, as Begin works out the real end. Nothing here keeps the new
    // object, so the caller must take ownership.
    auto* t = new RotateTween(tf, false, glm::quat(1, 0, 0, 0));
    t->facing = true;
    t->facePoint = point;
    t->faceUp = up;
    return t;
}

glm::quat RotateTween::Read() const {
    return local ? tf->localRotation() : tf->rotation();
}

void RotateTween::Write(const glm::quat& q) const {
    if (local)
        tf->SetLocalRotation(q);
    else
        tf->SetRotation(q);
}

void RotateTween::Begin() {
    fromRotation = Read();
    fromEuler = EulerFromQuat(fromRotation);
    if (facing) {
        glm::vec3 dir = facePoint - tf->position();
        // A point at the transform's own position gives no direction, so the rotation stays as it
        // is.
        toRotation = glm::length(dir) > 1e-6f ? LookRotation(dir, faceUp) : fromRotation;
        return;
    }
    switch (mode) {
        case RotateMode::Shortest: {
            glm::quat given = byQuaternion ? givenRotation : QuatFromEuler(givenEuler);
            // The start stands on the left, so the given turn is about the object's own axes.
            toRotation = relative ? fromRotation * given : given;
            break;
        }
        case RotateMode::Beyond360:
            toEuler = relative ? fromEuler + givenEuler : givenEuler;
            break;
        // No end is needed, since Apply scales the given angles; relative changes nothing here.
        case RotateMode::AddLocal:
            break;
    }
}

void RotateTween::Apply(float eased, int cycle) {
    if (facing || mode == RotateMode::Shortest) {
        glm::quat q = TweenValue<glm::quat>::Lerp(fromRotation, toRotation, eased);
        if (cycle != 0) q = TweenValue<glm::quat>::Shift(q, fromRotation, toRotation, cycle);
        Write(q);
    } else if (mode == RotateMode::Beyond360) {
        // Later cycles count on: from 0 to 360, eased 0.5 in cycle 1 gives 540 degrees.
        glm::vec3 e = fromEuler + (toEuler - fromEuler) * (eased + static_cast<float>(cycle));
        Write(QuatFromEuler(e));
    } else {
        // The angles are scaled before conversion, so turns beyond 360 degrees are kept.
        Write(glm::normalize(fromRotation * QuatFromEuler(givenEuler * (eased + static_cast<float>(cycle)))));
    }
}

double RotateTween::Distance() const {
    if (facing || mode == RotateMode::Shortest)
        return TweenValue<glm::quat>::Distance(fromRotation, toRotation);
    // The Euler modes measure in degrees: a change of (0, 90, 0) gives 90.
    if (mode == RotateMode::Beyond360) return glm::length(toEuler - fromEuler);
    return glm::length(givenEuler);
}

}  // namespace eng
