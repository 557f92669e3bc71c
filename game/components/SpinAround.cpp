/*
 * Turns the object each frame about its parent's Y axis, by 3.6 degrees at 180 a second over 0.02
 * seconds.
 */
#include "game/components/SpinAround.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SpinAround::Update() {
    const float angle = glm::radians(degreesPerSecond * eng::Time::deltaTime());
    eng::Transform* t = transform();
    t->SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)) * t->localRotation());
}
