/*
 * Drives small scenes through the engine runtime and checks which hooks each component gets, in
 * what order and in which frame. Recording components append "<object>:<hook>" strings to one
 * shared journal, which a test clears before the part it compares and then matches against an
 * exact list, so an extra, missing or misplaced call fails it. The table-driven cases get the
 * fixture by reference and step the runtime themselves, while the later tests run frames through
 * the fixture and also use counters, weak references and the captured log. Entries made outside a
 * step, such as those from activation, land in the journal at once, so their position shows when
 * the hook ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// Shared by the recording components and outlives a single test, so a test that compares it has to
// clear it first or it sees entries left by an earlier one.
std::vector<std::string> lifeJournal;

// Writes "<object>:<hook>" for every hook the runtime calls.
class LifeRecorder : public eng::Behaviour {
    ENG_TYPE(LifeRecorder, eng::Behaviour)
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { lifeJournal.push_back(name() + ":" + hook); }
    // Optional action run inside Update, after the entry is noted. It receives the recorder so
    // that it can clear this field and act in one frame only.
    std::function<void(LifeRecorder*)> onUpdate;
};

// Destroys its own object at once while waking, as a duplicate singleton does.
class SelfDestroyer : public eng::Behaviour {
    ENG_TYPE(SelfDestroyer, eng::Behaviour)
public:
    void Awake() override {
        // Noted before the destruction below, so the journal shows Awake ahead of the OnDestroy
        // that DestroyImmediate triggers from inside this call.
        lifeJournal.push_back(name() + ":Awake");
        eng::DestroyImmediate(gameObject());
    }
    void OnEnable() override { lifeJournal.push_back(name() + ":OnEnable"); }
    void Start() override { lifeJournal.push_back(name() + ":Start"); }
    void OnDestroy() override { lifeJournal.push_back(name() + ":OnDestroy"); }
};

using Journal = std::vector<std::string>;

// One scenario: run builds the scene and steps it, and expected is the whole journal it must
// leave. The name becomes part of the test's name, so it must be unique in the table and hold only
// characters GoogleTest accepts there.
struct LifeCase {
    const char* name;
    std::function<void(EngineTest&)> run;
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a case
// would show up as raw bytes.
void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class LifeCycle : public EngineTest, public ::testing::WithParamInterface<LifeCase> {};

// Compares the complete journal rather than looking for single entries, so a hook that runs once
// too often fails just like one that is missing.
TEST_P(LifeCycle, HooksRunInOrder) {
    lifeJournal.clear();
    GetParam().run(*this);
    EXPECT_EQ(lifeJournal, GetParam().expected);
}

// Advances the runtime by one frame. 1/64 is a power of two and exact in binary floating point, so
// adding up such steps brings in no rounding error.
void Step(EngineTest& t) {
    t.rt->Step(1.0f / 64);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifeCycle,
    ::testing::Values(
        LifeCase{
            "AddedToActiveObject",
            [](EngineTest& t) {
                // Awake, OnEnable and Start appear once in front of the first Update; the second
                // step adds only Update and LateUpdate.
                eng::GameObject::Create("a")->AddComponent<LifeRecorder>();
                Step(t);
                Step(t);
            },
            {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}},
        LifeCase{"AddedToInactiveObjectWakesAtActivation",
                 [](EngineTest& t) {
                     auto* go = eng::GameObject::Create("a");
                     go->SetActive(false);
                     go->AddComponent<LifeRecorder>();
                     Step(t);
                     // The marker splits the journal into before and after activation. As it is
                     // the first expected entry, neither adding the component nor the step above
                     // may have called a hook.
                     lifeJournal.push_back("--");
                     go->SetActive(true);
                     Step(t);
                 },
                 {"--", "a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
        LifeCase{"DeactivateAndReactivateDoNotWakeOrStartAgain",
                 [](EngineTest& t) {
                     auto* go = eng::GameObject::Create("a");
                     go->AddComponent<LifeRecorder>();
                     Step(t);
                     go->SetActive(false);
                     // A frame while inactive must leave no trace: OnDisable is followed directly
                     // by the OnEnable of the reactivation. Awake and Start do not come back after
                     // it.
                     Step(t);
                     go->SetActive(true);
                     Step(t);
                 },
                 {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnEnable",
                  "a:Update", "a:LateUpdate"}},
        LifeCase{"ParentDeactivationReachesChildren",
                 [](EngineTest& t) {
                     auto* parent = eng::GameObject::Create("p");
                     auto* child = eng::GameObject::Create("c");
                     child->transform()->SetParent(parent->transform());
                     parent->AddComponent<LifeRecorder>();
                     child->AddComponent<LifeRecorder>();
                     // Both components are already awake and enabled here, but no frame has run
                     // yet. The step below happens while the parent is inactive and none follows
                     // the reactivation, so neither component gets Start or Update. The parent's
                     // hooks come before the child's in both directions.
                     parent->SetActive(false);
                     Step(t);
                     parent->SetActive(true);
                 },
                 {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:OnDisable", "c:OnDisable",
                  "p:OnEnable", "c:OnEnable"}},
        LifeCase{"DisabledComponentIsAwakeButNotEnabledOrStepped",
                 [](EngineTest& t) {
                     auto* go = eng::GameObject::Create("a");
                     // On an active object AddComponent runs Awake and OnEnable at once, which
                     // would be too early for this case. Deactivating first leaves room to disable
                     // the component before it wakes.
                     go->SetActive(false);
                     go->AddComponent<LifeRecorder>()->SetEnabled(false);
                     go->SetActive(true);
                     Step(t);
                     lifeJournal.push_back("--");
                     // Enabling calls OnEnable straight away, and the Start held back so far runs
                     // in the next step, before the first Update.
                     go->GetComponent<LifeRecorder>()->SetEnabled(true);
                     Step(t);
                 },
                 {"a:Awake", "--", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
        LifeCase{
            "DestroyDuringFrameTakesEffectAtItsEnd",
            [](EngineTest& t) {
                auto* victim = eng::GameObject::Create("v");
                auto* killer = eng::GameObject::Create("k");
                victim->AddComponent<LifeRecorder>();
                // The victim was created first, so its Update has already run when the killer asks
                // for its destruction. It still gets LateUpdate in that frame, and OnDisable and
                // OnDestroy follow once the killer's LateUpdate is done.
                killer->AddComponent<LifeRecorder>()->onUpdate = [victim](LifeRecorder* self) {
                    eng::Destroy(victim);
                    // Makes the action a single shot: the second step must not pass a victim that
                    // is gone by then to Destroy.
                    self->onUpdate = nullptr;
                };
                Step(t);
                Step(t);
            },
            {"v:Awake", "v:OnEnable", "k:Awake", "k:OnEnable", "v:Start", "k:Start", "v:Update", "k:Update",
             "v:LateUpdate", "k:LateUpdate", "v:OnDisable", "v:OnDestroy", "k:Update", "k:LateUpdate"}},
        LifeCase{"InactiveCopyOfTemplateWakesOnlyWhenActivated",
                 [](EngineTest& t) {
                     auto* original = eng::GameObject::Create("t");
                     original->SetActive(false);
                     original->AddComponent<LifeRecorder>();
                     // The copy takes over the inactive state of its template, so making it wakes
                     // nothing. The template stays inactive to the end, which is why no "t:" entry
                     // is expected.
                     auto* copy = eng::Instantiate(original);
                     // Entries take the name at the moment a hook runs, so renaming before
                     // activation is enough to tell the copy from the template.
                     copy->SetName("copy");
                     Step(t);
                     lifeJournal.push_back("--");
                     copy->SetActive(true);
                     Step(t);
                 },
                 {"--", "copy:Awake", "copy:OnEnable", "copy:Start", "copy:Update", "copy:LateUpdate"}},
        LifeCase{"DestroyedAtOnceWhileWakingGetsNoEnableOrStart",
                 [](EngineTest& t) {
                     eng::GameObject::Create("d")->AddComponent<SelfDestroyer>();
                     Step(t);
                 },
                 {"d:Awake", "d:OnDestroy"}},
        LifeCase{
            "DestroyedObjectGetsNoFurtherCalls",
            [](EngineTest& t) {
                auto* go = eng::GameObject::Create("a");
                go->AddComponent<LifeRecorder>();
                Step(t);
                // Outside a frame the object gets OnDisable and OnDestroy on the spot; the step
                // afterwards must add nothing.
                eng::DestroyImmediate(go);
                Step(t);
            },
            {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
        LifeCase{"ObjectDestroyedByALaterComponentWhileWaking",
                 [](EngineTest&) {
                     auto* go = eng::GameObject::Create("a");
                     go->AddComponent<LifeRecorder>();
                     // The second component destroys the shared object from its Awake, while the
                     // first is already enabled. The first therefore gets OnDisable, and the two
                     // OnDestroy entries are one for each component.
                     go->AddComponent<SelfDestroyer>();
                 },
                 {"a:Awake", "a:OnEnable", "a:Awake", "a:OnDisable", "a:OnDestroy", "a:OnDestroy"}}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

// Counts calls instead of journaling them, for tests that care how often a hook ran and not about
// its place among others.
class StartCounter : public eng::Behaviour {
    ENG_TYPE(StartCounter, eng::Behaviour)
public:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    int starts = 0;
    int updates = 0;
};

class LifeCycleRules : public EngineTest {};

TEST_F(LifeCycleRules, StartRunsOnceEvenAfterManyActivations) {
    auto* go = eng::GameObject::Create("a");
    auto* c = go->AddComponent<StartCounter>();
    // Each pass holds one active frame and one inactive frame. Three passes give three updates,
    // and the frame after the loop gives the fourth.
    for (int i = 0; i < 3; ++i) {
        Frame();
        go->SetActive(false);
        Frame();
        go->SetActive(true);
    }
    Frame();
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 4);
}

TEST_F(LifeCycleRules, StartOfObjectInactiveForLongRunsAtFirstActivation) {
    auto* go = eng::GameObject::Create("a");
    go->SetActive(false);
    auto* c = go->AddComponent<StartCounter>();
    // Waiting must neither run Start nor use it up: it is still due when the object is first
    // activated, and the update count begins at one there.
    Frames(100);
    EXPECT_EQ(c->starts, 0);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(LifeCycleRules, DestroyingOnlyAComponentKeepsTheObject) {
    auto* go = eng::GameObject::Create("a");
    auto* c = go->AddComponent<StartCounter>();
    // The reference does not keep its target alive; it turns false once the component is
    // destroyed, so it can be tested where the raw pointer could not.
    eng::Ref<StartCounter> ref(c);
    eng::Destroy(c);
    EXPECT_TRUE(ref);  // not before the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<StartCounter>(), nullptr);
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(LifeCycleRules, DestroyAfterADelayWaitsThatMuchScaledTimeThenEndsTheObjectAtTheFrameEnd) {
    lifeJournal.clear();
    auto* go = eng::GameObject::Create("fading");
    go->AddComponent<LifeRecorder>();
    auto* keeper = eng::GameObject::Create("kept")->AddComponent<StartCounter>();
    eng::Ref<eng::GameObject> ref(go);
    eng::Ref<StartCounter> part(keeper);
    eng::Ref<eng::GameObject> keptObject(keeper->gameObject());
    Frame();
    eng::Destroy(go, 0.25);
    // This delay spans three time scales: 32 frames at half speed use up 0.25 s, 100 paused frames
    // use none, and 16 frames at full speed supply the remaining 0.25 s.
    eng::Destroy(keeper, 0.5);
    // Half speed: 0.25 s of game time takes 32 frames of 1/64 s.
    eng::Time::SetTimeScale(0.5f);
    // 31 frames at half speed make 31/128 s, about 0.242 s, just short of the delay; the next
    // frame reaches 32/128 = 0.25 s exactly.
    Frames(31);
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(lifeJournal.begin(), lifeJournal.end(), "fading:OnDestroy"), 1);
    EXPECT_TRUE(part);
    eng::Time::SetTimeScale(0);
    Frames(100);
    EXPECT_TRUE(part) << "paused time does not bring it closer";
    eng::Time::SetTimeScale(1);
    Frames(16);
    EXPECT_FALSE(part);
    // The delayed call was given a component, so only that goes and the object that carried it
    // stays.
    EXPECT_TRUE(keptObject);
}

class Thrower : public eng::Behaviour {
    ENG_TYPE(Thrower, eng::Behaviour)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifeCycleRules, ThrowingUpdateIsLoggedAndOthersRunOn) {
    // Created before the counter, so its exception comes first in each frame. Two updates on the
    // counter show that the exception ends neither the rest of the frame nor the next one.
    eng::GameObject::Create("bad")->AddComponent<Thrower>();
    auto* c = eng::GameObject::Create("good")->AddComponent<StartCounter>();
    Frames(2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Exception in Thrower.Update: boom"));
}

class UpdateOnly : public eng::Behaviour {
    ENG_TYPE(UpdateOnly, eng::Behaviour)
public:
    void Update() override { lifeJournal.push_back(name() + ":Update"); }
};

class LateOnly : public eng::Behaviour {
    ENG_TYPE(LateOnly, eng::Behaviour)
public:
    void LateUpdate() override {
        // Recorded before the throw, so the journal still counts calls that end in an exception.
        lifeJournal.push_back(name() + ":LateUpdate");
        if (throws) throw std::runtime_error("late boom");
    }
    bool throws = false;
};

class NoHooks : public eng::Behaviour {
    ENG_TYPE(NoHooks, eng::Behaviour)
};

// The frame loop passes over parts without Update or LateUpdate of their own;
// those with them keep running in creation order, also as others come and go.
TEST_F(LifeCycleRules, PartsWithTheirOwnUpdatesRunInCreationOrderAmongPartsWithout) {
    lifeJournal.clear();
    std::vector<eng::GameObject*> filler;
    // Creates n objects but puts a component on the last one only, so the scene holds both bare
    // objects and a part without hooks. The list keeps them for the mass destruction later.
    auto addFiller = [&](int n) {
        for (int i = 0; i < n; ++i) filler.push_back(eng::GameObject::Create("x"));
        filler.back()->AddComponent<NoHooks>();
    };
    addFiller(150);
    eng::GameObject::Create("u")->AddComponent<UpdateOnly>();
    addFiller(150);
    eng::GameObject::Create("l")->AddComponent<LateOnly>();
    auto* both = eng::GameObject::Create("b")->AddComponent<LifeRecorder>();
    // All Update calls come before the first LateUpdate, and each pass follows creation order: "l"
    // was made before "b".
    const Journal frame = {"u:Update", "b:Update", "l:LateUpdate", "b:LateUpdate"};
    // The first frame absorbs the recorder's Awake, OnEnable and Start, so the frames compared
    // next contain updates only.
    Frame();
    lifeJournal.clear();
    Frames(2);
    EXPECT_EQ(lifeJournal,
              (Journal{frame[0], frame[1], frame[2], frame[3], frame[0], frame[1], frame[2], frame[3]}));

    // The filler leaves (the lists close up), a part made in an Update waits for its Start.
    for (eng::GameObject* go : filler) eng::Destroy(go);
    // The new part is made in the middle of the Update pass. It must not join that pass, so this
    // frame still matches the old list, and "n" first appears in the next one, behind "b".
    both->onUpdate = [](LifeRecorder* self) {
        eng::GameObject::Create("n")->AddComponent<UpdateOnly>();
        self->onUpdate = nullptr;
    };
    lifeJournal.clear();
    Frame();
    EXPECT_EQ(lifeJournal, frame);
    lifeJournal.clear();
    Frame();
    EXPECT_EQ(lifeJournal, (Journal{"u:Update", "b:Update", "n:Update", "l:LateUpdate", "b:LateUpdate"}));

    // Switched off and on again, a part comes back in its place.
    lifeJournal.clear();
    // OnDisable is called right here and not in the frame, so it leads the list.
    both->SetEnabled(false);
    Frame();
    EXPECT_EQ(lifeJournal, (Journal{"b:OnDisable", "u:Update", "n:Update", "l:LateUpdate"}));
    lifeJournal.clear();
    // The part returns between "u" and "n", by creation and not by the time it was enabled, and
    // Start does not run again.
    both->SetEnabled(true);
    Frame();
    EXPECT_EQ(lifeJournal,
              (Journal{"b:OnEnable", "u:Update", "b:Update", "n:Update", "l:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifeCycleRules, ThrowingLateUpdateIsLoggedAndRunsAgainNextFrame) {
    lifeJournal.clear();
    eng::GameObject::Create("l")->AddComponent<LateOnly>()->throws = true;
    // Two entries from two frames show that a part which throws is called again and not dropped.
    Frames(2);
    EXPECT_EQ(lifeJournal, (Journal{"l:LateUpdate", "l:LateUpdate"}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Exception in LateOnly.LateUpdate: late boom"));
}

class PauseListener : public eng::Behaviour {
    ENG_TYPE(PauseListener, eng::Behaviour)
public:
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    // Kept per instance, so the active and the hidden listener can be checked apart.
    std::vector<std::string> events;
};

TEST_F(LifeCycleRules, PauseResumeAndQuitReachActiveComponents) {
    auto* active = eng::GameObject::Create("a")->AddComponent<PauseListener>();
    auto* hiddenObject = eng::GameObject::Create("b");
    auto* hidden = hiddenObject->AddComponent<PauseListener>();
    // Deactivated before the first message is sent, so its list must stay empty, even for quit.
    hiddenObject->SetActive(false);
    rt->SendApplicationPause(true);
    rt->SendApplicationPause(false);
    rt->SendApplicationQuit();
    EXPECT_EQ(active->events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(hidden->events.empty());
}

}  // namespace
