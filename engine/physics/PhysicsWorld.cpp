#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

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
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

using TriggerHook = void (Component::*)(Collider*);

// Every enabled component of the receiver's object hears about `other`.
void SendToObject(Collider* receiver, Collider* other, const char* what, TriggerHook hook) {
    GameObject* go = receiver->gameObject();
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < go->ComponentCount(); ++i) targets.emplace_back(go->ComponentAt(i));
    Ref<Collider> otherRef(other);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        Collider* o = otherRef.Get();
        if (c == nullptr || o == nullptr || !c->isActiveAndEnabled() || !go->activeInHierarchy()) continue;
        SafeCall(c, what, [c, o, hook] { (c->*hook)(o); });
    }
}

}  // namespace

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
    for (int i = 0; i < go->ComponentCount(); ++i) {
        auto* c = dynamic_cast<Collider*>(go->ComponentAt(i));
        if (c == nullptr || c->world == nullptr || c->queued) continue;
        c->queued = true;
        c->world->moved.push_back(c);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemovePhaseHook(hookId);
    for (Collider* c : std::vector<Collider*>(registered)) Forget(c);
    for (Rigidbody* b : bodies) b->world = nullptr;
}

void PhysicsWorld::Register(Collider* collider) {
    if (collider->world == this) return;
    collider->world = this;
    collider->stale = true;
    registered.push_back(collider);
    Transform::SetStaleHook(&PhysicsWorld::TransformMoved);
    collider->observed = collider->transform();
    collider->observed->Observe(true);
    collider->Refresh();
    dirty = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world != this) return;
    std::vector<std::pair<Pair, TriggerPhase>> exits;
    for (const Pair& p : pairs)
        if (p.trigger == collider || p.other == collider) exits.push_back({p, TriggerPhase::Exit});
    Forget(collider);
    Runtime* rt = Runtime::TryCurrent();
    if (rt != nullptr && !rt->tearingDown) Deliver(exits);
}

void PhysicsWorld::Forget(Collider* collider) {
    if (collider->world != this) return;
    if (collider->inBullet) DetachBullet(collider);
    std::erase(registered, collider);
    if (collider->queued) std::erase(moved, collider);
    collider->queued = false;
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

void PhysicsWorld::Sync() {
    if (dirty) {
        for (Collider* c : registered) c->Refresh();
        dirty = false;
    } else {
        // A refresh reads the transform, so one moved again goes back on the list.
        for (size_t i = 0; i < moved.size(); ++i) {
            moved[i]->queued = false;
            moved[i]->Refresh();
        }
    }
    for (Collider* c : moved) c->queued = false;
    moved.clear();
}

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
    if (auto* s = dynamic_cast<const SphereCollider*>(&a))
        return b.NearestWithin(s->worldOrigin(), s->worldRadius(), nearest);
    if (auto* s = dynamic_cast<const SphereCollider*>(&b))
        return a.NearestWithin(s->worldOrigin(), s->worldRadius(), nearest);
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
        std::vector<Ref<Rigidbody>> moving(bodies.begin(), bodies.end());
        for (auto& ref : moving)
            if (Rigidbody* b = ref.Get(); b != nullptr && b->world == this) b->Step(Runtime::kFixedDelta);
        Sync();
    }
    EvaluateTriggers();
}

bool PhysicsWorld::TriggerTouches(const Collider& trigger, const Collider& other) {
    Tested now{trigger.InstanceId(), other.InstanceId(), trigger.poseSerial(), other.poseSerial(), false};
    auto last = std::lower_bound(tested.begin(), tested.end(), now);
    if (last != tested.end() && last->triggerId == now.triggerId && last->otherId == now.otherId &&
        last->triggerPose == now.triggerPose && last->otherPose == now.otherPose)
        now.touching = last->touching;
    else
        now.touching = Overlap(trigger, other);
    testedNow.push_back(now);
    return now.touching;
}

void PhysicsWorld::EvaluateTriggers() {
    std::vector<Pair>& now = pairsNow;
    now.clear();
    for (Collider* t : registered) {
        if (!t->isTrigger() || !t->HasVolume()) continue;
        Bounds box = t->bounds();
        for (Collider* o : Candidates(box.min(), box.max())) {
            // Pairs are a trigger and a solid collider of another object.
            if (o == t || o->isTrigger() || o->gameObject() == t->gameObject()) continue;
            if (TriggerTouches(*t, *o)) now.push_back({t, o, t->InstanceId(), o->InstanceId()});
        }
    }
    std::sort(testedNow.begin(), testedNow.end());
    tested.swap(testedNow);
    testedNow.clear();
    std::sort(now.begin(), now.end());
    std::vector<std::pair<Pair, TriggerPhase>>& events = pairEvents;
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
            events.push_back({pairs[i++], TriggerPhase::Exit});
        } else if (i == pairs.size() || now[j] < pairs[i]) {
            events.push_back({now[j++], TriggerPhase::Enter});
        } else {
            events.push_back({now[j++], TriggerPhase::Stay});
            ++i;
        }
    }
    pairs.swap(now);
    // Exits first, then enters, then stays; each group in pair order.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        auto rank = [](TriggerPhase p) {
            return p == TriggerPhase::Exit ? 0 : p == TriggerPhase::Enter ? 1 : 2;
        };
        return rank(a.second) < rank(b.second);
    });
    Deliver(events);
}

void PhysicsWorld::Deliver(const std::vector<std::pair<Pair, TriggerPhase>>& events) {
    if (events.empty()) return;
    // Callbacks may disable or destroy colliders: hold handles, not pointers.
    struct Due {
        Ref<Collider> trigger, other;
        TriggerPhase phase;
    };
    std::vector<Due> due;
    due.reserve(events.size());
    for (const auto& [pair, phase] : events) due.push_back({pair.trigger, pair.other, phase});
    for (const Due& d : due) {
        Collider* t = d.trigger.Get();
        Collider* o = d.other.Get();
        if (t == nullptr || o == nullptr) continue;
        // A pair broken by an earlier callback has already sent its exit.
        if (d.phase != TriggerPhase::Exit && (t->world != this || o->world != this)) continue;
        TriggerHook hook = d.phase == TriggerPhase::Enter  ? &Component::OnTriggerEnter
                           : d.phase == TriggerPhase::Stay ? &Component::OnTriggerStay
                                                           : &Component::OnTriggerExit;
        const char* what = d.phase == TriggerPhase::Enter  ? "OnTriggerEnter"
                           : d.phase == TriggerPhase::Stay ? "OnTriggerStay"
                                                           : "OnTriggerExit";
        SendToObject(t, o, what, hook);
        if ((t = d.trigger.Get()) != nullptr && (o = d.other.Get()) != nullptr)
            SendToObject(o, t, what, hook);
    }
}

}  // namespace eng
