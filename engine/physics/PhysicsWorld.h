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
    // The collider was posed anew: its trigger pairs are found again at the next step.
    void NotePosed(Collider* collider);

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
    using PairEvent = std::pair<Pair, TriggerPhase>;
    // What a delivery holds while callbacks run (they may disable or destroy colliders).
    struct Due {
        Ref<Collider> trigger, other;
        TriggerPhase phase;
    };
    // Lists lent to one level of a call that callbacks may enter again (an
    // exit delivered from inside a callback): each level keeps its own, so a
    // steady frame allocates nothing.
    template <class T>
    class ScratchStack {
    public:
        class Lease {
        public:
            Lease(ScratchStack& owner, std::vector<T>& list) : list(list), owner(owner) {}
            Lease(const Lease&) = delete;
            Lease& operator=(const Lease&) = delete;
            ~Lease() {
                list.clear();
                --owner.depth;
            }
            std::vector<T>& list;

        private:
            ScratchStack& owner;
        };
        Lease Take() {
            if (depth == levels.size()) levels.push_back(std::make_unique<std::vector<T>>());
            return Lease(*this, *levels[depth++]);
        }

    private:
        std::vector<std::unique_ptr<std::vector<T>>> levels;
        size_t depth = 0;
    };
    void EvaluateTriggers();
    // The touching pairs of a collider posed anew, into pairsNow.
    void FindPairsOf(Collider* c);
    void Deliver(const std::vector<PairEvent>& events);
    void SendToObject(Collider* receiver, Collider* other, TriggerPhase phase);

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
    // Colliders posed anew (moved, resized, registered) since the trigger
    // pairs were last found: only theirs are found again, the rest stand.
    // Sorted by address at the evaluation; `searching` holds them meanwhile.
    std::vector<Collider*> posedAnew, searching;
    bool PosedAnew(const Collider* collider) const;
    bool IsSearching(const Collider* collider) const;
    std::vector<PairEvent> pairEvents, enters, stays;
    ScratchStack<PairEvent> exitLists;
    ScratchStack<Due> dueLists;
    ScratchStack<Ref<Component>> receiverLists;
    bool dirty = true;
    static void TransformMoved(Transform* t);
    int hookId = 0;
};

}  // namespace eng
