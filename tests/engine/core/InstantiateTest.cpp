/*
 * Checks that Instantiate makes a full, independent copy of an object tree, with its fields,
 * references, event listeners, enabled and active state, pose and scene. A fixture builds a small
 * ship tree plus one object outside it, lets the originals run their first frame, then clears a
 * shared journal so that later entries come from the copies. Each test copies the tree, or one
 * component of it, and compares the result with the original, often by the exact order of
 * lifecycle hooks in the journal. Further groups cover the placement overloads through a table of
 * cases, the component overload, and templates and scenes loaded from JSON assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all parts in this file, with entries in the form "Mast:Awake". Its order across
// objects is what the tests compare, so it must be cleared after any set-up that could itself
// trigger hooks.
std::vector<std::string> journal;

// A part of a copied tree: plain fields, references and an event, and a note
// of every hook (the first Update only).
class InstPart : public eng::Behaviour {
    ENG_TYPE(InstPart, eng::Behaviour)
public:
    // These are the fields a copy is expected to carry over. The counters and the updated flag are
    // not visited, so a copy starts with zero hits and still notes its first Update, though its
    // original has already had one.
    template <class V>
    void Visit(V& v) {
        v("hp", hp);
        v("label", label);
        v("partner", partner);
        v("target", target);
        v("onHit", onHit);
    }
    // Registering the method under a name lets a persistent listener refer to it as "Hit" on a
    // given component, which is what allows a copied event to be pointed at the copied component.
    static void Operations(eng::OpTable<InstPart>& ops) { ops("Hit", &InstPart::Hit); }
    void Awake() override {
        Note("Awake");
        // Keeps the value seen while waking. If fields were filled in only after Awake, this would
        // hold 0 instead of the original's hp; -1 means Awake has not run.
        hpAtAwake = hp;
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noting only the first Update keeps the journal the same however many frames a test runs.
        if (!updated) Note("Update");
        updated = true;
    }
    void Hit() { ++hits; }

    int hp = 0;
    std::string label;
    eng::Ref<InstPart> partner;
    eng::Ref<eng::GameObject> target;
    eng::Event<> onHit;
    int hits = 0;
    int hpAtAwake = -1;

private:
    // The name is read at the time of the hook. A copied root shows up as "Ship(Clone)", but
    // copied children have the same names as their originals and can be told from them only
    // because the journal was cleared first.
    void Note(const char* hook) { journal.push_back(name() + ":" + hook); }
    bool updated = false;
};

// Derives from a registered type without registering itself.
class InstUnlisted : public InstPart {};

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped: for q and -q the dot is -1, its size is 1, and they count as equal. Both inputs need
// unit length.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}
// Each axis has to agree within 0.0001, which absorbs the rounding of composed transforms.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}

// Ship(hull) at (10,0,0) turned 90 degrees -> Mast(mast) -> Flag (inactive); Ship -> Sail.
// hull.partner -> mast, hull.target -> Harbour (outside), mast.partner -> hull,
// mast.target -> Ship; hull.onHit joins mast.Hit and lookout.Hit (outside).
class InstantiateTest : public EngineTest {
public:
    // Builds the tree outlined above. The ship is both moved and turned so that the mast's local
    // and world poses differ, which the placement tests depend on.
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        harbour = eng::GameObject::Create("Harbour");
        lookout = harbour->AddComponent<InstPart>();
        ship = eng::GameObject::Create("Ship");
        ship->transform()->SetPositionAndRotation({10, 0, 0}, eng::QuatFromEuler({0, 90, 0}));
        hull = ship->AddComponent<InstPart>();
        mastObject = Child(ship, "Mast");
        mastObject->transform()->SetLocalPosition({1, 2, 0});
        mastObject->SetTag("Rigging");
        mastObject->SetLayer(3);
        mast = mastObject->AddComponent<InstPart>();
        // This child carries no component and so never appears in the journal; it is here to show
        // that an inactive flag is copied.
        Child(mastObject, "Flag")->SetActive(false);
        Child(ship, "Sail");

        hull->hp = 5;
        hull->label = "hull";
        // Between them the two parts refer down the tree, up the tree and out of it, and to both
        // components and objects, so each kind of remapping has an example.
        hull->partner = mast;
        hull->target = harbour;
        mast->hp = 7;
        mast->partner = hull;
        mast->target = ship;
        // ASSERT stops the set-up if an operation name cannot be joined. The first listener lies
        // inside the copied tree and the second outside.
        ASSERT_TRUE(hull->onHit.AddPersistentListener(mast, "Hit"));
        ASSERT_TRUE(hull->onHit.AddPersistentListener(lookout, "Hit"));
        // The originals wake, start and have their first Update here. Their updated flags are then
        // set and the journal is emptied, so later frames add no entries from them.
        Frame();
        journal.clear();
    }

    static eng::GameObject* Child(eng::GameObject* parent, const std::string& name) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Children are numbered in sibling order; under the ship, 0 is the mast and 1 is the sail, and
    // the same numbers find their counterparts in a copy.
    static eng::GameObject* ChildAt(eng::GameObject* go, int index) {
        return go->transform()->GetChild(index)->gameObject();
    }
    // Lists direct children only, so the flag under the mast does not show up for the ship.
    static std::vector<std::string> ChildNames(eng::GameObject* go) {
        std::vector<std::string> out;
        for (auto* t : go->transform()->Children()) out.push_back(t->gameObject()->name());
        return out;
    }

    eng::GameObject* harbour = nullptr;
    InstPart* lookout = nullptr;
    eng::GameObject* ship = nullptr;
    InstPart* hull = nullptr;
    eng::GameObject* mastObject = nullptr;
    InstPart* mast = nullptr;
};

// Holds a transform, as animated popups hold their frame.
class InstAnchor : public eng::Behaviour {
    ENG_TYPE(InstAnchor, eng::Behaviour)
public:
    // The only copied field is a transform reference, a kind that none of the parts in the ship
    // tree hold.
    template <class V>
    void Visit(V& v) {
        v("anchor", anchor);
    }
    eng::Ref<eng::Transform> anchor;
};

class InstantiateCopy : public InstantiateTest {};

TEST_F(InstantiateCopy, CopiesNamesFieldsAndChildrenInOrder) {
    eng::GameObject* copy = eng::Instantiate(ship);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, ship);
    EXPECT_EQ(copy->name(), "Ship(Clone)");
    EXPECT_EQ(ship->name(), "Ship");
    EXPECT_THAT(ChildNames(copy), ElementsAre("Mast", "Sail")) << "only the root is renamed";
    eng::GameObject* copyMast = ChildAt(copy, 0);
    EXPECT_NE(copyMast, mastObject);
    EXPECT_EQ(copyMast->tag(), "Rigging");
    EXPECT_EQ(copyMast->layer(), 3);
    // The local position is compared exactly because it should be carried over unchanged, while
    // world positions, which go through the parents' rotations, are compared with a tolerance.
    EXPECT_EQ(copyMast->transform()->localPosition(), glm::vec3(1, 2, 0));
    EXPECT_THAT(ChildNames(copyMast), ElementsAre("Flag"));
    EXPECT_FALSE(ChildAt(copyMast, 0)->activeSelf());

    auto* copyHull = copy->GetComponent<InstPart>();
    ASSERT_NE(copyHull, nullptr);
    EXPECT_NE(copyHull, hull);
    EXPECT_EQ(copyHull->hp, 5);
    EXPECT_EQ(copyHull->label, "hull");
    EXPECT_EQ(copyMast->GetComponent<InstPart>()->hp, 7);
}

TEST_F(InstantiateCopy, ReferencesInsideTheTreePointToTheCopiesAndOutsideOnesStay) {
    // The base tree has no component reference leading outside, so the sail gets one here. The
    // copy's sail is again child 1.
    ChildAt(ship, 1)->AddComponent<InstPart>()->partner = lookout;
    eng::GameObject* copy = eng::Instantiate(ship);
    auto* copyHull = copy->GetComponent<InstPart>();
    auto* copyMast = ChildAt(copy, 0)->GetComponent<InstPart>();
    EXPECT_EQ(ChildAt(copy, 1)->GetComponent<InstPart>()->partner.Get(), lookout) << "component outside";
    EXPECT_EQ(copyHull->partner.Get(), copyMast) << "component inside, below";
    EXPECT_EQ(copyMast->partner.Get(), copyHull) << "component inside, above";
    EXPECT_EQ(copyMast->target.Get(), copy) << "object inside";
    EXPECT_EQ(copyHull->target.Get(), harbour) << "object outside";
    EXPECT_EQ(hull->partner.Get(), mast) << "the original is untouched";
    EXPECT_EQ(mast->target.Get(), ship);
}

TEST_F(InstantiateCopy, TransformReferencesInsideTheTreePointToTheCopies) {
    // Holder and target sit in different branches, the sail and the mast, so the reference must be
    // resolved across the copied tree and not just along a parent chain.
    auto* holder = ChildAt(ship, 1)->AddComponent<InstAnchor>();
    holder->anchor = mastObject->transform();
    eng::GameObject* copy = eng::Instantiate(ship);
    EXPECT_EQ(ChildAt(copy, 1)->GetComponent<InstAnchor>()->anchor.Get(), ChildAt(copy, 0)->transform());
    EXPECT_EQ(holder->anchor.Get(), mastObject->transform()) << "the original is untouched";
}

TEST_F(InstantiateCopy, JoinedListenersAreRewiredToTheCopiesAndCodeListenersStayBehind) {
    int codeCalls = 0;
    // Added in code and not by operation name, so it has no target that could be matched to a
    // copy. The counts of 2 below show that it was left behind.
    hull->onHit.AddListener([&] { ++codeCalls; });
    eng::GameObject* copy = eng::Instantiate(ship);
    auto* copyHull = copy->GetComponent<InstPart>();
    auto* copyMast = ChildAt(copy, 0)->GetComponent<InstPart>();
    EXPECT_EQ(copyHull->onHit.GetPersistentEventCount(), 2);
    EXPECT_EQ(copyHull->onHit.ListenerCount(), 2);

    // One Invoke on the copy reaches the copied mast in place of the original, and the lookout,
    // which lies outside the tree and is therefore shared by both events.
    copyHull->onHit.Invoke();
    EXPECT_EQ(copyMast->hits, 1);
    EXPECT_EQ(mast->hits, 0);
    EXPECT_EQ(lookout->hits, 1) << "a target outside the tree is kept";
    EXPECT_EQ(codeCalls, 0);
}

TEST_F(InstantiateCopy, CopyWakesWithItsFieldsAlreadyCopiedAndRunsLikeAnyObject) {
    eng::GameObject* copy = eng::Instantiate(ship);
    // No frame has run yet, so Awake and OnEnable must happen inside Instantiate. Each object
    // completes both before its child begins, and the root comes first.
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Ship(Clone):OnEnable", "Mast:Awake", "Mast:OnEnable"));
    EXPECT_EQ(copy->GetComponent<InstPart>()->hpAtAwake, 5);
    EXPECT_EQ(ChildAt(copy, 0)->GetComponent<InstPart>()->hpAtAwake, 7);
    // The next frame starts every part before any of them updates, hence two Start entries
    // followed by two Update entries.
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Ship(Clone):OnEnable", "Mast:Awake", "Mast:OnEnable",
                            "Ship(Clone):Start", "Mast:Start", "Ship(Clone):Update", "Mast:Update"));
}

TEST_F(InstantiateCopy, DisabledComponentStaysDisabledInTheCopy) {
    hull->SetEnabled(false);
    // Cleared after the original is disabled, so that nothing noted by the change itself can mix
    // with the copy's entries.
    journal.clear();
    eng::GameObject* copy = eng::Instantiate(ship);
    Frame();
    // A disabled component on an active object still gets Awake, but no OnEnable, Start or Update.
    // The mast's part is enabled and runs through all four.
    EXPECT_FALSE(copy->GetComponent<InstPart>()->IsEnabled());
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Mast:Awake", "Mast:OnEnable", "Mast:Start", "Mast:Update"));
}

TEST_F(InstantiateCopy, InactiveOriginalGivesAnInactiveCopyThatWakesAtFirstActivation) {
    ship->SetActive(false);
    journal.clear();
    eng::GameObject* copy = eng::Instantiate(ship);
    // Several frames pass to show that the sleeping copy is not woken late; not even Awake may run
    // before its first activation.
    Frames(3);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(journal, IsEmpty());
    copy->SetActive(true);
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Ship(Clone):OnEnable", "Mast:Awake", "Mast:OnEnable",
                            "Ship(Clone):Start", "Mast:Start", "Ship(Clone):Update", "Mast:Update"));
}

TEST_F(InstantiateCopy, CopyUnderAnInactiveParentSleepsUntilTheParentActivates) {
    auto* hold = eng::GameObject::Create("Hold");
    hold->SetActive(false);
    eng::GameObject* copy = eng::Instantiate(ship, hold->transform());
    Frame();
    // The copy's own flag is set, as on the original; it sleeps only because of the parent it was
    // placed under.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_THAT(journal, IsEmpty());
    hold->SetActive(true);
    // There is no Frame() between the activation and this check, so the hooks have to run within
    // SetActive on the parent.
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Ship(Clone):OnEnable", "Mast:Awake", "Mast:OnEnable"));
}

TEST_F(InstantiateCopy, NullOrDestroyedOriginalGivesNull) {
    // The cast selects the object overload, since a bare nullptr does not say which pointer type
    // is meant.
    EXPECT_EQ(eng::Instantiate(static_cast<eng::GameObject*>(nullptr)), nullptr);
    eng::DestroyImmediate(harbour);
    // The pointer is still non-null here, so the null result has to come from the object having
    // been destroyed.
    EXPECT_EQ(eng::Instantiate(harbour), nullptr);
}

TEST_F(InstantiateCopy, ComponentOfAnUnregisteredTypeIsLeftOutWithAnError) {
    auto* crate = eng::GameObject::Create("Crate");
    // This class inherits its type registration from InstPart, so it must be recognised as
    // unlisted and neither copied nor replaced by a plain InstPart.
    crate->AddComponent<InstUnlisted>();
    crate->AddComponent<InstPart>()->hp = 2;
    eng::GameObject* copy = eng::Instantiate(crate);
    // Both originals count as InstPart, so a size of 1 proves that one was dropped. The hp of 2
    // shows which one was kept, and the cast confirms that it is not the unlisted class.
    ASSERT_EQ(copy->GetComponents<InstPart>().size(), 1u);
    EXPECT_EQ(copy->GetComponent<InstPart>()->hp, 2);
    EXPECT_EQ(dynamic_cast<InstUnlisted*>(copy->GetComponent<InstPart>()), nullptr);
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
}

// ---- placement overloads ----

const glm::vec3 kDockAt{0, 0, 5};
// The dock is moved along another axis and turned the opposite way from the ship, so a copy placed
// relative to the wrong parent would not land on the expected pose by chance.
const glm::quat kDockTurn = eng::QuatFromEuler({0, -90, 0});

struct PlacementCase {
    const char* name;
    // The table of cases is built before any fixture exists, so a case cannot hold object
    // pointers. It holds functions that receive the running fixture and the dock.
    std::function<eng::GameObject*(InstantiateTest&, eng::GameObject* dock)> make;
    bool underDock;
    // World pose the copy must have.
    std::function<glm::vec3(InstantiateTest&)> position;
    // Expected poses are functions as well, because some are worked out from the original mast,
    // which exists only while the test runs.
    std::function<glm::quat(InstantiateTest&)> rotation;
};
// GoogleTest finds this overload by the argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture has no parameter of its own; the added interface supplies GetParam(), so the ship
// tree can be reused unchanged.
class InstantiatePlacement : public InstantiateTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacement, CopyLandsWhereAsked) {
    auto* dock = eng::GameObject::Create("Dock");
    dock->transform()->SetPositionAndRotation(kDockAt, kDockTurn);
    const PlacementCase& c = GetParam();
    eng::GameObject* copy = c.make(*this, dock);
    ASSERT_NE(copy, nullptr);
    // A copy made without a parent must be a root object, even though the original mast hangs
    // under the ship.
    EXPECT_EQ(copy->transform()->parent(), c.underDock ? dock->transform() : nullptr);
    glm::vec3 want = c.position(*this);
    glm::vec3 got = copy->transform()->position();
    EXPECT_TRUE(Near(got, want)) << "at (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                 << ", " << want.y << ", " << want.z << ")";
    EXPECT_TRUE(SameRotation(copy->transform()->rotation(), c.rotation(*this)));
}

const glm::vec3 kSpot{1, 2, 3};
const glm::quat kTurn = eng::QuatFromEuler({0, 45, 0});

INSTANTIATE_TEST_SUITE_P(
    InstantiateOverloads, InstantiatePlacement,
    ::testing::Values(
        PlacementCase{"AloneKeepsTheOriginalsWorldPose",
                      [](InstantiateTest& t, eng::GameObject*) { return eng::Instantiate(t.mastObject); },
                      false, [](InstantiateTest& t) { return t.mastObject->transform()->position(); },
                      [](InstantiateTest& t) { return t.mastObject->transform()->rotation(); }},
        PlacementCase{
            "AtPositionAndRotation",
            [](InstantiateTest& t, eng::GameObject*) { return eng::Instantiate(t.mastObject, kSpot, kTurn); },
            false, [](InstantiateTest&) { return kSpot; }, [](InstantiateTest&) { return kTurn; }},
        PlacementCase{"AtPositionAndRotationUnderAParent",
                      [](InstantiateTest& t, eng::GameObject* dock) {
                          // Although a parent is given, the position and rotation are world
                          // values: the copy must end up at kSpot itself and not at kSpot relative
                          // to the dock.
                          return eng::Instantiate(t.mastObject, kSpot, kTurn, dock->transform());
                      },
                      true, [](InstantiateTest&) { return kSpot; }, [](InstantiateTest&) { return kTurn; }},
        PlacementCase{
            "UnderAParentKeepsTheLocalPose",
            [](InstantiateTest& t, eng::GameObject* dock) {
                // With only a parent given, the copy keeps the local pose of the original, so its
                // world pose follows the dock and no longer matches the mast's.
                return eng::Instantiate(t.mastObject, dock->transform());
            },
            true,
            [](InstantiateTest& t) {
                // The local offset (1,2,0) is first turned by the dock's rotation and then moved
                // by (0,0,5). Adding before turning would swing the dock's own position round as
                // well.
                return kDockAt + kDockTurn * t.mastObject->transform()->localPosition();
            },
            [](InstantiateTest& t) { return kDockTurn * t.mastObject->transform()->localRotation(); }},
        PlacementCase{"UnderAParentKeepingTheWorldPose",
                      [](InstantiateTest& t, eng::GameObject* dock) {
                          // The final argument switches to keeping the world pose, so the copy
                          // stays where the mast is and its local pose has to be adjusted to the
                          // dock.
                          return eng::Instantiate(t.mastObject, dock->transform(), true);
                      },
                      true, [](InstantiateTest& t) { return t.mastObject->transform()->position(); },
                      [](InstantiateTest& t) { return t.mastObject->transform()->rotation(); }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// ---- the component overload ----

class InstantiateComponent : public InstantiateTest {};

TEST_F(InstantiateComponent, ReturnsTheCopysCounterpartOfThatComponent) {
    auto* pair = eng::GameObject::Create("Pair");
    pair->AddComponent<InstPart>()->hp = 1;
    // Two parts of the same type share one object, so looking up the first InstPart on the copy
    // would give the wrong one. The hp value and index 1 identify the right counterpart.
    auto* second = pair->AddComponent<InstPart>();
    second->hp = 2;
    InstPart* copy = eng::Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->hp, 2);
    EXPECT_EQ(copy->gameObject()->name(), "Pair(Clone)");
    EXPECT_EQ(copy->gameObject()->GetComponents<InstPart>()[1], copy);

    InstPart* underShip = eng::Instantiate(second, ship->transform());
    EXPECT_EQ(underShip->transform()->parent(), ship->transform());
}

TEST_F(InstantiateComponent, CopyIsLiveLikeAnObjectCopy) {
    // Passing one component still copies the whole object it sits on with its children, so the
    // journal is the same as for a copy of the ship.
    InstPart* copy = eng::Instantiate(hull);
    ASSERT_NE(copy, nullptr);
    Frame();
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_TRUE(copy->isActiveAndEnabled());
    EXPECT_THAT(journal,
                ElementsAre("Ship(Clone):Awake", "Ship(Clone):OnEnable", "Mast:Awake", "Mast:OnEnable",
                            "Ship(Clone):Start", "Mast:Start", "Ship(Clone):Update", "Mast:Update"));
}

TEST_F(InstantiateComponent, CopyKeepsTheOriginalsWorldPose) {
    // The mast is a child of a moved and turned ship, while the copy has no parent, so the local
    // pose must change for the world pose to stay.
    InstPart* copy = eng::Instantiate(mast);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Near(copy->transform()->position(), mastObject->transform()->position()));
    EXPECT_TRUE(SameRotation(copy->transform()->rotation(), mastObject->transform()->rotation()));
}

// ---- templates and scenes ----

class InstantiateTemplate : public InstantiateTest {
public:
    // Wraps the node in the outer object the loader reads: {"name": "Mine"} becomes {"template":
    // {"name": "Mine"}}. The path is given without its extension, just as it is later passed to
    // LoadAsset.
    void WriteTemplate(const std::string& path, const std::string& node) {
        WriteAsset(path + ".json", R"({"template": )" + node + "}");
    }
};

TEST_F(InstantiateTemplate, TemplateComponentsNeverRunHooks) {
    WriteTemplate("templates/Bullet", R"({"name": "Bullet", "components": [{"type": "InstPart"}],
        "children": [{"name": "Trail", "components": [{"type": "InstPart"}]}]})");
    auto* bullet = eng::Resources::LoadAsset<eng::GameObject>("templates/Bullet");
    ASSERT_NE(bullet, nullptr);
    Frames(3);
    // Switching the object and its component off and on would fire hooks on a live object; on a
    // template none of these changes may.
    bullet->SetActive(false);
    bullet->SetActive(true);
    bullet->GetComponent<InstPart>()->SetEnabled(false);
    bullet->GetComponent<InstPart>()->SetEnabled(true);
    Frame();
    EXPECT_THAT(journal, IsEmpty());
    // Both own flags are set again at this point, yet a template never counts as active in a
    // hierarchy, so its component does not count as running.
    EXPECT_FALSE(bullet->GetComponent<InstPart>()->isActiveAndEnabled());
    EXPECT_FALSE(bullet->activeInHierarchy());

    eng::GameObject* copy = eng::Instantiate(bullet);
    Frame();
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_THAT(journal,
                ElementsAre("Bullet(Clone):Awake", "Bullet(Clone):OnEnable", "Trail:Awake", "Trail:OnEnable",
                            "Bullet(Clone):Start", "Trail:Start", "Bullet(Clone):Update", "Trail:Update"));
}

TEST_F(InstantiateTemplate, InactiveTemplateGivesAnInactiveCopyThatWakesAtFirstActivation) {
    WriteTemplate("templates/Mine",
                  R"({"name": "Mine", "active": false, "components": [{"type": "InstPart"}]})");
    auto* mine = eng::Resources::LoadAsset<eng::GameObject>("templates/Mine");
    ASSERT_NE(mine, nullptr);
    // The inactive flag comes from the asset and is carried into the copy, which then behaves like
    // the copy of an inactive scene object.
    eng::GameObject* copy = eng::Instantiate(mine);
    Frames(3);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(journal, IsEmpty());
    copy->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Mine(Clone):Awake", "Mine(Clone):OnEnable"));
    Frame();
    EXPECT_THAT(journal, ElementsAre("Mine(Clone):Awake", "Mine(Clone):OnEnable", "Mine(Clone):Start",
                                     "Mine(Clone):Update"));
}

TEST_F(InstantiateTemplate, CopiesJoinTheActiveSceneOrTheirParentsScene) {
    WriteAsset("scenes/Island1.json", R"({"objects": [{"name": "Tower"}]})");
    WriteAsset("scenes/Island2.json", R"({"objects": []})");
    eng::Scene first = eng::SceneManager::LoadScene("Island1");
    eng::Scene second = eng::SceneManager::LoadScene("Island2");
    // The original lives in the first scene and the second is made the active one, so the two
    // possible homes for a copy can be told apart.
    ASSERT_TRUE(eng::SceneManager::SetActiveScene(second));
    eng::GameObject* tower = first.GetRootGameObjects().at(0);

    eng::GameObject* loose = eng::Instantiate(tower);
    // The original also serves as the parent, which decides the scene: this copy stays in the
    // first scene, whichever scene is active.
    eng::GameObject* attached = eng::Instantiate(tower, tower->transform());
    EXPECT_EQ(loose->scene(), second);
    EXPECT_THAT(second.GetRootGameObjects(), ElementsAre(loose));
    EXPECT_EQ(attached->scene(), first);

    // Handles are taken before the unload because the plain pointer to the loose copy must not be
    // used after its scene is gone.
    eng::Ref<eng::GameObject> looseRef(loose), attachedRef(attached), towerRef(tower);
    eng::SceneManager::UnloadSceneAsync(second);
    Frame();
    EXPECT_FALSE(looseRef);
    EXPECT_TRUE(attachedRef);
    EXPECT_TRUE(towerRef);
}

}  // namespace
