#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes "<own object> <event> <other object>" for each trigger callback.
class TriggerProbe : public Behaviour {
    ENG_TYPE(TriggerProbe, Behaviour)
public:
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider* other) {
        journal->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

class Smasher : public Behaviour {
    ENG_TYPE(Smasher, Behaviour)
public:
    void OnTriggerEnter(Collider* other) override { DestroyImmediate(other->gameObject()); }
};

class TriggerTest : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        journal = &events;
        gate = Box("gate", {0, 0, 0}, {2, 2, 2});
        gate->SetIsTrigger(true);
        gate->gameObject()->AddComponent<TriggerProbe>();
        ball = Sphere("ball", {-5, 0, 0}, 0.5f);
        ball->gameObject()->AddComponent<TriggerProbe>();
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        journal = nullptr;
    }
    // Runs frames until the next fixed step has happened; returns its events.
    std::vector<std::string> Step() {
        events.clear();
        int64_t steps = rt->clock.fixedSteps;
        while (rt->clock.fixedSteps == steps) Frame();
        return events;
    }
    void MoveBall(float x) { ball->transform()->SetPosition({x, 0, 0}); }

    std::vector<std::string> events;
    BoxCollider* gate = nullptr;
    SphereCollider* ball = nullptr;
};

TEST_F(TriggerTest, SphereMovedByItsTransformEntersStaysAndLeaves) {
    EXPECT_THAT(Step(), IsEmpty());
    MoveBall(-1.6f);  // a gap of 0.1 to the gate's face
    EXPECT_THAT(Step(), IsEmpty());
    MoveBall(-1.2f);
    EXPECT_THAT(Step(), ElementsAre("gate enter ball", "ball enter gate"));
    EXPECT_THAT(Step(), ElementsAre("gate stay ball", "ball stay gate"));
    MoveBall(0.5f);
    EXPECT_THAT(Step(), ElementsAre("gate stay ball", "ball stay gate"));
    MoveBall(3);
    EXPECT_THAT(Step(), ElementsAre("gate exit ball", "ball exit gate"));
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(TriggerTest, CallbacksWaitForTheFixedStep) {
    MoveBall(0);
    Frame();  // 1/64 s: no fixed step yet
    EXPECT_EQ(rt->clock.fixedSteps, 0);
    EXPECT_THAT(events, IsEmpty());
    Frame();
    EXPECT_THAT(events, ElementsAre("gate enter ball", "ball enter gate"));
    // A whole second of frames gives one stay per fixed step.
    events.clear();
    int64_t before = rt->clock.fixedSteps;
    Frames(64);
    int64_t steps = rt->clock.fixedSteps - before;
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gate stay ball"), steps);
}

TEST_F(TriggerTest, DisablingOrDestroyingEitherSideSendsExit) {
    MoveBall(0);
    Step();
    events.clear();
    ball->SetEnabled(false);
    EXPECT_THAT(events, ElementsAre("gate exit ball", "ball exit gate"));
    EXPECT_THAT(Step(), IsEmpty());
    ball->SetEnabled(true);
    EXPECT_THAT(Step(), ElementsAre("gate enter ball", "ball enter gate"));

    // An object switched off no longer hears its own exit; the other side does.
    events.clear();
    ball->gameObject()->SetActive(false);
    EXPECT_THAT(events, ElementsAre("gate exit ball"));
    ball->gameObject()->SetActive(true);
    Step();

    // Destroyed at the end of the frame: the gate hears the exit then, the ball nothing more.
    Destroy(ball->gameObject());
    events.clear();
    Frame();
    EXPECT_EQ(events.back(), "gate exit ball");
    EXPECT_EQ(std::count(events.begin(), events.end(), "ball exit gate"), 0);
    EXPECT_THAT(Step(), IsEmpty());

    // The trigger's own collider removed.
    auto* other = Sphere("other", {0, 0, 0}, 0.5f);
    Step();
    events.clear();
    DestroyImmediate(gate);
    EXPECT_THAT(events, ElementsAre("gate exit other"));
    (void)other;
}

TEST_F(TriggerTest, TriggerModeAndSizeChangeAtRunTime) {
    MoveBall(-3);
    Step();
    gate->SetSize({6, 2, 2});
    EXPECT_THAT(Step(), ElementsAre("gate enter ball", "ball enter gate"));
    gate->SetIsTrigger(false);
    EXPECT_THAT(Step(), ElementsAre("gate exit ball", "ball exit gate"));
    // The ball as the trigger now: the gate is the solid side.
    ball->SetIsTrigger(true);
    EXPECT_THAT(Step(), ElementsAre("ball enter gate", "gate enter ball"));
    ball->SetRadius(0.1f);
    MoveBall(-3.2f);
    EXPECT_THAT(Step(), ElementsAre("ball exit gate", "gate exit ball"));
}

// A pair at rest keeps its answer step after step; a move of either side,
// also through a parent, is tested again.
TEST_F(TriggerTest, RestingPairsStayAndAMoveThroughAParentIsSeen) {
    GameObject* cart = Object("cart", {0, 0, 0});
    ball->transform()->SetParent(cart->transform(), false);
    MoveBall(0.5f);
    EXPECT_THAT(Step(), ElementsAre("gate enter ball", "ball enter gate"));
    for (int i = 0; i < 5; ++i) EXPECT_THAT(Step(), ElementsAre("gate stay ball", "ball stay gate")) << i;
    cart->transform()->SetPosition({0, 0, 4});
    EXPECT_THAT(Step(), ElementsAre("gate exit ball", "ball exit gate"));
    EXPECT_THAT(Step(), IsEmpty());
    gate->transform()->SetPosition({0, 0, 4});
    EXPECT_THAT(Step(), ElementsAre("gate enter ball", "ball enter gate"));
}

TEST_F(TriggerTest, TwoTriggersOrTwoVolumesOfOneObjectDoNotPair) {
    MoveBall(0);
    ball->SetIsTrigger(true);
    EXPECT_THAT(Step(), IsEmpty());
    // A monster's zone around its own body.
    MoveBall(10);
    gate->gameObject()->AddComponent<CapsuleCollider>();
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(TriggerTest, ScaledChildTriggerReachesOutAndBack) {
    // A fist on a child of the caster, stretched along x and then pulled back through zero.
    ball->transform()->SetPosition({3.5f, 0, 0});
    GameObject* caster = Object("caster", {0, 0, 10});
    auto* fist = Box("fist", {0, 0, 0}, {1, 0.5f, 0.5f});
    fist->SetIsTrigger(true);
    fist->SetCenter({0.5f, 0, 0});
    fist->gameObject()->AddComponent<TriggerProbe>();
    fist->transform()->SetParent(caster->transform(), false);
    caster->transform()->SetPosition({0, 0, 0});
    gate->SetEnabled(false);
    EXPECT_THAT(Step(), IsEmpty());
    fist->transform()->SetLocalScale({3.2f, 1, 1});
    EXPECT_THAT(Step(), ElementsAre("fist enter ball", "ball enter fist"));
    fist->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Step(), ElementsAre("fist exit ball", "ball exit fist"));
}

TEST_F(TriggerTest, CallbackThatDestroysTheOtherSideIsSafe) {
    gate->gameObject()->AddComponent<Smasher>();
    auto* second = Sphere("second", {0, 0.5f, 0}, 0.5f);
    second->gameObject()->AddComponent<TriggerProbe>();
    MoveBall(0);
    Step();
    EXPECT_THAT(events,
                ElementsAre("gate enter ball", "gate exit ball", "gate enter second", "gate exit second"));
    EXPECT_THAT(log.Lines(LogLevel::Error), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(TriggerTest, BodyWalkedByItsCapsuleEntersAndLeaves) {
    ball->SetEnabled(false);
    Ground("floor", {0, -1, 0}, 50);
    GameObject* player = Object("player", {-5, -1, 0}, "Player");
    player->AddComponent<TriggerProbe>();
    player->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    auto* capsule = player->AddComponent<CharacterController>();
    std::vector<std::string> seen;
    for (int i = 0; i < 64 * 4; ++i) {
        capsule->Move(glm::vec3(3, -1, 0) * kFrame);
        Frame();
        seen.insert(seen.end(), events.begin(), events.end());
        events.clear();
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "gate enter player"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "player enter gate"), 1);
    EXPECT_GT(std::count(seen.begin(), seen.end(), "gate stay player"), 10);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "gate exit player"), 1);
}

