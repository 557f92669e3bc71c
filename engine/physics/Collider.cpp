/*
 * Keeps a collision volume in step with its transform on demand. Setters mark it stale, and the
 * measuring methods call Refresh, which works only when the stale flag or the transform's version
 * calls for it. Refresh gets size and shape from the derived class, then updates or attaches the
 * Bullet object while the collider is registered with a world.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone from the world at OnDisable; this covers a world torn down around it.
    if (world != nullptr) world->Forget(this);
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    // Its pairs change sides: found again as if it had moved.
    Invalidate();
}

void Collider::SetCenter(const glm::vec3& value) {
    localCenter = value;
    Invalidate();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::Invalidate() {
    stale = true;
    if (world != nullptr) world->MarkDirty();
}

void Collider::Refresh() const {
    Transform* t = transform();
    if (t == nullptr) return;
    uint64_t version = t->Version();
    if (posed && !stale && version == seenVersion) return;
    ++poses;
    if (world != nullptr) world->NotePosed(const_cast<Collider*>(this));
    origin = t->TransformPoint(localCenter);
    rotation = t->rotation();
    // ApplyScale has to stand first: with !posed in front, short-circuiting would skip it on the
    // first pass and leave the sizes unset.
    bool remake = const_cast<Collider*>(this)->ApplyScale(t->lossyScale()) || !posed;
    posed = true;
    stale = false;
    seenVersion = version;
    if (remake) {
        if (!object) {
            object = std::make_unique<btCollisionObject>();
            object->setUserPointer(const_cast<Collider*>(this));
        }
        std::unique_ptr<btCollisionShape> fresh = MakeShape();
        // A volume that has become empty leaves the Bullet world before its object's shape pointer
        // turns null.
        if (inBullet && !fresh) world->DetachBullet(const_cast<Collider*>(this));
        object->setCollisionShape(fresh.get());
        shape = std::move(fresh);  // the old shape goes only once nothing points at it
    }
    if (!shape) return;
    // Bullet's quaternion takes w last, unlike the glm constructor.
    object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                          btVector3(origin.x, origin.y, origin.z)));
    // An unregistered collider still has its shape and pose, so it can be measured outside a
    // world.
    if (world == nullptr) return;
    // Moving the object does not move its broadphase box, so that is updated here. An object not
    // yet in Bullet is attached instead.
    if (inBullet)
        world->bullet().updateSingleAabb(object.get());
    else
        world->AttachBullet(const_cast<Collider*>(this));
}

bool Collider::HasVolume() const {
    Refresh();
    return shape != nullptr;
}

btCollisionObject* Collider::bulletObject() const {
    Refresh();
    return shape ? object.get() : nullptr;
}

Bounds Collider::bounds() const {
    Refresh();
    return WorldBounds();
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    Refresh();
    // The conjugate undoes a unit rotation. Scale is not undone, because the derived sizes already
    // include it.
    glm::vec3 local = glm::conjugate(rotation) * (point - origin);
    return origin + rotation * LocalClosest(local);
}

bool Collider::NearestWithin(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const {
    // nearest is written even when the result is false.
    nearest = ClosestPoint(point);
    return glm::length(nearest - point) <= maxDistance;
}

void Collider::OnEnable() {
    Runtime::Current().Get<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    if (world != nullptr) world->Unregister(this);
}

}  // namespace eng
