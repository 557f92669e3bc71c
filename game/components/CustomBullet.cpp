/*
 * Sets up the bullet's material and gravity, then watches its hits and remaining life. Each way to
 * end leads to Explode, which acts once and leaves the removal to Delay.
 */
#include "game/components/CustomBullet.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

void CustomBullet::Operations(eng::OpTable<CustomBullet>& ops) {
    // Registers the name that Explode passes to Invoke.
    ops("Delay", &CustomBullet::Delay);
}

void CustomBullet::Start() {
    Setup();
}

void CustomBullet::Setup() {
    physics_mat.bounciness = bounciness;
    physics_mat.frictionCombine = eng::PhysicsCombine::Minimum;
    physics_mat.bounceCombine = eng::PhysicsCombine::Maximum;
    // The material is filled in before it is handed to the collider.
    if (auto* sphere = GetComponent<eng::SphereCollider>()) sphere->SetMaterial(physics_mat);
    if (eng::Rigidbody* body = rb.Get()) body->SetUseGravity(useGravity);
}

void CustomBullet::Update() {
    // Strictly more: with maxCollisions 3, the fourth hit sets it off.
    if (collisions > maxCollisions) Explode();
    maxLifetime -= eng::Time::deltaTime();
    if (maxLifetime <= 0) Explode();
}

void CustomBullet::OnCollisionEnter(const eng::Collision& collision) {
    // Hits on other bullets do not count.
    if (collision.collider == nullptr || collision.collider->CompareTag("Bullet")) return;
    ++collisions;
    if (collision.collider->CompareTag("Enemy") && explodeOnTouch) Explode();
}

void CustomBullet::Explode() {
    // The bullet lives on briefly after exploding, and Update keeps calling this meanwhile; the
    // flag prevents a second effect and push.
    if (exploded) return;
    exploded = true;
    const glm::vec3 at = transform()->position();
    if (eng::GameObject* effect = explosion.Get()) eng::Instantiate(effect, at, glm::quat(1, 0, 0, 0));
    for (eng::Collider* enemy : eng::Physics::OverlapSphere(at, explosionRange, whatIsEnemies))
        if (eng::Rigidbody* body = enemy->attachedRigidbody())
            body->AddExplosionForce(explosionForce, at, explosionRange);
    Invoke("Delay", 0.05);
}

void CustomBullet::Delay() {
    eng::Destroy(gameObject());
}
