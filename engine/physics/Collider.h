// Base of the collision volumes a scene object carries (sphere, box, capsule,
// triangle mesh). While enabled on an active object a collider is part of the
// world's physics: queries find it, triggers fire on it, capsules and bodies
// stop at it. It follows its transform, scale included, wherever it is moved.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
    ENG_TYPE(Collider, Behaviour)
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("isTrigger", trigger);
        v("center", localCenter);
        v("material", surface);
    }

    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // Offset of the volume from the object's origin, in the object's space.
    const glm::vec3& center() const { return localCenter; }
    void SetCenter(const glm::vec3& value);
    const PhysicsMaterial& material() const { return surface; }
    void SetMaterial(const PhysicsMaterial& value) { surface = value; }
    // The body on this object or its nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;

    // World-space box around the volume.
    Bounds bounds() const;
    // The point of the volume nearest to `point`; the point itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- physics internals ----
    // Brings the volume to its transform's current pose and scale.
    void Refresh() const;
    // True, with the nearest point, when the volume comes within `maxDistance` of `point`.
    virtual bool NearestWithin(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const;
    // Null while the volume is empty (a mesh without triangles).
    btCollisionObject* bulletObject() const;
    bool HasVolume() const;
    // Pose of the volume's own frame: the transform's point at `center`, and its rotation.
    const glm::vec3& worldOrigin() const { return origin; }
    const glm::quat& worldRotation() const { return rotation; }
    // Changes whenever the volume is posed or sized anew.
    uint64_t poseSerial() const { return poses; }
    PhysicsWorld* world = nullptr;  // set while registered

protected:
    // Sizes the volume for the transform's signed world scale; true when the
    // collision shape has to be made again.
    virtual bool ApplyScale(const glm::vec3& scale) = 0;
    virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
    // In the volume's own frame.
    virtual glm::vec3 LocalClosest(const glm::vec3& p) const = 0;
    // Called once the volume is posed.
    virtual Bounds WorldBounds() const = 0;
    // The volume has to be measured again before its next use.
    void Invalidate();

private:
    bool trigger = false;
    glm::vec3 localCenter{0};
    PhysicsMaterial surface;

    mutable bool posed = false;
    mutable bool stale = true;
    mutable uint64_t seenVersion = 0;
    mutable uint64_t poses = 0;
    mutable glm::vec3 origin{0};
    mutable glm::quat rotation{1, 0, 0, 0};
    mutable std::unique_ptr<btCollisionShape> shape;
    mutable std::unique_ptr<btCollisionObject> object;
    mutable bool inBullet = false;
    bool queued = false;            // in its world's list of moved colliders
    Transform* observed = nullptr;  // its transform, watched while registered
    friend class PhysicsWorld;
};

}  // namespace eng
