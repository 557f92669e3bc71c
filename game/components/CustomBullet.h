// A physics projectile placed by a scene: it bounces on its own material,
// counts what it hits, and explodes after too many hits, on touching an
// enemy, or at the end of its life, pushing the rigid bodies around it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

class CustomBullet : public eng::Behaviour {
    ENG_TYPE(CustomBullet, eng::Behaviour)
public:
    eng::Ref<eng::Rigidbody> rb;
    // Made where the bullet explodes; optional.
    eng::Ref<eng::GameObject> explosion;
    eng::LayerMask whatIsEnemies;
    float bounciness = 0;
    bool useGravity = true;
    // Carried for the scene; this component deals no damage.
    int explosionDamage = 0;
    float explosionRange = 0;
    float explosionForce = 0;
    int maxCollisions = 0;
    // Seconds left; counted down every frame.
    float maxLifetime = 0;
    bool explodeOnTouch = true;
    int collisions = 0;
    eng::PhysicsMaterial physics_mat;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("rb", rb);
        v("explosion", explosion);
        v("whatIsEnemies", whatIsEnemies);
        v("bounciness", bounciness);
        v("useGravity", useGravity);
        v("explosionDamage", explosionDamage);
        v("explosionRange", explosionRange);
        v("explosionForce", explosionForce);
        v("maxCollisions", maxCollisions);
        v("maxLifetime", maxLifetime);
        v("explodeOnTouch", explodeOnTouch);
        v("collisions", collisions);
    }

    static void Operations(eng::OpTable<CustomBullet>& ops);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // Its material on its sphere collider, and gravity on its body.
    void Setup();
    void Explode();
    // Removes the bullet; called shortly after it explodes.
    void Delay();

private:
    bool exploded = false;
};
