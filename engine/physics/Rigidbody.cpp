/*
 * Moves a body through the collision world and reports what it runs into. Forces gather in
 * pendingForce between steps; Step turns them and gravity into velocity, pushes the body's convex
 * collider out of overlaps, sweeps it along that velocity and bounces it off surfaces. Only then
 * does it write the transform and send the collision callbacks. The touching list carries contacts
 * from one step to the next, so a lasting contact is reported once.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeCast.h"

namespace eng {

namespace {

// Gap kept before a surface that stops a sweep. A hit nearer than this gives no travel rather than
// a move backwards.
constexpr float kSkin = 0.005f;

// Takes the first collider that is registered, solid and convex. Step casts its shape to
// btConvexShape without a further check, so the isConvex test must stay.
Collider* BodyCollider(GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>()) {
        if (c->world == nullptr || c->isTrigger()) continue;
        btCollisionObject* object = c->bulletObject();
        if (object != nullptr && object->getCollisionShape()->isConvex()) return c;
    }
    return nullptr;
}

void SendCollision(GameObject* go, const Collision& collision) {
    if (go == nullptr || !go->activeInHierarchy()) return;
    // Copied into refs first, since a handler may add or destroy components; each is looked up
    // again before its call, and the calls cease once the other collider is gone.
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < go->ComponentCount(); ++i) targets.emplace_back(go->ComponentAt(i));
    Ref<Collider> other(collision.collider);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c == nullptr || !other || !c->isActiveAndEnabled()) continue;
        SafeCall(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
    }
}

}  // namespace

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

void Rigidbody::AddForce(const glm::vec3& force) {
    pendingForce += force;
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius) {
    glm::vec3 from = transform()->position();
    if (Collider* c = BodyCollider(gameObject())) from = c->ClosestPoint(position);
    glm::vec3 away = from - position;
    float distance = glm::length(away);
    if (radius > 0 && distance > radius) return;
    // With radius 4 and distance 1 the fade is 0.75. A radius of zero or less means full force at
    // every distance.
    float fade = radius > 0 ? 1 - distance / radius : 1;
    // A body right at the centre is pushed from its own centre outward, or up.
    if (distance < 1e-6f) away = transform()->position() - position;
    if (glm::length(away) < 1e-6f) away = glm::vec3(0, 1, 0);
    pendingForce += glm::normalize(away) * (force * fade);
}

void Rigidbody::OnEnable() {
    Runtime::Current().Get<PhysicsWorld>().Register(this);
}

void Rigidbody::OnDisable() {
    if (world != nullptr) world->Unregister(this);
    touching.clear();
}

void Rigidbody::Step(double seconds) {
    if (kinematic || world == nullptr) {
        // Forces gathered while kinematic are dropped, so they do not burst out when the body
        // turns dynamic again.
        pendingForce = glm::vec3(0);
        return;
    }
    const float dt = static_cast<float>(seconds);
    // A force of 10 on mass 2 over 0.02 s adds 0.1. With a mass of zero or less, forces do nothing
    // but gravity still acts.
    if (bodyMass > 0) linearVelocity += pendingForce / bodyMass * dt;
    pendingForce = glm::vec3(0);
    if (gravityOn) linearVelocity += world->gravity * dt;

    Collider* body = BodyCollider(gameObject());
    Transform* t = transform();
    if (body == nullptr) {
        t->SetPosition(t->position() + linearVelocity * dt);
        return;
    }
    auto& shape = static_cast<btConvexShape&>(*body->bulletObject()->getCollisionShape());
    // The collider's centre may lie off the transform's position: the sweeps move the centre, and
    // the offset is taken off when the transform is written.
    glm::vec3 offset = body->worldOrigin() - t->position();
    glm::quat rotation = body->worldRotation();
    glm::vec3 pos = ShapeCast::Depenetrate(*world, shape, rotation, body->worldOrigin(), t);

    struct Contact {
        Ref<Collider> collider;
        glm::vec3 point, normal, relativeVelocity;
    };
    std::vector<Contact> contacts;
    std::vector<Touch> now;
    auto met = [&now](uint64_t id) {
        return std::find_if(now.begin(), now.end(), [id](const Touch& x) { return x.collider == id; }) !=
               now.end();
    };
    float left = dt;
    // At most four sweeps a step; motion still left after the fourth is dropped.
    for (int i = 0; i < 4 && left > 0; ++i) {
        glm::vec3 motion = linearVelocity * left;
        ShapeCastHit hit;
        if (!ShapeCast::Sweep(*world, shape, rotation, pos, pos + motion, t, hit)) {
            pos += motion;
            break;
        }
        float length = glm::length(motion);
        float travel = std::max(hit.distance - kSkin, 0.0f);
        pos += motion * (travel / length);
        // A hit 0.5 along a motion of 2 leaves 75% of the time for the new velocity.
        left *= 1 - hit.distance / length;
        glm::vec3 n = hit.normal;
        float into = glm::dot(linearVelocity, n);
        if (into < 0) {
            const PhysicsMaterial& mine = body->material();
            const PhysicsMaterial& theirs = hit.collider->material();
            float bounce = PhysicsMaterial::Combine(mine.bounciness, mine.bounceCombine, theirs.bounciness,
                                                    theirs.bounceCombine);
            float friction = PhysicsMaterial::Combine(mine.dynamicFriction, mine.frictionCombine,
                                                      theirs.dynamicFriction, theirs.frictionCombine);
            glm::vec3 along = linearVelocity - n * into;
            float alongSpeed = glm::length(along);
            // Friction takes at most the sliding speed, in proportion to the blow.
            float slowed = std::min(alongSpeed, friction * -into);
            if (alongSpeed > 0) along *= (alongSpeed - slowed) / alongSpeed;
            // Stored before the bounce changes the velocity, so handlers get the velocity of the
            // impact.
            contacts.push_back({hit.collider, hit.point, n, linearVelocity});
            // Velocity (3, -4, 0) on normal (0, 1, 0) with friction and bounce 0.5: into is -4,
            // friction takes 2 of the sliding 3, and the result is (1, 2, 0).
            linearVelocity = along - n * (into * bounce);
        }
        if (!met(hit.collider->InstanceId())) now.push_back({hit.collider->InstanceId(), n});
    }
    // A body resting on a surface may end a step just short of it: still touching.
    for (const Touch& was : touching) {
        if (met(was.collider)) continue;
        ShapeCastHit hit;
        // Looks 0.02 toward the old surface and keeps the touch only if the same collider is met
        // first. Without this a resting body could send a new enter when it settles again.
        if (ShapeCast::Sweep(*world, shape, rotation, pos, pos - was.normal * (4 * kSkin), t, hit) &&
            hit.collider->InstanceId() == was.collider)
            now.push_back(was);
    }
    t->SetPosition(pos - offset);

    std::vector<Touch> before = std::move(touching);
    // Stored before the callbacks, because a handler that disables the body clears touching
    // through OnDisable.
    touching = now;
    for (const Contact& c : contacts) {
        Collider* other = c.collider.Get();
        if (other == nullptr) continue;
        uint64_t id = other->InstanceId();
        if (std::find_if(before.begin(), before.end(), [id](const Touch& x) { return x.collider == id; }) !=
            before.end())
            continue;
        before.push_back({id, c.normal});  // one enter per collider and step
        Ref<Collider> self(body);
        SendCollision(gameObject(), Collision{other, c.point, c.normal, c.relativeVelocity});
        // The first side's handlers may have destroyed either collider; then the other side is not
        // told.
        if (!self || !c.collider) continue;
        SendCollision(other->gameObject(), Collision{body, c.point, -c.normal, -c.relativeVelocity});
    }
}

}  // namespace eng
