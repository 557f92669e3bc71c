/*
 * Drives an animator through two JSON controllers and checks its states, parameters, events and
 * poses, and how faulty controllers are reported and mended. The fixture writes the assets first
 * and then builds a fighter whose animator sits on a child model, so a test can tell which object
 * handled an event. Setting a parameter can change the state at once, while clip time, events and
 * poses move only as frames of 1/64 s run. An event is due in the first frame that reaches its
 * time, so the tests turn seconds into frames and round up. Handlers write to lists at file scope,
 * which SetUp clears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds handler calls in the order they arrive, with the frame or the argument where a test needs
// it.
std::vector<std::string> received;
std::vector<std::string> receivers;  // the object of each handler call

class BulletReceiver : public eng::Behaviour {
    ENG_TYPE(BulletReceiver, eng::Behaviour)
public:
    static void Operations(eng::OpTable<BulletReceiver>& ops) {
        // The names must equal the "function" entries of the controller's events, since an event
        // finds its handler through this table.
        ops("SpawnBulletEvent", &BulletReceiver::SpawnBulletEvent);
        ops("OnHit", &BulletReceiver::OnHit);
        ops("Step", &BulletReceiver::Step);
    }
    void SpawnBulletEvent() {
        received.push_back("SpawnBulletEvent@" + std::to_string(eng::Time::frameCount()));
        receivers.push_back(gameObject()->name());
    }
    void OnHit(float strength) {
        // std::to_string writes six decimals, so tests build the expected text with the same call
        // instead of spelling it out.
        received.push_back("OnHit:" + std::to_string(strength));
        receivers.push_back(gameObject()->name());
    }
    // Leaves receivers alone, so tests of the run cycle look only at received.
    void Step() { received.push_back("Step"); }
};

std::vector<bool> switches;

// A weapon's trail: an event's int parameter switches it, 0 off.
class TrailSwitch : public eng::Behaviour {
    ENG_TYPE(TrailSwitch, eng::Behaviour)
public:
    static void Operations(eng::OpTable<TrailSwitch>& ops) { ops("ActiveTrail", &TrailSwitch::ActiveTrail); }
    void ActiveTrail(bool active) { switches.push_back(active); }
};

// Cast and Dragon have transitions without "from", so their conditions can pull the fighter out of
// another state; both return to Idle when the clip has played once. Cast takes its speed from
// AttackSpeed and lists its events out of time order. Its second ActiveTrail has no int parameter.
constexpr const char* kFighter = R"({"type": "AnimatorController", "fields": {
  "parameters": [
    {"name": "Speed", "type": "Float"},
    {"name": "AttackSpeed", "type": "Float", "defaultFloat": 1},
    {"name": "Grounded", "type": "Bool", "defaultBool": true},
    {"name": "SkillId", "type": "Int", "defaultInt": -1},
    {"name": "Casting", "type": "Bool"},
    {"name": "TriggerDragon", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 2,
       "pose": [{"bone": "Body", "property": "Position", "axis": [0, 1, 0], "amplitude": 0.5, "cycles": 1}]},
      {"name": "Run", "length": 0.5, "events": [{"time": 0.25, "function": "Step"}]},
      {"name": "Cast", "length": 1, "speedParameter": "AttackSpeed", "loop": false,
       "events": [{"time": 0.6, "function": "OnHit", "floatParameter": 2.5},
                  {"time": 0.3, "function": "SpawnBulletEvent"},
                  {"time": 0.2, "function": "ActiveTrail", "intParameter": 1},
                  {"time": 0.7, "function": "ActiveTrail"}]},
      {"name": "Dragon", "length": 1.5, "speed": 2, "loop": false}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"to": "Cast", "conditions": [{"parameter": "Casting", "mode": "If"},
                                    {"parameter": "SkillId", "mode": "Equals", "threshold": 2}]},
      {"from": "Cast", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"to": "Dragon", "conditions": [{"parameter": "TriggerDragon", "mode": "If"}]},
      {"from": "Dragon", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}})";

// Names no default state, so the first one, Hidden, is where it starts. It declares no Speed
// parameter, which the test of swapped controllers relies on.
constexpr const char* kPanel = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "start", "type": "Trigger"}, {"name": "Talking", "type": "Bool", "defaultBool": true}],
  "layers": [{"states": [{"name": "Hidden", "length": 0.4}, {"name": "Shown", "length": 0.2}],
              "transitions": [{"to": "Shown", "conditions": [{"parameter": "start"}]}]}]}})";

class AnimatorTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        received.clear();
        receivers.clear();
        switches.clear();
        WriteAsset("anim/Fighter.json", kFighter);
        WriteAsset("anim/Panel.json", kPanel);
        // Comes after the assets are written, because it loads the fighter controller straight
        // away.
        MakeFighter();
    }

    // A fighter root with its model, whose animator plays the fighter controller.
    void MakeFighter() {
        // Overwrites the three members, so a test that calls this again works on the newest
        // fighter; the earlier one stays in the scene.
        fighter = eng::GameObject::Create("Fighter");
        auto* model = eng::GameObject::Create("Model");
        model->transform()->SetParent(fighter->transform(), false);
        body = eng::GameObject::Create("Body")->transform();
        body->SetParent(model->transform(), false);
        // A rest height other than 0 shows that the idle pose is added to the rest position.
        body->SetLocalPosition({0, 1, 0});
        animator = model->AddComponent<eng::Animator>();
        animator->SetRuntimeAnimatorController(Controller("anim/Fighter"));
    }

    static eng::AnimatorController* Controller(const std::string& path) {
        return eng::Resources::LoadAsset<eng::AnimatorController>(path);
    }
    std::string State() const { return animator->GetCurrentStateInfo(0).name; }
    void StartCast() {
        // Cast needs both conditions. SkillId starts at -1, so the state changes only once both
        // are set, which has happened by the time this returns.
        animator->SetInteger("SkillId", 2);
        animator->SetBool("Casting", true);
    }

    eng::GameObject* fighter = nullptr;
    eng::Transform* body = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, Animator_StartsAtTheDefaultStateWithTheControllersDefaults) {
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetInteger("SkillId"), -1);
    EXPECT_EQ(animator->layerCount(), 1);
}

// No frame runs between setting a parameter and reading the state, so each change must take effect
// inside the setter.
TEST_F(AnimatorTest, Animator_ParameterConditionsMoveBetweenStates) {
    animator->SetFloat("Speed", 3);
    EXPECT_EQ(State(), "Run");
    Frames(4);
    animator->SetFloat("Speed", 0);
    EXPECT_EQ(State(), "Idle");
    StartCast();
    EXPECT_EQ(State(), "Cast");
}

// The reported length stays the clip's own 1.5 s although the state plays at double speed; only
// the time it takes shrinks, to 0.75 s or 48 frames.
TEST_F(AnimatorTest, Animator_StateInfoRightAfterATriggerIsTheNewStates) {
    Frames(3);
    animator->SetTrigger("TriggerDragon");
    eng::AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Dragon"));
    EXPECT_FLOAT_EQ(info.length, 1.5f);
    EXPECT_FLOAT_EQ(info.speed, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    Frames(48);  // 0.75 s: the clip at double speed, then back to idle
    EXPECT_EQ(State(), "Idle");
    Frames(10);
    EXPECT_EQ(State(), "Idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, Animator_EventAtItsClipTimeReachesTheNamedReceiverAddedAtRunTime) {
    // A rival fighter sits under the map's object; one at the scene root has no ancestor.
    for (bool nested : {true, false}) {
        SCOPED_TRACE(nested ? "under the map" : "at the scene root");
        // Both rounds share the lists, so the first round's calls must go before the second is
        // checked.
        received.clear();
        receivers.clear();
        MakeFighter();
        auto* map = eng::GameObject::Create("Map");
        map->AddComponent<BulletReceiver>();
        if (nested) fighter->transform()->SetParent(map->transform(), false);
        animator->SetEventReceiver(fighter);
        Frames(2);
        // The receiver was named two frames earlier, when it had no handler yet. The handler is
        // therefore looked up when the event fires, not when the receiver is set.
        fighter->AddComponent<BulletReceiver>();
        animator->gameObject()->AddComponent<BulletReceiver>();  // not the named receiver: gets nothing
        StartCast();
        int64_t castFrame = eng::Time::frameCount();
        // 40 frames are 0.625 s, just past OnHit at 0.6 s, which falls in frame 39. The trail
        // event at 0.2 s finds no handler on the receiver and leaves no entry.
        Frames(40);
        // 0.3 s of clip time is passed in the 20th frame after the cast began (19.2 frames).
        EXPECT_THAT(received, ElementsAre("SpawnBulletEvent@" + std::to_string(castFrame + 20),
                                          "OnHit:" + std::to_string(2.5f)));
        EXPECT_THAT(receivers, ElementsAre("Fighter", "Fighter"));
        eng::DestroyImmediate(map);
        eng::DestroyImmediate(fighter);
    }
}

// The search starts at the animator's own object and climbs, stopping at the first object with a
// handler. Each cast gives two entries, one for SpawnBulletEvent and one for OnHit.
TEST_F(AnimatorTest, Animator_WithoutANamedReceiverTheNearestObjectThatHandlesTheEventTakesIt) {
    auto* map = eng::GameObject::Create("Map");
    map->AddComponent<BulletReceiver>();
    fighter->transform()->SetParent(map->transform(), false);
    fighter->AddComponent<BulletReceiver>();
    StartCast();
    Frames(70);  // the whole cast, back to idle
    EXPECT_THAT(receivers, ElementsAre("Fighter", "Fighter")) << "the map above the fighter gets nothing";

    receivers.clear();
    animator->gameObject()->AddComponent<BulletReceiver>();
    // StartCast leaves Casting true, so it is lowered first; otherwise raising it again would
    // change nothing.
    animator->SetBool("Casting", false);
    StartCast();
    Frames(70);  // the whole cast, back to idle
    EXPECT_THAT(receivers, ElementsAre("Model", "Model"));

    // A named receiver that has gone reads empty: the search up from the animator takes over.
    receivers.clear();
    auto* gone = eng::GameObject::Create("Gone");
    animator->SetEventReceiver(gone);
    eng::DestroyImmediate(gone);
    animator->SetBool("Casting", false);
    StartCast();
    Frames(70);  // the whole cast, back to idle
    EXPECT_THAT(receivers, ElementsAre("Model", "Model"));
}

// The events are due in frames 13 (0.2 s) and 45 (0.7 s), so 20 frames see only the first. The
// second carries no int parameter, which reads as 0 and switches the trail off.
TEST_F(AnimatorTest, Animator_ABoolHandlerReadsTheEventsIntParameter) {
    animator->SetEventReceiver(fighter);
    fighter->AddComponent<TrailSwitch>();
    StartCast();
    Frames(20);  // past 0.2 s
    EXPECT_THAT(switches, ElementsAre(true));
    Frames(50);  // the whole cast
    EXPECT_THAT(switches, ElementsAre(true, false));
}

// At speed 2 the one-second cast takes 32 frames, so it is still running after 31. The spawn event
// at 0.3 s of clip time comes after 0.15 s, or 9.6 frames, hence in the 10th.
TEST_F(AnimatorTest, Animator_SpeedParameterScalesTheStateAndItsEvents) {
    fighter->AddComponent<BulletReceiver>();
    animator->SetFloat("AttackSpeed", 2);
    StartCast();
    int64_t castFrame = eng::Time::frameCount();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).speed, 2);
    Frames(31);
    EXPECT_EQ(State(), "Cast");
    Frame();
    EXPECT_EQ(State(), "Idle") << "half a second plays the whole clip";
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), "SpawnBulletEvent@" + std::to_string(castFrame + 10));
}

// Eight frames are 0.125 s, before the spawn event at 0.3 s. The 64 held frames add nothing, and
// 20 more bring the clip to 0.4375 s, past the spawn but short of OnHit at 0.6 s.
TEST_F(AnimatorTest, Animator_SpeedZeroHoldsTheClockAndTheEvents) {
    fighter->AddComponent<BulletReceiver>();
    StartCast();
    Frames(8);
    animator->SetSpeed(0);
    float held = animator->GetCurrentStateInfo(0).normalizedTime;
    Frames(64);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, held);
    EXPECT_THAT(received, IsEmpty());
    animator->SetSpeed(1);
    Frames(20);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(AnimatorTest, Animator_LoopingStateRaisesItsEventsEveryCycleAndAnEventWithoutReceiverDoesNothing) {
    animator->SetFloat("Speed", 1);
    // The step of this cycle, at 0.25 s, finds no handler. It is dropped rather than kept, since
    // the two cycles that follow give exactly two entries.
    Frames(32);  // 0.5 s: one cycle, no receiver yet
    fighter->AddComponent<BulletReceiver>();
    Frames(64);  // two more cycles
    EXPECT_THAT(received, ElementsAre("Step", "Step"));
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(AnimatorTest, Animator_PoseMovesThePartsAndRebindFindsANewModel) {
    // The idle clip lasts 2 s, or 128 frames, and bobs once as a sine: at frame 32 the body is at
    // 1 + 0.5 = 1.5.
    Frames(32);  // a quarter of the idle clip: the top of the bob
    EXPECT_NEAR(body->localPosition().y, 1.5f, 1e-4f);
    animator->SetSpeed(0);
    Frames(8);
    EXPECT_NEAR(body->localPosition().y, 1.5f, 1e-4f) << "speed 0 holds the pose";

    eng::DestroyImmediate(body->gameObject());
    auto* fresh = eng::GameObject::Create("Body")->transform();
    fresh->SetParent(animator->transform(), false);
    // The new part gets its rest height before Rebind, and the pose then swings around this 2
    // instead of the old 1.
    fresh->SetLocalPosition({0, 2, 0});
    animator->Rebind();
    animator->SetSpeed(1);
    // Rebind keeps the clip's time. The clip goes on from frame 32 to 96, three quarters through,
    // where the sine is -1 and the height 2 - 0.5 = 1.5. Had it restarted, 64 frames would be half
    // way and the body at 2.
    Frames(64);  // half a clip further: the bottom of the bob
    EXPECT_NEAR(fresh->localPosition().y, 1.5f, 1e-4f);
}

// The new controller brings its own parameters, so Speed, known to the fighter's, is unknown now.
// Setting it twice logs one warning, which keeps code that sets it each frame from flooding the
// log.
TEST_F(AnimatorTest, Animator_SwappedControllerRestartsWithItsOwnDefaults) {
    animator->SetFloat("Speed", 2);
    animator->SetRuntimeAnimatorController(Controller("anim/Panel"));
    EXPECT_EQ(State(), "Hidden");
    EXPECT_TRUE(animator->GetBool("Talking"));
    animator->SetTrigger("start");
    EXPECT_EQ(State(), "Shown");
    animator->SetFloat("Speed", 1);
    animator->SetFloat("Speed", 1);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning),
              std::vector<std::string>{"Animator 'Model': no parameter \"Speed\""});
}

// The one transition has two faults and both are reported, so an author sees them in one load. The
// controller stays usable: with the transition's target unknown, the trigger leaves the animator
// in A.
TEST_F(AnimatorTest, Animator_ControllerNamingMissingStatesIsReportedAtLoad) {
    WriteAsset("anim/Broken.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "A"}],
                  "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Gone"}]}]}]}})");
    auto* broken = Controller("anim/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "anim/Broken: layer \"Base Layer\": transition to unknown state \"B\""));
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Error,
                       "anim/Broken: layer \"Base Layer\": transition to \"B\": unknown parameter \"Gone\""));
    animator->SetRuntimeAnimatorController(broken);
    animator->SetTrigger("Go");
    Frames(2);
    EXPECT_EQ(State(), "A");
}

// Repeated rows and numbers that would stall or reverse a state are reported
// with the file and put right; a controller with nothing in it is named.
TEST_F(AnimatorTest, Animator_ControllerRepeatsAndBadNumbersAreReportedAndMended) {
    // The two equal transitions share the same bad duration, yet it is reported once, because
    // repeats are dropped before the numbers are checked.
    WriteAsset("anim/Twice.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Go", "type": "Bool"}],
      "layers": [{"name": "Base Layer",
                  "states": [{"name": "A", "length": -1, "speed": -1}, {"name": "B"}, {"name": "A"}],
                  "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": -1},
                                  {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": -1},
                                  {"from": "B", "to": "A", "hasExitTime": true, "exitTime": -1}]}]}})");
    WriteAsset("anim/Empty.json", R"({"type": "AnimatorController", "fields": {}})");
    auto* twice = Controller("anim/Twice");
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(Controller("anim/Empty"), nullptr);
    // The shared start of the messages that concern the layer; those about parameters or the whole
    // controller carry only the file.
    const std::string in = "anim/Twice: layer \"Base Layer\": ";
    // The whole list is compared, so the order counts too: repeats first, then numbers, then the
    // second file. A bad length, speed or exit time becomes 1, while a bad duration becomes 0, a
    // change without a blend.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error),
              (std::vector<std::string>{"anim/Twice: parameter 1 repeats parameter 0; it is dropped",
                                        in + "state 2 repeats state 0; it is dropped",
                                        in + "transition 1 repeats transition 0; it is dropped",
                                        in + "state \"A\": length -1.000000 is not above 0; 1 is used",
                                        in + "state \"A\": speed -1.000000 is below 0; 1 is used",
                                        in + "transition to \"B\": duration -1.000000 is below 0; 0 is used",
                                        in + "transition to \"A\": exitTime -1.000000 is below 0; 1 is used",
                                        "anim/Empty: the controller has no layers"}));
    ASSERT_EQ(twice->parameters.size(), 1u);
    // The first row with a name wins, so Go stays a trigger and the later Bool is gone.
    EXPECT_EQ(twice->parameters[0].type, eng::AnimatorParameterType::Trigger);
    ASSERT_EQ(twice->layers[0].states.size(), 2u);
    EXPECT_EQ(twice->layers[0].states[0].length, 1);
    // Of three transitions only the repeat is gone; those with bad numbers stay, mended.
    EXPECT_EQ(twice->layers[0].transitions.size(), 2u);
}

}  // namespace
