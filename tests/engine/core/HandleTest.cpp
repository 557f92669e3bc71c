/*
 * Checks that Ref handles stop resolving once their object is destroyed, and that searches for
 * components and objects walk the hierarchy in a fixed order and respect inactive objects. Objects
 * are made directly in the tests, and the fixture's Frame() moves the engine on, because a plain
 * Destroy takes effect only at the end of a frame. The query tests share one small tree built in
 * SetUp, whose two component types report different numbers through a common interface so that
 * results can be told apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

class Holder : public eng::Behaviour {
    ENG_TYPE(Holder, eng::Behaviour)
public:
    void Update() override {
        // Reads its references every frame, as effects and skills do.
        if (auto* go = held.Get()) go->transform()->SetPosition({1, 2, 3});
    }
    eng::Ref<eng::GameObject> held;
};

class Handles : public EngineTest {};

// Only the parent is passed to Destroy; the handles to the child, its component and its transform
// show that the whole subtree goes with it.
TEST_F(Handles, ReadEmptyOnceTheTargetIsDestroyed) {
    auto* parent = eng::GameObject::Create("parent");
    auto* child = eng::GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* holder = child->AddComponent<Holder>();
    eng::Ref<eng::GameObject> parentRef(parent), childRef(child);
    eng::Ref<Holder> holderRef(holder);
    eng::Ref<eng::Transform> transformRef(child->transform());

    eng::Destroy(parent);
    EXPECT_TRUE(parentRef) << "deferred destroys wait for the end of the frame";
    Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(holderRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(holderRef.Get(), nullptr);
}

// Unlike Destroy, DestroyImmediate must empty the handle before any frame has run, so the first
// check comes before Frame().
TEST_F(Handles, DestroyImmediateEmptiesAtOnceAndSlotsAreNotConfusedWhenReused) {
    auto* a = eng::GameObject::Create("a");
    eng::Ref<eng::GameObject> old(a);
    eng::DestroyImmediate(a);
    EXPECT_FALSE(old);
    Frame();
    // New objects may take the freed slot; the old handle must not see them.
    for (int i = 0; i < 100; ++i) eng::GameObject::Create("new");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
}

// Destroy is deferred, so in the first of the three frames the holders' Update still finds live
// targets; in the next two Get() must give null and the position write is skipped.
TEST_F(Handles, HoldersOfARebuiltPoolNeitherCrashNorSeeTheOldObjects) {
    std::vector<eng::GameObject*> pool;
    std::vector<Holder*> holders;
    for (int i = 0; i < 50; ++i) {
        pool.push_back(eng::GameObject::Create("pooled"));
        holders.push_back(eng::GameObject::Create("holder")->AddComponent<Holder>());
        holders.back()->held = pool.back();
    }
    Frame();
    for (auto* p : pool) eng::Destroy(p);
    Frames(3);
    for (auto* h : holders) EXPECT_FALSE(h->held);
}

TEST_F(Handles, LivenessIsReadableFromAnotherThread) {
    auto* go = eng::GameObject::Create("watched");
    eng::Ref<eng::GameObject> ref(go);
    // The main thread sets stop only after the watcher has reported through sawDead, so the
    // watcher leaves its loop by seeing the death. Both flags are atomic because the two threads
    // share them.
    std::atomic<bool> stop{false};
    std::atomic<int> sawDead{0};
    std::thread watcher([&] {
        while (!stop.load()) {
            if (!ref.IsAlive()) {
                sawDead = 1;
                break;
            }
        }
    });
    eng::Destroy(go);
    Frame();
    while (sawDead.load() == 0) std::this_thread::yield();
    stop = true;
    watcher.join();
    EXPECT_EQ(sawDead.load(), 1);
}

TEST_F(Handles, EqualityNamesTheSameObject) {
    auto* go = eng::GameObject::Create("a");
    eng::Ref<eng::GameObject> a(go), b(go), none;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(a == none);
    // A handle to a derived type converts to one of its base type, and the two still compare equal
    // because they name the same object.
    eng::Ref<eng::Object> base = a;
    EXPECT_TRUE(base == a);
}

// ---- queries ----

struct IBonus {
    virtual ~IBonus() = default;
    virtual int Bonus() const = 0;
};

// The engine base makes it attachable, while the interface lets a search find it without knowing
// its concrete type. Bonus() then tells the two classes apart.
class BonusA : public eng::Behaviour, public IBonus {
    ENG_TYPE(BonusA, eng::Behaviour)
public:
    int Bonus() const override { return 1; }
};

class BonusB : public eng::Behaviour, public IBonus {
    ENG_TYPE(BonusB, eng::Behaviour)
public:
    int Bonus() const override { return 2; }
};

class Queries : public EngineTest {
public:
    // root(BonusA, BonusB) -> hidden(BonusA, inactive) -> deep(BonusB); root -> shown(BonusB)
    void SetUp() override {
        EngineTest::SetUp();
        root = eng::GameObject::Create("root");
        root->AddComponent<BonusA>();
        root->AddComponent<BonusB>();
        hidden = eng::GameObject::Create("hidden");
        hidden->transform()->SetParent(root->transform());
        hidden->AddComponent<BonusA>();
        deep = eng::GameObject::Create("deep");
        deep->transform()->SetParent(hidden->transform());
        deep->AddComponent<BonusB>();
        shown = eng::GameObject::Create("shown");
        shown->transform()->SetParent(root->transform());
        shown->AddComponent<BonusB>();
        // Only this object's own flag is cleared. The child below it keeps its own flag set and is
        // inactive purely through its ancestor.
        hidden->SetActive(false);
    }
    eng::GameObject *root, *hidden, *deep, *shown;
};

TEST_F(Queries, InterfaceComponentsComeInComponentOrder) {
    auto all = root->GetComponents<IBonus>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Bonus(), 1);
    EXPECT_EQ(all[1]->Bonus(), 2);
}

TEST_F(Queries, ChildrenSearchSkipsInactiveUnlessAsked) {
    EXPECT_EQ(root->GetComponentsInChildren<BonusB>().size(), 2u);      // root, shown
    EXPECT_EQ(root->GetComponentsInChildren<BonusB>(true).size(), 3u);  // root, deep, shown
    // Every object has a transform, so this lists the whole tree: root, hidden, deep, shown at
    // indexes 0 to 3.
    auto withInactive = root->GetComponentsInChildren<eng::Transform>(true);
    ASSERT_EQ(withInactive.size(), 4u);
    EXPECT_EQ(withInactive[1]->gameObject(), hidden) << "depth first, hierarchy order";
    EXPECT_EQ(withInactive[2]->gameObject(), deep);
    // The search starts on an object that is itself inactive, so the default form finds nothing,
    // not even in the child whose own flag is set.
    EXPECT_EQ(hidden->GetComponentInChildren<BonusB>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<BonusB>(true)->gameObject(), deep);
}

TEST_F(Queries, ParentSearchFindsTheNearestAncestor) {
    hidden->SetActive(true);
    EXPECT_EQ(deep->GetComponentInParent<BonusA>()->gameObject(), hidden);
    // The search begins with the object itself, so its own component wins over the one on root.
    EXPECT_EQ(deep->GetComponentInParent<BonusB>()->gameObject(), deep);
    EXPECT_EQ(shown->GetComponentInParent<BonusA>()->gameObject(), root);
}

TEST_F(Queries, FindObjectsOfTypeCoversTheSceneInCreationOrder) {
    EXPECT_EQ(eng::FindObjectsOfType<BonusA>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<BonusA>(true).size(), 2u);
    // Three objects carry this type; root was created first and is the one returned.
    EXPECT_EQ(eng::FindObjectOfType<BonusB>()->gameObject(), root);
    root->SetTag("Gate");
    shown->SetTag("Gate");
    EXPECT_EQ(eng::GameObject::FindWithTag("Gate"), root);
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Gate").size(), 2u);
}

TEST_F(Queries, ActiveInHierarchyFollowsAncestors) {
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());
    hidden->SetActive(true);
    EXPECT_TRUE(deep->activeInHierarchy());
    // Switching root off makes everything below it inactive but leaves each object's own flag as
    // it was.
    root->SetActive(false);
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
