/*
 * Runs Bullet's convex sweep and contact test for movers and turns the results into engine types.
 * Both entry points sync the world first, then hand Bullet a callback object that filters
 * colliders through Blocks and gathers one answer: the nearest opposing surface for Sweep, the
 * deepest overlap for Depenetrate. Neither moves an object; the caller applies the result.
 */
#include "engine/physics/ShapeCast.h"

#include <btBulletCollisionCommon.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

btTransform ToBullet(const glm::quat& q, const glm::vec3& p) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// Stands in for Bullet's own group and mask filter in both callbacks. A null self leaves no object
// tree out.
bool Blocks(const btBroadphaseProxy* proxy, const Transform* self, LayerMask mask) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    if (c == nullptr || c->isTrigger() || !mask.Contains(c->gameObject()->layer())) return false;
    return self == nullptr || !c->transform()->IsChildOf(self);
}

struct SweepGather : btCollisionWorld::ConvexResultCallback {
    const Transform* self = nullptr;
    LayerMask mask;
    // Unit direction of travel; the angle limit in addSingleResult depends on its length being 1.
    // Moving along (1, 0, 0) over a floor with normal (0, 1, 0) gives a dot of 0, which is no hit.
    glm::vec3 dir{0};
    ShapeCastHit* hit = nullptr;
    float length = 0;
    bool found = false;
    uint64_t foundId = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }

    // Bullet may call this several times in one sweep. The returned fraction bounds the rest of
    // the search, so a refused hit returns the present closest one unchanged.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        glm::vec3 normal = ToGlm(n);
        if (glm::length(normal) <= 0) return m_closestHitFraction;
        normal = glm::normalize(normal);
        // Touching a surface while moving off it or along it (within a degree or so) is no hit.
        if (glm::dot(normal, dir) >= -0.02f) return m_closestHitFraction;
        auto* c = static_cast<Collider*>(r.m_hitCollisionObject->getUserPointer());
        // On equal fractions the lower instance id wins, so the answer does not hang on the order
        // of Bullet's reports.
        if (found && r.m_hitFraction == m_closestHitFraction && c->InstanceId() > foundId)
            return m_closestHitFraction;
        found = true;
        foundId = c->InstanceId();
        hit->collider = c;
        hit->normal = normal;
        hit->point = ToGlm(r.m_hitPointLocal);
        // A fraction of 0.25 on a path of 8 gives a distance of 2.
        hit->distance = r.m_hitFraction * length;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct PenetrationGather : btCollisionWorld::ContactResultCallback {
    const Transform* self = nullptr;
    LayerMask mask;
    const btCollisionObject* probe = nullptr;
    glm::vec3 push{0};
    float deepest = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self, mask); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet gives overlap as a negative distance: -0.03 is a depth of 0.03. Depths up to
        // 0.0001 count as mere touching.
        float depth = -cp.getDistance();
        if (depth <= 1e-4f || depth <= deepest) return 0;
        // The normal on B points toward A.
        glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
        // The probe may be reported as either object, and the push must point from the other
        // collider toward it.
        if (a->getCollisionObject() != probe) n = -n;
        deepest = depth;
        push = n * depth;
        return 0;
    }
};

}  // namespace

bool ShapeCast::Sweep(PhysicsWorld& world, const btConvexShape& shape, const glm::quat& rotation,
                      const glm::vec3& from, const glm::vec3& to, const Transform* self, ShapeCastHit& hit,
                      LayerMask mask) {
    glm::vec3 path = to - from;
    float length = glm::length(path);
    // Written as a negation so that a NaN length ends here too; hit is left untouched.
    if (!(length > 1e-6f)) return false;
    world.Sync();
    SweepGather gather;
    gather.self = self;
    gather.mask = mask;
    gather.dir = path / length;
    gather.hit = &hit;
    gather.length = length;
    world.bullet().convexSweepTest(&shape, ToBullet(rotation, from), ToBullet(rotation, to), gather, 0);
    return gather.found;
}

glm::vec3 ShapeCast::Depenetrate(PhysicsWorld& world, btConvexShape& shape, const glm::quat& rotation,
                                 glm::vec3 center, const Transform* self, LayerMask mask) {
    world.Sync();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    // Each pass undoes only the deepest overlap, since that push may clear the others or cause new
    // ones. Some overlap can remain after the fourth, as in a gap narrower than the shape.
    for (int pass = 0; pass < 4; ++pass) {
        probe.setWorldTransform(ToBullet(rotation, center));
        PenetrationGather gather;
        gather.self = self;
        gather.mask = mask;
        gather.probe = &probe;
        world.bullet().contactTest(&probe, gather);
        if (gather.deepest <= 0) break;
        center += gather.push;
    }
    return center;
}

}  // namespace eng