// Pairs are looked up again only for volumes that moved: whatever moves,
// the pairs heard are at every step the ones a test of every trigger
// against every solid finds, entered once and left once.
TEST_F(TriggerTest, PairsHeardAreThoseOfAFullSearchWhateverMoves) {
    gate->SetEnabled(false);
    ball->SetEnabled(false);
    std::vector<Collider*> triggers, solids;
    for (int i = 0; i < 6; ++i) {
        Collider* t = i % 2 == 0 ? static_cast<Collider*>(
                                       Box("t" + std::to_string(i), {i * 2.0f - 5, 0, 0}, {1.5f, 1.5f, 1.5f}))
                                 : Sphere("t" + std::to_string(i), {i * 2.0f - 5, 0, 0}, 0.9f);
        t->SetIsTrigger(true);
        t->gameObject()->AddComponent<TriggerProbe>();
        triggers.push_back(t);
    }
    for (int i = 0; i < 8; ++i) {
        Collider* s = i % 2 == 0 ? static_cast<Collider*>(Sphere("s" + std::to_string(i), {0, 0, 3}, 0.5f))
                                 : Capsule("s" + std::to_string(i), {0, 0, 3}, 0.3f, 1.5f);
        solids.push_back(s);
    }
    auto& world = rt->Get<PhysicsWorld>();
    std::set<std::string> paired;
    for (int step = 0; step < 60; ++step) {
        events.clear();
        // Some solids walk to and fro across the row of triggers, some stand;
        // one trigger sweeps; now and then one is resized or switched off.
        for (size_t i = 0; i < solids.size(); ++i) {
            if ((step + static_cast<int>(i)) % 3 == 0) continue;
            const float a = static_cast<float>(step) * 0.21f + static_cast<float>(i) * 1.3f;
            solids[i]->transform()->SetPosition(
                {6 * std::sin(a), 0.4f * std::cos(a * 2), 2.2f * std::cos(a)});
        }
        triggers[3]->transform()->SetPosition({1, 0, 2.5f * std::sin(static_cast<float>(step) * 0.4f)});
        if (step % 7 == 3) static_cast<SphereCollider*>(triggers[1])->SetRadius(step % 2 == 0 ? 0.9f : 2.5f);
        if (step == 20) solids[2]->SetEnabled(false);
        if (step == 30) solids[2]->SetEnabled(true);
        // A volume switched off is left at once, before the step.
        std::vector<std::string> heard = events;
        for (const std::string& e : Step()) heard.push_back(e);
        std::set<std::string> expected;
        for (Collider* t : triggers)
            for (Collider* s : solids)
                if (s->isActiveAndEnabled() && world.Overlap(*t, *s))
                    expected.insert(t->gameObject()->name() + " " + s->gameObject()->name());
        for (const std::string& e : heard) {
            const size_t a = e.find(' '), b = e.rfind(' ');
            const std::string pair = e.substr(0, a) + e.substr(b);
            const std::string what = e.substr(a + 1, b - a - 1);
            if (what == "enter") {
                EXPECT_TRUE(paired.insert(pair).second) << "entered twice: " << pair;
            } else if (what == "exit") {
                EXPECT_EQ(paired.erase(pair), 1u) << "left unentered: " << pair;
            } else {
                EXPECT_TRUE(paired.count(pair)) << "stayed unentered: " << pair;
            }
        }
        EXPECT_EQ(paired, expected) << "step " << step;
    }
    EXPECT_FALSE(paired.empty());
}

}  // namespace
