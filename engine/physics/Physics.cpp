/*
 * Answers overlap and ray queries against the physics world of the current runtime. Each query
 * rejects unusable input first, then syncs the world so that moved colliders are in place, and
 * only then asks the broadphase or Bullet. Layer and trigger rules are applied to each collider
 * offered, before its exact geometry is tested. Lists are sorted by distance and then by instance
 * id, so their order does not depend on the order in which Bullet reports colliders.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ShapeMath.h"

namespace eng {

namespace {

PhysicsWorld& World() {
    return Runtime::Current().Get<PhysicsWorld>();
}

// The cheap tests come here, before any geometry. The null test must stay first because the others
// read the collider.
bool Accepts(const Collider* c, LayerMask mask, bool triggers) {
    return c != nullptr && (triggers || !c->isTrigger()) && mask.Contains(c->gameObject()->layer());
}

using Found = PhysicsWorld::QueryHit;

// Sorts the caller's list in place and returns a new one. Distances 2, 1, 1 with ids 3, 8, 5 come
// out as ids 5, 8, 3.
std::vector<Collider*> NearestFirst(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

bool Starts(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Hits of one ray, gathered through Bullet with our layer and trigger rules.
struct RayGather : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool triggers = false;
    bool all = false;
    glm::vec3 origin{0};
    glm::vec3 direction{0};
    float length = 0;
    std::vector<RaycastHit> hits;  // one per collider
    // Runs parallel to hits: ids[i] belongs to hits[i], so both must change together.
    std::vector<uint64_t> ids;

    // Replaces Bullet's own group and mask filter. Meshes skip the inside test because they are
    // hollow; for other colliders, a closest point equal to the origin means the origin is within
    // the volume.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        if (!Accepts(c, mask, triggers)) return false;
        // A solid volume around the origin is not seen from inside.
        if (dynamic_cast<const MeshCollider*>(c) == nullptr && c->ClosestPoint(origin) == origin)
            return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* c = static_cast<Collider*>(r.m_collisionObject->getUserPointer());
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 of a length of 20 is
        // a distance of 5.
        hit.distance = r.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        hit.normal = glm::vec3(n.x(), n.y(), n.z());
        if (glm::length(hit.normal) > 0) hit.normal = glm::normalize(hit.normal);
        uint64_t id = c->InstanceId();
        if (!all) {
            // Equal distances go to the older collider.
            if (!hits.empty() && hit.distance == hits[0].distance && id > ids[0]) return m_closestHitFraction;
            hits.assign(1, hit);
            ids.assign(1, id);
            m_collisionObject = r.m_collisionObject;
            // Lowering the fraction lets Bullet skip whatever lies farther along the ray.
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        for (size_t i = 0; i < hits.size(); ++i) {
            if (hits[i].collider != c) continue;
            if (hit.distance < hits[i].distance) hits[i] = hit;  // a mesh meets the ray once per triangle
            return m_closestHitFraction;
        }
        hits.push_back(hit);
        ids.push_back(id);
        // The fraction stays as it was, so Bullet goes on to report farther colliders too.
        return m_closestHitFraction;
    }
};

bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers, bool all, RayGather& gather) {
    // The negated comparison refuses NaN along with zero and negative distances.
    if (!Starts(origin) || !Starts(direction) || !(maxDistance > 0)) return false;
    float dirLength = glm::length(direction);
    if (!(dirLength > 0)) return false;
    PhysicsWorld& world = World();
    world.Sync();
    glm::vec3 dir = direction / dirLength;
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // An endless ray ends where the world does.
        btVector3 lo, hi;
        world.bullet().getBroadphase()->getBroadphaseAabb(lo, hi);
        glm::vec3 a(lo.x(), lo.y(), lo.z()), b(hi.x(), hi.y(), hi.z());
        // Takes the farther face on each axis. For a world from -10 to 10 on each axis and an
        // origin at (20, 0, 0), far is (30, 10, 10), so the length is about 33.2 + 1 and reaches
        // past the farthest corner.
        glm::vec3 far = glm::max(glm::abs(a - origin), glm::abs(b - origin));
        length = glm::length(far) + 1;
        if (!std::isfinite(length)) return false;
    }
    glm::vec3 end = origin + dir * length;
    gather.mask = mask;
    gather.triggers = world.IncludeTriggers(triggers);
    gather.all = all;
    gather.origin = origin;
    gather.direction = dir;
    gather.length = length;
    world.bullet().rayTest(btVector3(origin.x, origin.y, origin.z), btVector3(end.x, end.y, end.z), gather);
    return !gather.hits.empty();
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    if (!(radius > 0) || !std::isfinite(radius) || !Starts(center)) return {};
    PhysicsWorld& world = World();
    world.Sync();
    bool withTriggers = world.IncludeTriggers(triggers);
    std::vector<Found>& found = world.QueryHits();
    glm::vec3 nearest;
    // Candidates only have boxes that meet the sphere's box, so the exact distance still decides.
    // The list belongs to the world and is refilled by the next Candidates call, so nothing in the
    // loop may ask for another.
    for (Collider* c : world.Candidates(center - glm::vec3(radius), center + glm::vec3(radius))) {
        if (!Accepts(c, mask, withTriggers)) continue;
        if (c->NearestWithin(center, radius, nearest))
            found.push_back({glm::length(nearest - center), c->InstanceId(), c});
    }
    return NearestFirst(found);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0) || !Starts(center) ||
        !Starts(halfExtents))
        return {};
    PhysicsWorld& world = World();
    world.Sync();
    bool withTriggers = world.IncludeTriggers(triggers);
    glm::quat rot = glm::normalize(orientation);
    glm::vec3 reach = detail::RotatedExtents(rot, halfExtents);

    btBoxShape box(btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
    // Bullet takes the margin out of the box's inner size, so it must not exceed the smallest half
    // size: with a half size of 0.01, a margin of 0.04 would leave a negative core.
    box.setMargin(std::min(0.04f, std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z))));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(
        btTransform(btQuaternion(rot.x, rot.y, rot.z, rot.w), btVector3(center.x, center.y, center.z)));

    std::vector<Found>& found = world.QueryHits();
    for (Collider* c : world.Candidates(center - reach, center + reach)) {
        if (!Accepts(c, mask, withTriggers)) continue;
        btCollisionObject* object = c->bulletObject();
        if (object == nullptr) continue;
        // The collider's closest point inside the box settles most cases without Bullet.
        glm::vec3 p = c->ClosestPoint(center);
        // Undoes the box's rotation so the test is per axis. A miss is not final: with half sizes
        // (5, 1, 1), a mesh's closest point may be outside at (0, 2, 0) while another part of it
        // reaches in at (4, 0, 0).
        glm::vec3 inBox = glm::conjugate(rot) * (p - center);
        bool inside = glm::all(glm::lessThanEqual(glm::abs(inBox), halfExtents));
        if (!inside && !world.Touching(probe, *object)) continue;
        found.push_back({glm::length(p - center), c->InstanceId(), c});
    }
    return NearestFirst(found);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    RayGather gather;
    if (!CastRay(origin, direction, maxDistance, mask, triggers, false, gather)) return false;
    hit = gather.hits[0];
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    RayGather gather;
    if (!CastRay(ray.origin, ray.direction, maxDistance, mask, triggers, true, gather)) return {};
    // Sorting indices keeps hits and ids matched; distances 5, 2, 2 with ids 7, 9, 4 give the
    // order 2, 1, 0.
    std::vector<size_t> order(gather.hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const RaycastHit& x = gather.hits[a];
        const RaycastHit& y = gather.hits[b];
        return x.distance != y.distance ? x.distance < y.distance : gather.ids[a] < gather.ids[b];
    });
    std::vector<RaycastHit> out;
    out.reserve(order.size());
    for (size_t i : order) out.push_back(gather.hits[i]);
    return out;
}

// The settings live in the current runtime's world, so another runtime's world has its own.
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    World().queriesHitTriggers = value;
}

glm::vec3 Physics::gravity() {
    return World().gravity;
}

void Physics::SetGravity(const glm::vec3& value) {
    World().gravity = value;
}

}  // namespace eng
