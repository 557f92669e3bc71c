// The physics of one runtime: Bullet's collision world holding every enabled
// collider, the project's physics settings, the trigger pairs and the rigid
// bodies. The fixed step moves the bodies and fires the trigger callbacks.
// Reached through Runtime::Get<PhysicsWorld>(); components register themselves.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

class btCollisionObject;
class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;

namespace eng {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Project settings: queries skip trigger colliders unless this is set or the call asks.
    bool queriesHitTriggers = false;
    glm::vec3 gravity{0, -9.81f, 0};

    bool IncludeTriggers(QueryTriggerInteraction mode) const {
        return mode == QueryTriggerInteraction::Collide ||
               (mode == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    void Register(Collider* collider);
    // Ends the collider's trigger pairs (their exits fire now) and takes it out.
    void Unregister(Collider* collider);
    // Takes a collider out without any callback.
    void Forget(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

    // Brings every collider to its transform; cheap when nothing moved.
    void Sync();
    void MarkDirty() { dirty = true; }
    // Colliders in Bullet's world whose boxes touch the box, in no set order;
    // the list is the world's own, valid until the next call.
    const std::vector<Collider*>& Candidates(const glm::vec3& min, const glm::vec3& max);
    // True when the two volumes overlap (touching counts, a gap does not).
    bool Overlap(const Collider& a, const Collider& b);
    // Bullet's contact test of two objects, touching included.
    bool Touching(btCollisionObject& a, btCollisionObject& b);

    btCollisionWorld& bullet() { return *collisionWorld; }
    const std::vector<Collider*>& colliders() const { return registered; }

    void FixedStep();

    // What a query found, nearest first: the world's own list, reused by each query.
    struct QueryHit {
        float distance;
        uint64_t id;
        Collider* collider;
    };
    std::vector<QueryHit>& QueryHits() {
        queryHits.clear();
        return queryHits;
    }

    // ---- internals of Collider ----
    void AttachBullet(Collider* collider);
    void DetachBullet(Collider* collider);

private:
    struct Pair {
        Collider* trigger;
        Collider* other;
        uint64_t triggerId;
        uint64_t otherId;
        bool operator<(const Pair& o) const {
            return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
        }
        bool operator==(const Pair& o) const { return triggerId == o.triggerId && otherId == o.otherId; }
    };
    enum class TriggerPhase { Enter, Stay, Exit };
    // A trigger pair's last overlap test and the poses it was made at: a pair
    // neither of whose volumes moved since keeps its answer (scenery triggers
    // resting on the ground are tested once, not every step).
    struct Tested {
        uint64_t triggerId;
        uint64_t otherId;
        uint64_t triggerPose;
        uint64_t otherPose;
        bool touching;
        bool operator<(const Tested& o) const {
            return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
        }
    };
    bool TriggerTouches(const Collider& trigger, const Collider& other);
    void EvaluateTriggers();
    void Deliver(const std::vector<std::pair<Pair, TriggerPhase>>& events);

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btCollisionWorld> collisionWorld;
    std::vector<Collider*> registered;
    std::vector<Rigidbody*> bodies;
    std::vector<Pair> pairs;  // sorted
    // Colliders whose transform went stale since the last sync.
    std::vector<Collider*> moved;
    std::vector<Collider*> candidates;
    std::vector<QueryHit> queryHits;
    std::vector<Pair> pairsNow;
    std::vector<Tested> tested;  // sorted
    std::vector<Tested> testedNow;
    std::vector<std::pair<Pair, TriggerPhase>> pairEvents;
    bool dirty = true;
    static void TransformMoved(Transform* t);
    int hookId = 0;
};

}  // namespace eng
