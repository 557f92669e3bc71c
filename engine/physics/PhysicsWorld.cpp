/*
 * Keeps registered colliders in step with Bullet's collision world and reports which triggers
 * overlap which solid colliders. A moved transform only queues its colliders; a later sync
 * refreshes them before anything is looked up. Each fixed step syncs, steps the rigid bodies,
 * syncs again, then compares the new trigger pairs with the standing ones to send exits, enters
 * and stays. The pairs stay sorted between steps, which that comparison needs. Callbacks run last
 * and may unregister or destroy colliders, so events are delivered from copied lists through
 * handles.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

namespace {

struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<Collider*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        out->push_back(static_cast<Collider*>(object->getUserPointer()));
        return true;
    }
};

struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points of shapes that are close but still apart; only a distance
        // of zero or less counts as touching.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

}  // namespace

// The collision world keeps raw pointers to the other three objects, so they must outlive it. The
// hook captures this, which is why the destructor removes it.
PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      collisionWorld(
          std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), configuration.get())) {
    hookId = Runtime::Current().AddPhaseHook(FramePhase::FixedStep, [this] { FixedStep(); });
}

// The current world's colliders on a transform that just went stale wait for the next sync.
void PhysicsWorld::TransformMoved(Transform* t) {
    Runtime* rt = Runtime::TryCurrent();
    if (rt == nullptr) return;
    GameObject* go = t->gameObject();
    const TypeInfo& collider = Collider::StaticType();
    for (int i = 0; i < go->ComponentCount(); ++i) {
        // By the registered type: a dynamic_cast compares type names on a miss.
        Component* part = go->ComponentAt(i);
        if (!part->Type().IsA(collider)) continue;
        auto* c = static_cast<Collider*>(part);
        // The flag keeps a collider on the moved list at most once, however often its transform
        // changes before the next sync.
        if (c->world == nullptr || c->queued) continue;
        c->queued = true;
        c->world->moved.push_back(c);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemovePhaseHook(hookId);
    // Forget erases from registered, so the loop runs over a copy. No exit events are sent on this
    // path.
    for (Collider* c : std::vector<Collider*>(registered)) Forget(c);
    for (Rigidbody* b : bodies) b->world = nullptr;
}

void PhysicsWorld::Register(Collider* collider) {
    if (collider->world == this) return;
    collider->world = this;
    collider->stale = true;
    registered.push_back(collider);
    Transform::SetStaleHook(&PhysicsWorld::TransformMoved);
    // Remembered so that Forget stops observing the very transform that was observed here.
    collider->observed = collider->transform();
    collider->observed->Observe(true);
    collider->Refresh();
    dirty = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world != this) return;
    // The exits are gathered before Forget, which erases the pairs, and sent after it, so
    // callbacks already see the collider out of the world. The list is leased because a callback
    // may unregister another collider while this delivery is still running.
    auto lease = exitLists.Take();
    for (const Pair& p : pairs)
        if (p.trigger == collider || p.other == collider) lease.list.push_back({p, TriggerPhase::Exit});
    Forget(collider);
    Runtime* rt = Runtime::TryCurrent();
    if (rt != nullptr && !rt->tearingDown) Deliver(lease.list);
}

// Takes the raw pointer out of the lists kept between steps; a list missed here would hold a
// dangling pointer once the collider is gone. Sends no events itself.
void PhysicsWorld::Forget(Collider* collider) {
    if (collider->world != this) return;
    if (collider->inBullet) DetachBullet(collider);
    std::erase(registered, collider);
    if (collider->queued) std::erase(moved, collider);
    collider->queued = false;
    std::erase(posedAnew, collider);
    if (collider->observed != nullptr) collider->observed->Observe(false);
    collider->observed = nullptr;
    std::erase_if(pairs, [collider](const Pair& p) { return p.trigger == collider || p.other == collider; });
    collider->world = nullptr;
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->world == this) return;
    body->world = this;
    bodies.push_back(body);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    if (body->world != this) return;
    std::erase(bodies, body);
    body->world = nullptr;
}

void PhysicsWorld::AttachBullet(Collider* collider) {
    collisionWorld->addCollisionObject(collider->object.get());
    collider->inBullet = true;
}

void PhysicsWorld::DetachBullet(Collider* collider) {
    collisionWorld->removeCollisionObject(collider->object.get());
    collider->inBullet = false;
}

void PhysicsWorld::NotePosed(Collider* collider) {
    if (collider->world == this) posedAnew.push_back(collider);
}

bool PhysicsWorld::IsSearching(const Collider* collider) const {
    return std::binary_search(searching.begin(), searching.end(), collider, std::less<const Collider*>());
}

// Works only on a list sorted by this same address order, so it holds between the sort in
// EvaluateTriggers and the next NotePosed.
bool PhysicsWorld::PosedAnew(const Collider* collider) const {
    return std::binary_search(posedAnew.begin(), posedAnew.end(), collider, std::less<const Collider*>());
}

void PhysicsWorld::Sync() {
    if (dirty) {
        for (Collider* c : registered) c->Refresh();
        dirty = false;
    } else {
        // A refresh reads the transform, so one moved again goes back on the list.
        for (size_t i = 0; i < moved.size(); ++i) {
            // Cleared before the refresh, or a move reported during it would be ignored as already
            // queued. The index loop allows the list to grow meanwhile.
            moved[i]->queued = false;
            moved[i]->Refresh();
        }
    }
    for (Collider* c : moved) c->queued = false;
    moved.clear();
}

// Gives the colliders whose broadphase boxes meet the given box, in no promised order. The list is
// a member, refilled by the next call.
const std::vector<Collider*>& PhysicsWorld::Candidates(const glm::vec3& min, const glm::vec3& max) {
    candidates.clear();
    CandidateCollector collector;
    collector.out = &candidates;
    broadphase->aabbTest(btVector3(min.x, min.y, min.z), btVector3(max.x, max.y, max.z), collector);
    return candidates;
}

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
    glm::vec3 nearest;
    // Spheres are exact through the closest point; the rest goes through Bullet's contact test.
    const TypeInfo& sphere = SphereCollider::StaticType();
    // Compares the exact type, so a class derived from SphereCollider takes Bullet's path.
    if (&a.Type() == &sphere) {
        const auto& s = static_cast<const SphereCollider&>(a);
        return b.NearestWithin(s.worldOrigin(), s.worldRadius(), nearest);
    }
    if (&b.Type() == &sphere) {
        const auto& s = static_cast<const SphereCollider&>(b);
        return a.NearestWithin(s.worldOrigin(), s.worldRadius(), nearest);
    }
    btCollisionObject* oa = a.bulletObject();
    btCollisionObject* ob = b.bulletObject();
    return oa != nullptr && ob != nullptr && Touching(*oa, *ob);
}

bool PhysicsWorld::Touching(btCollisionObject& a, btCollisionObject& b) {
    TouchTest test;
    collisionWorld->contactPairTest(&a, &b, test);
    return test.touching;
}

void PhysicsWorld::FixedStep() {
    Sync();
    if (!bodies.empty()) {
        // Handles and the world check below cover a body that is destroyed or unregistered while
        // the others step.
        std::vector<Ref<Rigidbody>> moving(bodies.begin(), bodies.end());
        for (auto& ref : moving)
            if (Rigidbody* b = ref.Get(); b != nullptr && b->world == this) b->Step(Runtime::kFixedDelta);
        Sync();
    }
    EvaluateTriggers();
}

// A pair stands until one of its volumes is posed anew (moved, resized,
// registered, or its trigger switch changed); only those are looked up again.
// Overlaps are decided by the two poses alone, so this finds what a search
// of every trigger every step would.
void PhysicsWorld::EvaluateTriggers() {
    std::vector<Pair>& now = pairsNow;
    now.clear();
    // Looked up by address only; what is found is put in id order below.
    std::sort(posedAnew.begin(), posedAnew.end(), std::less<Collider*>());
    posedAnew.erase(std::unique(posedAnew.begin(), posedAnew.end()), posedAnew.end());
    // A pair with a side posed anew is dropped here and must be found again by the search, or it
    // ends as an exit.
    for (const Pair& p : pairs)
        if (!PosedAnew(p.trigger) && !PosedAnew(p.other)) now.push_back(p);
    // posedAnew takes over the emptied list, so poses noted during the search wait for the next
    // step. The list swapped out is still sorted, as IsSearching needs.
    searching.swap(posedAnew);
    for (Collider* c : searching) FindPairsOf(c);
    searching.clear();
    std::sort(now.begin(), now.end());
    // One posed anew during the search (measured there for the first time)
    // may be found from both sides.
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // Exits first, then enters, then stays; each group in pair order.
    std::vector<PairEvent>& events = pairEvents;
    events.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists together. With standing pairs A, B, C and new ones B, D, A is an
    // exit, B a stay, C an exit and D an enter.
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
            events.push_back({pairs[i++], TriggerPhase::Exit});
        } else if (i == pairs.size() || now[j] < pairs[i]) {
            enters.push_back({now[j++], TriggerPhase::Enter});
        } else {
            stays.push_back({now[j++], TriggerPhase::Stay});
            ++i;
        }
    }
    // Swapped before delivery, so a callback that unregisters a collider finds the current pairs
    // and ends them.
    pairs.swap(now);
    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    Deliver(events);
}

// A collider without volume finds nothing, so its former pairs end.
void PhysicsWorld::FindPairsOf(Collider* c) {
    if (c->world != this || !c->HasVolume()) return;
    Bounds box = c->bounds();
    for (Collider* o : Candidates(box.min(), box.max())) {
        // Pairs are a trigger and a solid collider of another object.
        if (o == c || o->isTrigger() == c->isTrigger() || o->gameObject() == c->gameObject()) continue;
        // A trigger posed anew finds its own pairs.
        if (!c->isTrigger() && IsSearching(o)) continue;
        Collider* trigger = c->isTrigger() ? c : o;
        Collider* other = c->isTrigger() ? o : c;
        if (Overlap(*trigger, *other))
            pairsNow.push_back({trigger, other, trigger->InstanceId(), other->InstanceId()});
    }
}

void PhysicsWorld::Deliver(const std::vector<PairEvent>& events) {
    if (events.empty()) return;
    // Callbacks may disable or destroy colliders: hold handles, not pointers.
    auto lease = dueLists.Take();
    std::vector<Due>& due = lease.list;
    for (const auto& [pair, phase] : events) due.push_back({pair.trigger, pair.other, phase});
    // Exits go out even for colliders that have left the world, as Unregister relies on.
    for (const Due& d : due) {
        Collider* t = d.trigger.Get();
        Collider* o = d.other.Get();
        if (t == nullptr || o == nullptr) continue;
        // A pair broken by an earlier callback has already sent its exit.
        if (d.phase != TriggerPhase::Exit && (t->world != this || o->world != this)) continue;
        SendToObject(t, o, d.phase);
        // The first call may have destroyed either collider, so both handles are read again.
        if ((t = d.trigger.Get()) != nullptr && (o = d.other.Get()) != nullptr) SendToObject(o, t, d.phase);
    }
}

// Every enabled component of the receiver's object hears about `other`.
void PhysicsWorld::SendToObject(Collider* receiver, Collider* other, TriggerPhase phase) {
    GameObject* go = receiver->gameObject();
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) return;
    auto lease = receiverLists.Take();
    std::vector<Ref<Component>>& targets = lease.list;
    // Handles are copied first, because a callback may add or remove components of this object.
    for (int i = 0; i < go->ComponentCount(); ++i) targets.emplace_back(go->ComponentAt(i));
    Ref<Collider> otherRef(other);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        Collider* o = otherRef.Get();
        // Checked again for each target: an earlier callback may have disabled it, deactivated the
        // object or destroyed the other collider.
        if (c == nullptr || o == nullptr || !c->isActiveAndEnabled() || !go->activeInHierarchy()) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                SafeCall(c, "OnTriggerEnter", [c, o] { c->OnTriggerEnter(o); });
                break;
            case TriggerPhase::Stay:
                SafeCall(c, "OnTriggerStay", [c, o] { c->OnTriggerStay(o); });
                break;
            case TriggerPhase::Exit:
                SafeCall(c, "OnTriggerExit", [c, o] { c->OnTriggerExit(o); });
                break;
        }
    }
}

}  // namespace eng
