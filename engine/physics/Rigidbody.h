// A small moving body for the few physics props of the game (a bouncing
// bullet): gravity, pushes and explosion forces move it on each physics step;
// it bounces off solid colliders by the combined materials and tells both
// sides when it runs into something new (OnCollisionEnter). It moves with the
// first solid convex collider of its object.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

class PhysicsWorld;

class Rigidbody final : public Component {
    ENG_TYPE(Rigidbody, Component)
    template <class V>
    void Visit(V& v) {
        v("mass", bodyMass);
        v("useGravity", gravityOn);
        v("isKinematic", kinematic);
        v("velocity", linearVelocity);
    }

    float mass() const { return bodyMass; }
    void SetMass(float value) { bodyMass = value; }
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool value) { gravityOn = value; }
    // Kinematic bodies are moved by their transform only.
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value) { kinematic = value; }
    const glm::vec3& velocity() const { return linearVelocity; }
    void SetVelocity(const glm::vec3& value) { linearVelocity = value; }

    // A force acting through the next physics step.
    void AddForce(const glm::vec3& force);
    // A push of `force` away from `position`, fading to nothing at `radius`
    // (measured to the body's closest point); nothing beyond it.
    void AddExplosionForce(float force, const glm::vec3& position, float radius);

    void OnEnable() override;
    void OnDisable() override;

    // ---- physics internals ----
    void Step(double seconds);
    PhysicsWorld* world = nullptr;

private:
    float bodyMass = 1;
    bool gravityOn = true;
    bool kinematic = false;
    glm::vec3 linearVelocity{0};
    glm::vec3 pendingForce{0};
    struct Touch {
        uint64_t collider;  // instance id
        glm::vec3 normal;
    };
    std::vector<Touch> touching;  // colliders in contact after the last step
};

}  // namespace eng
