/*
 * Tests how scenes are loaded, unloaded, queried and read from JSON. The tests write scene texts
 * as assets, load them through eng::SceneManager, step time with Frame or Frames, and then look at
 * the objects, the operations and the log. Probe behaviours append their hook calls to one shared
 * journal, so the order in which objects wake, start and die can be compared as a list of strings.
 * Bad scene data is expected to end as error lines in the log and not as exceptions. The journal
 * and the single-instance reference are globals that outlive a test, so the fixture resets them in
 * SetUp before any scene is loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Entries stand in call order. It is a global because the engine creates the probes from scene
// data, which leaves no way to hand them a pointer to the test. Tests also clear it midway, when
// just the hooks of a later step matter.
std::vector<std::string> sceneJournal;

// Notes "<object>:<hook>" for every hook, and only the first Update.
class ScnProbe : public eng::Behaviour {
    // The scene texts below name this type by the string "ScnProbe", so a rename has to reach
    // those strings too.
    ENG_TYPE(ScnProbe, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        // These names are the keys that scene texts use under "fields". The counters pings, score
        // and updated are left out, so they start from their defaults whatever the scene says.
        v("value", value);
        v("other", other);
        v("holder", holder);
    }
    // The strings are what a listener entry gives as "op". Ping takes no argument and fits an
    // Event<>, while AddScore takes an int and fits an Event<int>; the bad-listener cases depend
    // on that difference.
    static void Operations(eng::OpTable<ScnProbe>& ops) {
        ops("Ping", &ScnProbe::Ping);
        ops("AddScore", &ScnProbe::AddScore);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Without the flag the journal would gain an entry per frame, and the exact list
        // comparisons would depend on how many frames a test happens to run.
        if (!updated) Note("Update");
        updated = true;
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { ++pings; }
    void AddScore(int points) { score += points; }

    int value = 0;
    eng::Ref<ScnProbe> other;
    eng::Ref<eng::GameObject> holder;
    int pings = 0;
    int score = 0;

private:
    void Note(const char* hook) { sceneJournal.push_back(name() + ":" + hook); }
    bool updated = false;
};

// Carries two events of different signatures that scene data can fill, so that joining listeners
// can be tested both with and without an argument.
class ScnButton : public eng::Behaviour {
    ENG_TYPE(ScnButton, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        v("onClick", onClick);
        v("onScore", onScore);
    }
    eng::Event<> onClick;
    eng::Event<int> onScore;
};

// Keeps its object across scene changes, with no guard against a second copy.
class ScnKeeper : public eng::Behaviour {
    ENG_TYPE(ScnKeeper, eng::Behaviour)
public:
    void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
};

// The one-instance pattern: a later copy removes itself while waking.
class ScnMusic : public eng::Behaviour {
    ENG_TYPE(ScnMusic, eng::Behaviour)
public:
    // Static, so it survives the unloading of the scene that set it. That is how a copy from a
    // second load can tell that it is not the first.
    static inline eng::Ref<ScnMusic> instance;
    void Awake() override {
        // Noted before the instance check, so a duplicate still leaves its "Awake" in the journal.
        Note("Awake");
        if (instance) {
            eng::DestroyImmediate(gameObject());
            // Without this return the duplicate would go on to replace the instance and mark its
            // own destroyed object as kept.
            return;
        }
        instance = this;
        eng::DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { sceneJournal.push_back(name() + ":" + hook); }
};

class ScenesTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Entries left by an earlier test would break the exact comparisons, and several tests
        // never clear the journal themselves.
        sceneJournal.clear();
        ScnMusic::instance.Reset();
    }

    // The objects text is pasted in as it is, with no checking or escaping, so a caller can pass
    // misshapen nodes on purpose. For example, "Island1" with "[]" writes scenes/Island1.json
    // holding {"objects": []}.
    void WriteScene(const std::string& name, const std::string& objects) {
        WriteAsset("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
    }
    // A scene of one root object carrying a probe.
    void WriteProbeScene(const std::string& name, const std::string& objectName) {
        WriteScene(name, R"([{"name": ")" + objectName + R"(", "components": [{"type": "ScnProbe"}]}])");
    }

    // Returns the first root of that name, or null when there is none. Children are not searched;
    // tests reach them through the root's transform.
    static eng::GameObject* Root(eng::Scene scene, const std::string& name) {
        for (auto* go : scene.GetRootGameObjects())
            if (go->name() == name) return go;
        return nullptr;
    }
    // Matches by substring, so a test names just the part of the message it cares about.
    bool AnyErrorContains(const std::string& fragment) const {
        auto lines = log.Lines(eng::LogLevel::Error);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
    // Gives the index of the first matching entry, or -1 if there is none. A result of 0 or more
    // therefore proves that the hook ran, and comparing two results gives their order.
    static long Position(const std::string& entry) {
        auto it = std::find(sceneJournal.begin(), sceneJournal.end(), entry);
        return it == sceneJournal.end() ? -1 : static_cast<long>(it - sceneJournal.begin());
    }
};

// ---- asynchronous loading ----

class SceneAsyncLoad : public ScenesTest {};

TEST_F(SceneAsyncLoad, ProgressClimbsThenHoldsAtNinetyPercentUntilActivationIsAllowed) {
    WriteProbeScene("Island1", "cove");
    eng::SceneManager::SetLoadFrames(4);
    auto op = eng::SceneManager::LoadSceneAsync("Island1");
    ASSERT_NE(op, nullptr);
    // Set before the first frame runs, so the load cannot activate its scene before the hold takes
    // effect.
    op->allowSceneActivation = false;

    float last = op->progress();
    // With four load frames, the first three must each raise the progress yet stay below 0.9, the
    // value at which a held load rests.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_GT(op->progress(), last) << "frame " << i + 1;
        EXPECT_LT(op->progress(), 0.9f) << "frame " << i + 1;
        last = op->progress();
    }
    // Far more frames than the four asked for, so nothing but the flag can still be holding the
    // load back.
    Frames(200);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_THAT(sceneJournal, IsEmpty()) << "held objects must not wake";
    // Passing true includes inactive objects, which also rules out objects that were created early
    // and merely left inactive.
    EXPECT_EQ(eng::FindObjectOfType<ScnProbe>(true), nullptr);
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Island1").IsValid());

    op->allowSceneActivation = true;
    // One frame is enough once activation is allowed, and the objects are expected to wake, start
    // and get their first Update within it.
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_THAT(sceneJournal, ElementsAre("cove:Awake", "cove:OnEnable", "cove:Start", "cove:Update"));
    EXPECT_TRUE(eng::SceneManager::GetSceneByName("Island1").isLoaded());
}

TEST_F(SceneAsyncLoad, LoadedEventFiresForEveryLoadAfterTheObjectsWakeAndBeforeTheyStart) {
    WriteProbeScene("Island1", "cove");
    WriteProbeScene("Island2", "reef");
    eng::SceneManager::sceneLoaded().AddListener(
        [](eng::Scene scene, eng::LoadSceneMode) { sceneJournal.push_back("loaded:" + scene.name()); });

    eng::SceneManager::LoadSceneAsync("Island1");
    Frames(3);
    // The direct load wakes its objects and fires the event before it returns, while Start and
    // Update wait for the next frame. That is why all five "reef" lines come before the second
    // "cove" group, whose load needs frames to run.
    eng::SceneManager::LoadScene("Island2");
    eng::SceneManager::LoadSceneAsync("Island1");
    Frames(3);

    EXPECT_THAT(sceneJournal,
                ElementsAre("cove:Awake", "cove:OnEnable", "loaded:Island1", "cove:Start", "cove:Update",
                            "reef:Awake", "reef:OnEnable", "loaded:Island2", "reef:Start", "reef:Update",
                            "cove:Awake", "cove:OnEnable", "loaded:Island1", "cove:Start", "cove:Update"));
    // Loading a name again adds a scene and does not replace the earlier one: Island1, Island2 and
    // Island1 make 3.
    EXPECT_EQ(eng::SceneManager::sceneCount(), 3);
}

class SceneLoadSpeed : public ScenesTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneLoadSpeed, LoadFinishesAfterTheChosenNumberOfFrames) {
    WriteProbeScene("Island1", "cove");
    eng::SceneManager::SetLoadFrames(GetParam());
    auto op = eng::SceneManager::LoadSceneAsync("Island1");
    ASSERT_NE(op, nullptr);
    // A setting of 0 is expected to act like 1: the maximum is 1, the loop is skipped and a single
    // frame must finish the load. With 5, the loop checks that frames 1 to 4 leave it unfinished
    // and the fifth completes it.
    int expected = std::max(GetParam(), 1);
    for (int frame = 1; frame < expected; ++frame) {
        Frame();
        ASSERT_FALSE(op->isDone()) << "done early, at frame " << frame;
    }
    Frame();
    EXPECT_TRUE(op->isDone()) << "not done at frame " << expected << ", progress " << op->progress();
}

// The lambda turns each value into a test name suffix such as "Frames0". GoogleTest needs these
// suffixes to be unique, so the values must not repeat.
INSTANTIATE_TEST_SUITE_P(SceneFrames, SceneLoadSpeed, ::testing::Values(0, 1, 2, 3, 5, 6, 10, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Frames" + std::to_string(info.param);
                         });

TEST_F(SceneAsyncLoad, MissingSceneLogsAnErrorAndGivesNull) {
    EXPECT_EQ(eng::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(AnyErrorContains("Nowhere"));
    // Cleared so that the direct load has to log its own error; otherwise the message from the
    // asynchronous call would satisfy the second check.
    log.Clear();
    EXPECT_FALSE(eng::SceneManager::LoadScene("Nowhere").IsValid());
    EXPECT_TRUE(AnyErrorContains("Nowhere"));
    // Frames are run to show that neither failed request left anything queued that would add a
    // scene later.
    Frames(3);
    EXPECT_EQ(eng::SceneManager::sceneCount(), 0);
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Nowhere").IsValid());
}

TEST_F(SceneAsyncLoad, LoadsFinishInRequestOrderAndAHeldLoadHoldsTheOnesBehindIt) {
    WriteProbeScene("Island1", "cove");
    WriteProbeScene("Island2", "reef");
    std::vector<std::string> loaded;
    eng::SceneManager::sceneLoaded().AddListener(
        [&](eng::Scene scene, eng::LoadSceneMode) { loaded.push_back(scene.name()); });

    auto first = eng::SceneManager::LoadSceneAsync("Island1");
    auto second = eng::SceneManager::LoadSceneAsync("Island2");
    first->allowSceneActivation = false;
    Frames(10);
    EXPECT_FALSE(first->isDone());
    // Nothing holds the second load itself; it waits because the first one stands ahead of it.
    EXPECT_FALSE(second->isDone());
    EXPECT_THAT(loaded, IsEmpty());

    first->allowSceneActivation = true;
    Frames(5);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_THAT(loaded, ElementsAre("Island1", "Island2"));
    // Scene indices follow the order of loading, which here is also the order of the requests.
    EXPECT_EQ(eng::SceneManager::GetSceneAt(0).name(), "Island1");
    EXPECT_EQ(eng::SceneManager::GetSceneAt(1).name(), "Island2");
}

TEST_F(SceneAsyncLoad, UnreadableSceneEndsItsLoadWithAnErrorAndLetsTheNextOneThrough) {
    // The text ends inside the list, so the failure comes from parsing and not from finding the
    // file.
    WriteAsset("scenes/Broken.json", R"({"objects": [ )");
    WriteProbeScene("Island1", "cove");
    auto broken = eng::SceneManager::LoadSceneAsync("Broken");
    auto good = eng::SceneManager::LoadSceneAsync("Island1");
    ASSERT_NE(broken, nullptr) << "the file exists; it is read when the load runs";
    Frames(4);
    // A failed load still counts as done. If it never ended, Island1 would wait behind it for
    // good, because loads finish in request order.
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(AnyErrorContains("Broken.json"));
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Broken").IsValid());
    EXPECT_TRUE(good->isDone());
    EXPECT_TRUE(eng::SceneManager::GetSceneByName("Island1").isLoaded());
}

TEST_F(SceneAsyncLoad, MisshapenNodesAreReportedWithoutStoppingTheFrame) {
    // The 5 stands where an object belongs and the 7 where a component belongs. The test asks that
    // the load ends, that nothing is thrown and that some error is logged; it does not fix which
    // parts survive.
    WriteScene("Island1", R"([5, {"name": "ok", "components": [7, {"type": "ScnProbe"}]}])");
    auto op = eng::SceneManager::LoadSceneAsync("Island1");
    ASSERT_NE(op, nullptr);
    EXPECT_NO_THROW(Frames(3));
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
}

// Filled by the coroutine through a pointer, so it must outlive the routine. The defaults mark a
// routine that never got past its co_await; -1 cannot be mistaken for the expected frame.
struct AwaitResult {
    bool resumed = false;
    bool doneSeen = false;
    int64_t frame = -1;
    int objectsAwake = 0;
};

// The name is taken by value because a coroutine copies its parameters into its own frame. A
// reference to the temporary string made at the call would dangle once the routine is suspended.
eng::Routine AwaitLoad(std::string scene, AwaitResult* out) {
    auto op = eng::SceneManager::LoadSceneAsync(scene);
    co_await *op;
    out->resumed = true;
    out->doneSeen = op->isDone();
    out->frame = eng::Runtime::Current().clock.frame;
    // Counts journal entries at the moment of resuming, so a 1 proves that the scene's object had
    // already woken. The runner is a probe as well, but it writes under the name "runner" and does
    // not disturb the count.
    out->objectsAwake = static_cast<int>(std::count(sceneJournal.begin(), sceneJournal.end(), "cove:Awake"));
}

TEST_F(SceneAsyncLoad, RoutineAwaitingTheLoadResumesInTheFrameTheSceneWakes) {
    WriteProbeScene("Island1", "cove");
    eng::SceneManager::SetLoadFrames(4);
    auto* runner = eng::GameObject::Create("runner")->AddComponent<ScnProbe>();
    AwaitResult result;
    runner->StartCoroutine(AwaitLoad("Island1", &result));
    // The load is set to take four frames, so after three the routine must still be waiting. The
    // fourth both finishes the load and resumes the routine, which is why frame 4 is expected in
    // the result.
    Frames(3);
    EXPECT_FALSE(result.resumed);
    Frame();
    EXPECT_TRUE(result.resumed);
    EXPECT_TRUE(result.doneSeen);
    EXPECT_EQ(result.frame, 4);
    EXPECT_EQ(result.objectsAwake, 1);
}

// ---- unloading and the active scene ----

class SceneUnload : public ScenesTest {};

TEST_F(SceneUnload, DestroysTheScenesObjectsButNotThoseKeptAcrossLoads) {
    // The objects cover four cases: an active root, its child, a root that is inactive and so
    // never wakes, and a root that is taken out of the scene before the unload.
    WriteScene("Island1", R"([
        {"name": "camp", "components": [{"type": "ScnProbe"}],
         "children": [{"name": "fire", "components": [{"type": "ScnProbe"}]}]},
        {"name": "cave", "active": false, "components": [{"type": "ScnProbe"}]},
        {"name": "keeper", "components": [{"type": "ScnProbe"}]}
    ])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    Frame();
    eng::GameObject* camp = Root(scene, "camp");
    ASSERT_NE(camp, nullptr);
    // An eng::Ref turns false once its object is destroyed, so these can be tested after the
    // unload. The raw camp pointer cannot be used by then; the keeper pointer can, since that
    // object is expected to live on.
    eng::Ref<eng::GameObject> campRef(camp), fireRef(camp->transform()->GetChild(0)->gameObject());
    eng::Ref<eng::GameObject> caveRef(Root(scene, "cave"));
    eng::Ref<ScnProbe> fireProbe(fireRef->GetComponent<ScnProbe>());
    eng::GameObject* keeper = Root(scene, "keeper");
    eng::DontDestroyOnLoad(keeper);
    eng::Ref<eng::GameObject> keeperRef(keeper);
    // Drops the hooks of the load, so the positions checked below come from the unload alone.
    sceneJournal.clear();

    auto op = eng::SceneManager::UnloadSceneAsync(scene);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(campRef) << "unloading is asynchronous";
    EXPECT_FALSE(op->isDone());
    Frame();

    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(campRef);
    EXPECT_FALSE(fireRef);
    EXPECT_FALSE(fireProbe);
    EXPECT_FALSE(caveRef);
    for (const char* who : {"camp", "fire"}) {
        std::string name(who);
        EXPECT_GE(Position(name + ":OnDisable"), 0) << name;
        // Both positions are indices in the same journal, so the greater one happened later: an
        // object is disabled before it is destroyed.
        EXPECT_GT(Position(name + ":OnDestroy"), Position(name + ":OnDisable")) << name;
    }
    EXPECT_EQ(Position("cave:OnDestroy"), -1) << "an object that never woke gets no OnDestroy";
    EXPECT_EQ(Position("keeper:OnDisable"), -1);
    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_TRUE(keeper->activeInHierarchy());
    // The scene value is kept after the unload and is expected to report that it is no longer
    // loaded.
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(eng::SceneManager::sceneCount(), 0);
    // Called without true, the search skips inactive objects, so this shows that the kept probe is
    // still active as well as present.
    EXPECT_EQ(eng::FindObjectOfType<ScnProbe>(), keeper->GetComponent<ScnProbe>());
}

TEST_F(SceneUnload, KeepingAChildKeepsItsWholeTreeWithAWarning) {
    WriteScene("Island1", R"([{"name": "boat", "children": [{"name": "oar"}]}])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    eng::GameObject* boat = Root(scene, "boat");
    eng::GameObject* oar = boat->transform()->GetChild(0)->gameObject();
    // Called on the child on purpose. A child cannot change scene without either leaving its
    // parent or taking it along; the second is expected, so boat must survive the unload with oar
    // still under it.
    eng::DontDestroyOnLoad(oar);
    EXPECT_FALSE(log.Lines(eng::LogLevel::Warning).empty());

    eng::SceneManager::UnloadSceneAsync(scene);
    Frame();
    eng::Ref<eng::GameObject> boatRef(boat), oarRef(oar);
    ASSERT_TRUE(boatRef);
    ASSERT_TRUE(oarRef);
    EXPECT_EQ(oar->transform()->parent(), boat->transform());
    EXPECT_EQ(boat->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(oar->scene(), boat->scene());
}

TEST_F(SceneUnload, UnknownSceneCannotBeUnloaded) {
    EXPECT_EQ(eng::SceneManager::UnloadSceneAsync(eng::Scene()), nullptr);
    EXPECT_TRUE(AnyErrorContains("not loaded"));
}

TEST_F(SceneUnload, UnloadingTheActiveSceneActivatesTheMostRecentlyLoadedRemainingOne) {
    for (const char* name : {"Island1", "Island2", "Island3"}) WriteScene(name, "[]");
    eng::Scene first = eng::SceneManager::LoadScene("Island1");
    eng::Scene second = eng::SceneManager::LoadScene("Island2");
    eng::Scene third = eng::SceneManager::LoadScene("Island3");
    EXPECT_EQ(eng::SceneManager::GetActiveScene(), first) << "later loads are additive";

    // Island2 and Island3 remain, and Island3 must be chosen because it was loaded last, although
    // Island2 comes first in load order.
    eng::SceneManager::UnloadSceneAsync(first);
    Frame();
    EXPECT_EQ(eng::SceneManager::GetActiveScene(), third);

    // Choosing Island2 by hand makes Island3 an inactive scene, so the next unload tests the case
    // where the active scene must not change.
    ASSERT_TRUE(eng::SceneManager::SetActiveScene(second));
    eng::SceneManager::UnloadSceneAsync(third);
    Frame();
    EXPECT_EQ(eng::SceneManager::GetActiveScene(), second) << "unloading another scene keeps the active one";
    EXPECT_FALSE(eng::SceneManager::SetActiveScene(third)) << "an unloaded scene cannot become active";
}

TEST_F(SceneUnload, ObjectsCreatedWhileASceneIsActiveBelongToIt) {
    WriteScene("Island1", "[]");
    WriteScene("Island2", "[]");
    eng::Scene first = eng::SceneManager::LoadScene("Island1");
    eng::Scene second = eng::SceneManager::LoadScene("Island2");
    ASSERT_TRUE(eng::SceneManager::SetActiveScene(second));

    // Create takes no scene, so the object lands in whichever scene is active, here Island2 and
    // not the first one loaded.
    eng::GameObject* spawned = eng::GameObject::Create("spawned");
    EXPECT_EQ(spawned->scene(), second);
    EXPECT_THAT(second.GetRootGameObjects(), ElementsAre(spawned));
    eng::Ref<eng::GameObject> spawnedRef(spawned);

    eng::SceneManager::UnloadSceneAsync(second);
    Frame();
    EXPECT_FALSE(spawnedRef);
    // Unloading the active Island2 leaves Island1 active, so a new object must land there.
    EXPECT_EQ(eng::GameObject::Create("later")->scene(), first);
}

TEST_F(SceneUnload, ObjectMovedUnderAnotherScenesObjectGoesWithThatScene) {
    WriteScene("Island1", R"([{"name": "anchor"}])");
    WriteScene("Island2", R"([{"name": "drifter"}])");
    eng::Scene first = eng::SceneManager::LoadScene("Island1");
    eng::Scene second = eng::SceneManager::LoadScene("Island2");
    eng::GameObject* anchor = Root(first, "anchor");
    eng::GameObject* drifter = Root(second, "drifter");
    // Parenting moves the object to its new parent's scene. From here on the file it was read from
    // no longer matters: unloading Island2 must spare it, and unloading Island1 must destroy it.
    drifter->transform()->SetParent(anchor->transform());
    EXPECT_EQ(drifter->scene(), first);
    EXPECT_THAT(second.GetRootGameObjects(), IsEmpty());
    eng::Ref<eng::GameObject> drifterRef(drifter);

    eng::SceneManager::UnloadSceneAsync(second);
    Frame();
    EXPECT_TRUE(drifterRef);
    eng::SceneManager::UnloadSceneAsync(first);
    Frame();
    EXPECT_FALSE(drifterRef);
}

TEST_F(SceneUnload, PersistentSceneCannotBeMadeActive) {
    auto* go = eng::GameObject::Create("keeper");
    eng::DontDestroyOnLoad(go);
    EXPECT_FALSE(eng::SceneManager::SetActiveScene(go->scene()));
    // No scene has been loaded, yet creating an object needs one to hold it. That untitled scene
    // gives the count of 1; the persistent scene that now holds the keeper is not counted.
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1) << "only the untitled scene counts";
}

// ---- names, build indices and queries ----

class SceneQueries : public ScenesTest {};

TEST_F(SceneQueries, NameAndBuildIndexComeFromTheBuildList) {
    // Menu is in the build list but has no file here, and Extra has a file but is not in the list.
    // Each checks one half of the lookup without the other.
    for (const char* name : {"Boot", "Island1", "Extra"}) WriteScene(name, "[]");
    eng::SceneManager::SetBuildList({"Boot", "Menu", "Island1"});
    eng::Scene island = eng::SceneManager::LoadScene("Island1");
    eng::Scene extra = eng::SceneManager::LoadScene("Extra");
    EXPECT_EQ(island.name(), "Island1");
    // Indices count from 0 in list order: Boot is 0, Menu 1 and Island1 2. A scene that is not
    // listed gets -1 but still loads by name.
    EXPECT_EQ(island.buildIndex(), 2);
    EXPECT_EQ(extra.buildIndex(), -1);
    EXPECT_EQ(eng::SceneManager::BuildIndexOf("Menu"), 1);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Extra"), extra);
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("Menu").IsValid()) << "listed but not loaded";
}

TEST_F(SceneQueries, FindObjectOfTypeSearchesEveryLoadedSceneInCreationOrder) {
    // The values number the objects in the order they are created, so a list of values shows both
    // what was found and in which order. Value 1 sits on an inactive object.
    WriteScene("Island1", R"([
        {"name": "sleeper", "active": false, "components": [{"type": "ScnProbe", "fields": {"value": 1}}]},
        {"name": "a", "components": [{"type": "ScnProbe", "fields": {"value": 2}}]}
    ])");
    WriteScene("Island2", R"([{"name": "b", "components": [{"type": "ScnProbe", "fields": {"value": 3}}]}])");
    WriteAsset(
        "Resources/ProbeTemplate.json",
        R"({"template": {"name": "t", "components": [{"type": "ScnProbe", "fields": {"value": 9}}]}})");
    // Loading the template leaves a probe with value 9 in memory that belongs to no scene. None of
    // the searches below may return it, not even those that include inactive objects.
    ASSERT_NE(eng::Resources::Load<eng::GameObject>("ProbeTemplate"), nullptr);
    eng::Scene first = eng::SceneManager::LoadScene("Island1");
    eng::Scene second = eng::SceneManager::LoadScene("Island2");
    auto* keeper = eng::GameObject::Create("keeper");
    keeper->AddComponent<ScnProbe>()->value = 4;
    eng::DontDestroyOnLoad(keeper);

    auto values = [](const std::vector<ScnProbe*>& found) {
        std::vector<int> out;
        for (auto* p : found) out.push_back(p->value);
        return out;
    };
    ASSERT_NE(eng::FindObjectOfType<ScnProbe>(), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<ScnProbe>()->value, 2) << "inactive objects are skipped";
    EXPECT_EQ(eng::FindObjectOfType<ScnProbe>(true)->value, 1);
    EXPECT_THAT(values(eng::FindObjectsOfType<ScnProbe>()), ElementsAre(2, 3, 4));
    EXPECT_THAT(values(eng::FindObjectsOfType<ScnProbe>(true)), ElementsAre(1, 2, 3, 4));

    eng::SceneManager::UnloadSceneAsync(first);
    eng::SceneManager::UnloadSceneAsync(second);
    Frame();
    // The probes of both scenes are gone by now, and the one that remains lives in the persistent
    // scene, so the search must cover that scene too.
    EXPECT_EQ(eng::FindObjectOfType<ScnProbe>(true), keeper->GetComponent<ScnProbe>());
}

TEST_F(SceneQueries, FindByTagSeesActiveSceneObjectsOnly) {
    WriteAsset("Resources/EnemyTemplate.json",
               R"({"template": {"name": "t", "tag": "Enemy", "components": []}})");
    // Puts an object tagged "Enemy" in memory outside any scene, so the tag search has something
    // it must leave out.
    ASSERT_NE(eng::Resources::Load<eng::GameObject>("EnemyTemplate"), nullptr);
    // e2 is inactive and must be skipped, while e3 is a child and must still be found; the
    // expected list is therefore e1 and e3.
    WriteScene("Island1", R"([
        {"name": "e1", "tag": "Enemy"},
        {"name": "e2", "tag": "Enemy", "active": false},
        {"name": "hero", "tag": "Player", "children": [{"name": "e3", "tag": "Enemy"}]}
    ])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");

    ASSERT_NE(eng::GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(eng::GameObject::FindWithTag("Player")->name(), "hero");
    std::vector<std::string> enemies;
    for (auto* go : eng::GameObject::FindGameObjectsWithTag("Enemy")) enemies.push_back(go->name());
    EXPECT_THAT(enemies, ElementsAre("e1", "e3"));
    EXPECT_EQ(eng::GameObject::FindWithTag("Nobody"), nullptr);
    EXPECT_THAT(eng::GameObject::FindGameObjectsWithTag("Nobody"), IsEmpty());

    eng::SceneManager::UnloadSceneAsync(scene);
    Frame();
    EXPECT_EQ(eng::GameObject::FindWithTag("Player"), nullptr);
}

// ---- objects kept across loads ----

class SceneReload : public ScenesTest {
public:
    // Loads Boot and leaves it, as the title screen does before the islands.
    void LoadAndLeaveBoot() {
        eng::Scene boot = eng::SceneManager::LoadScene("Boot");
        // Gives the objects a frame to start, so the journal cleared at the end already holds all
        // that the first load caused.
        Frame();
        eng::SceneManager::UnloadSceneAsync(boot);
        Frame();
        sceneJournal.clear();
    }
    void LoadBootAgain() {
        eng::SceneManager::LoadSceneAsync("Boot");
        Frames(3);
    }
};

TEST_F(SceneReload, KeptObjectIsDuplicatedWhenItsSceneLoadsAgain) {
    WriteScene("Boot", R"([{"name": "Music", "components": [{"type": "ScnKeeper"}]}])");
    LoadAndLeaveBoot();
    LoadBootAgain();
    // One is the object kept from the first load and the other is the copy read by the second,
    // since ScnKeeper does not look for an earlier one.
    EXPECT_EQ(eng::FindObjectsOfType<ScnKeeper>().size(), 2u);
}

TEST_F(SceneReload, DuplicateThatDestroysItselfWhileWakingLeavesOneAndGetsNoEnableOrStart) {
    WriteScene("Boot", R"([{"name": "Music", "components": [{"type": "ScnMusic"}]}])");
    LoadAndLeaveBoot();
    // Copied before the second load, so the survivor is compared with the first instance even if
    // the duplicate were to overwrite the static.
    eng::Ref<ScnMusic> original = ScnMusic::instance;
    ASSERT_TRUE(original);
    LoadBootAgain();

    auto all = eng::FindObjectsOfType<ScnMusic>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], original.Get());
    // Both entries come from the duplicate. The original is not woken again, and the copy dies
    // within its Awake, before OnEnable or Start can be reached.
    EXPECT_THAT(sceneJournal, ElementsAre("Music:Awake", "Music:OnDestroy"));
    EXPECT_THAT(eng::SceneManager::GetSceneByName("Boot").GetRootGameObjects(), IsEmpty());
}

// ---- scene data ----

class SceneData : public ScenesTest {};

TEST_F(SceneData, NodePropertiesAndHierarchyAreRead) {
    // A rotation of three numbers is read as Euler angles in degrees, and one of four as a
    // quaternion in x, y, z, w order. [0, 0, 0.7071, 0.7071] is a quarter turn about z, since
    // twice the arc cosine of 0.7071 is 90 degrees.
    WriteScene("Island1", R"([{
        "name": "dock", "tag": "Harbour", "layer": 4, "position": [1, 2, 3], "scale": [2, 2, 2],
        "children": [
            {"name": "euler", "rotation": [0, 90, 0], "active": false},
            {"name": "quat", "rotation": [0, 0, 0.70710678, 0.70710678]}
        ]}])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    eng::GameObject* dock = Root(scene, "dock");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->tag(), "Harbour");
    EXPECT_EQ(dock->layer(), 4);
    EXPECT_EQ(dock->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(dock->transform()->localScale(), glm::vec3(2, 2, 2));
    ASSERT_EQ(dock->transform()->childCount(), 2);
    eng::GameObject* euler = dock->transform()->GetChild(0)->gameObject();
    eng::GameObject* quat = dock->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(euler->name(), "euler");
    EXPECT_FALSE(euler->activeSelf());
    EXPECT_TRUE(quat->activeInHierarchy());
    glm::quat yaw = eng::QuatFromEuler({0, 90, 0});
    glm::quat roll = eng::QuatFromEuler({0, 0, 90});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of comparing the components.
    EXPECT_NEAR(std::abs(glm::dot(euler->transform()->localRotation(), yaw)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(quat->transform()->localRotation(), roll)), 1.0f, 1e-5f);
    EXPECT_THAT(scene.GetRootGameObjects(), ElementsAre(dock)) << "children are not roots";
}

// A scene file that cannot be a scene is reported with its file and loads
// nothing: no scene, no objects, no loaded event.
TEST_F(SceneData, HostileFilesAreReportedAndLoadNothing) {
    std::string deep;
    // Nothing opened here is ever closed, yet the error must name the depth and not the syntax, so
    // the limit has to act while the text is still being read. The second text nests plain lists
    // inside a field value to cover that path as well.
    for (int i = 0; i < 100000; ++i) deep += R"({"children": [)";
    std::string deepRefs = R"({"objects": [{"components": [{"type": "ScnProbe", "fields": {"other": )";
    for (int i = 0; i < 100000; ++i) deepRefs += "[";
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    // Each case pairs a file text with a fragment of the error it must cause. NulBytes passes its
    // length of 16 because a string built from a literal alone would end at the NUL. HugeString
    // holds 100u << 20, or 104857600, characters, well above the 32 MiB limit, in a text that is
    // otherwise well formed.
    const Case cases[] = {
        {"NestedDeep", R"({"objects": [)" + deep, "Hostile.json: the data is nested more than 256 deep"},
        {"DeepFieldValue", deepRefs, "Hostile.json: the data is nested more than 256 deep"},
        {"TopLevelList", R"([{"name": "a"}])",
         R"(Hostile.json: a scene must be a JSON object with an "objects" list)"},
        {"ObjectsNotAList", R"({"objects": {"name": "a"}})",
         R"(Hostile.json: a scene must be a JSON object)"},
        {"NoObjects", "{}", R"(Hostile.json: a scene must be a JSON object with an "objects" list)"},
        {"Truncated", R"({"objects": [{"name": "a", "posi)", "Hostile.json: [json.exception.parse_error"},
        {"InvalidUtf8", "{\"objects\": [{\"name\": \"a\xff\xfe\"}]}",
         "Hostile.json: [json.exception.parse_error"},
        {"NulBytes", std::string("{\"objects\": [\0]}", 16), "Hostile.json: [json.exception.parse_error"},
        {"HugeString", R"({"objects": [{"name": ")" + std::string(100u << 20, 'x') + R"("}]})",
         "Hostile.json: the file is larger than 32 MiB"},
    };
    int loadedEvents = 0;
    eng::SceneManager::sceneLoaded().AddListener([&](eng::Scene, eng::LoadSceneMode) { ++loadedEvents; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because several cases expect the same message and an earlier one
        // would otherwise satisfy a later check.
        log.Clear();
        WriteAsset("scenes/Hostile.json", c.text);
        // Both ways of loading are tried. The direct call returns an invalid scene at once; the
        // asynchronous one must still give an operation, because the file exists and is read when
        // the load runs.
        EXPECT_FALSE(eng::SceneManager::LoadScene("Hostile").IsValid());
        auto op = eng::SceneManager::LoadSceneAsync("Hostile");
        ASSERT_NE(op, nullptr);
        Frames(3);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(AnyErrorContains(c.line));
        EXPECT_EQ(eng::SceneManager::sceneCount(), 0);
        EXPECT_EQ(loadedEvents, 0);
    }
}

// Values of an object entry that cannot be used are logged and the defaults kept.
TEST_F(SceneData, RefusedNodeValuesAreLoggedAndKeepTheirDefaults) {
    // Each value fails in its own way: 1e300 exceeds the range of a float, "2" is a string among
    // numbers, and 99 is above the highest layer, 31. The name is valid, so the object can still
    // be found.
    WriteScene("Island1", R"([{"name": "a", "position": [1, 1e300, 2], "rotation": "up", "scale": [1, "2", 3],
        "layer": 99, "active": "yes", "tag": 4, "components": [{"type": "ScnProbe", "fields": {"value": 1e39}}]}])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    eng::GameObject* a = Root(scene, "a");
    ASSERT_NE(a, nullptr);
    // One bad number refuses the whole vector: the position stays (0, 0, 0) and does not become
    // (1, 0, 2).
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0));
    // The glm constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(a->transform()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a->transform()->localScale(), glm::vec3(1));
    EXPECT_EQ(a->layer(), 0);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->tag(), "Untagged");
    for (const char* line : {R"(scene Island1: "position" has 1e+300, out of the field's range)",
                             R"(scene Island1: "rotation" has a value of the wrong type)",
                             R"(scene Island1: "scale" has a value of the wrong type)",
                             R"(scene Island1: "layer" of 'a' is 99, not a layer from 0 to 31)",
                             R"(scene Island1: "active" has a value of the wrong type)",
                             R"(scene Island1: "tag" has a value of the wrong type)",
                             R"(scene Island1: field "value" has 1e+39, not a whole number)"})
        EXPECT_TRUE(AnyErrorContains(line)) << line;
}

TEST_F(SceneData, UnknownComponentTypeIsReportedAndTheRestStillLoads) {
    WriteScene("Island1",
               R"([{"name": "odd", "components": [{"type": "NoSuchThing"}, {"type": "ScnProbe"}]}])");
    eng::SceneManager::LoadScene("Island1");
    EXPECT_TRUE(AnyErrorContains("NoSuchThing"));
    // No frame is run, so Start and Update are not expected, just the hooks that the load itself
    // calls.
    EXPECT_THAT(sceneJournal, ElementsAre("odd:Awake", "odd:OnEnable"));
}

TEST_F(SceneData, DisabledComponentWakesButIsNotEnabledOrStarted) {
    WriteScene("Island1", R"([{"name": "off", "components": [{"type": "ScnProbe", "enabled": false}]}])");
    eng::SceneManager::LoadScene("Island1");
    // Two frames give Start and Update every chance to run, so their absence is down to the
    // component being disabled.
    Frames(2);
    EXPECT_THAT(sceneJournal, ElementsAre("off:Awake"));
}

TEST_F(SceneData, ReferencesResolveForwardAndToObjectsAndComponents) {
    // Objects and components share one set of ids: 1 and 3 are objects, 2 and 4 their probes.
    // Object a refers to 3 and 4 before they appear, so references can be resolved only after all
    // the objects are read. The field "other" expects a component and "holder" an object.
    WriteScene("Island1", R"([
        {"id": 1, "name": "a", "components": [{"type": "ScnProbe", "id": 2,
            "fields": {"value": 3, "other": {"ref": 4}, "holder": {"ref": 3}}}]},
        {"id": 3, "name": "b", "components": [{"type": "ScnProbe", "id": 4,
            "fields": {"other": {"ref": 2}, "holder": {"ref": 1}}}]}
    ])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* a = Root(scene, "a")->GetComponent<ScnProbe>();
    auto* b = Root(scene, "b")->GetComponent<ScnProbe>();
    EXPECT_EQ(a->value, 3);
    EXPECT_EQ(a->other.Get(), b);
    EXPECT_EQ(a->holder.Get(), b->gameObject());
    EXPECT_EQ(b->other.Get(), a);
    EXPECT_EQ(b->holder.Get(), a->gameObject());
    EXPECT_THAT(log.Lines(eng::LogLevel::Error), IsEmpty());
}

struct RefCase {
    const char* name;
    const char* value;  // JSON for the "other" field of object a
    // When false, the field must read as null.
    bool resolvesToB;
    // Null asks for more than the lack of one message: the test then requires that no error was
    // logged at all.
    const char* error;  // fragment of the error logged, or null
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RefCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const RefCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneRefField : public ScenesTest, public ::testing::WithParamInterface<RefCase> {};

TEST_P(SceneRefField, ComponentReferenceReadsAsExpected) {
    const RefCase& c = GetParam();
    // The case's JSON is pasted in as the value of "other". The scene always has object b with id
    // 3 and its probe with id 4, and the ids in the cases count on that.
    WriteScene("Island1", std::string(R"([
        {"id": 1, "name": "a", "components": [{"type": "ScnProbe", "id": 2, "fields": {"other": )") +
                              c.value + R"(}}]},
        {"id": 3, "name": "b", "components": [{"type": "ScnProbe", "id": 4}]}])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* a = Root(scene, "a")->GetComponent<ScnProbe>();
    auto* b = Root(scene, "b")->GetComponent<ScnProbe>();
    EXPECT_EQ(a->other.Get(), c.resolvesToB ? b : nullptr);
    if (c.error != nullptr)
        EXPECT_TRUE(AnyErrorContains(c.error)) << "expected an error containing: " << c.error;
    else
        EXPECT_THAT(log.Lines(eng::LogLevel::Error), IsEmpty());
}

// Id 4 names b's probe directly, id 3 reaches it through its object, and 99 belongs to nothing in
// the scene. The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    SceneRefs, SceneRefField,
    ::testing::Values(RefCase{"ComponentId", R"({"ref": 4})", true, nullptr},
                      RefCase{"Null", "null", false, nullptr},
                      // An object's id names that object's component of the field's type.
                      RefCase{"ObjectIdForComponentField", R"({"ref": 3})", true, nullptr},
                      RefCase{"UnknownId", R"({"ref": 99})", false, "unknown id 99"},
                      RefCase{"NotAReference", "5", false, "not a reference"}),
    [](const ::testing::TestParamInfo<RefCase>& info) { return std::string(info.param.name); });

// ---- listeners joined in scene data ----

class SceneListeners : public ScenesTest {};

TEST_F(SceneListeners, JoinedListenersFireAndSurviveRemoveAllListeners) {
    // onScore holds the same target and operation twice, to check that equal entries are both kept
    // and both called.
    WriteScene("Island1", R"([
        {"id": 1, "name": "button", "components": [{"type": "ScnButton", "id": 2, "fields": {
            "onClick": [{"target": {"ref": 4}, "op": "Ping"}],
            "onScore": [{"target": {"ref": 4}, "op": "AddScore"},
                        {"target": {"ref": 4}, "op": "AddScore"}]}}]},
        {"id": 3, "name": "target", "components": [{"type": "ScnProbe", "id": 4}]}
    ])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* button = Root(scene, "button")->GetComponent<ScnButton>();
    auto* target = Root(scene, "target")->GetComponent<ScnProbe>();
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onScore.GetPersistentEventCount(), 2);

    int codeCalls = 0;
    // The lambda captures codeCalls by reference, which is fine here because the listener is not
    // invoked after the test body ends.
    button->onClick.AddListener([&] { ++codeCalls; });
    button->onClick.Invoke();
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(codeCalls, 1);

    // Removes listeners added in code but not those joined in scene data: the next Invoke raises
    // pings from 1 to 2, codeCalls stays at 1, and the persistent count is still 1.
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_EQ(target->pings, 2);
    EXPECT_EQ(codeCalls, 1);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);

    button->onScore.Invoke(5);
    // Two entries each add 5 to a score that starts at 0, so a single Invoke(5) gives 10.
    EXPECT_EQ(target->score, 10);
}

TEST_F(SceneListeners, ListenerWhoseTargetIsDestroyedIsSkipped) {
    WriteScene("Island1", R"([
        {"name": "button", "components": [{"type": "ScnButton", "fields": {
            "onClick": [{"target": {"ref": 4}, "op": "Ping"}]}}]},
        {"name": "target", "components": [{"type": "ScnProbe", "id": 4}]}
    ])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* button = Root(scene, "button")->GetComponent<ScnButton>();
    // Destroyed at once, so the target is already gone when the event is invoked; the joined entry
    // must then be passed over without an error.
    eng::DestroyImmediate(Root(scene, "target"));
    button->onClick.Invoke();
    Frame();
    EXPECT_THAT(log.Lines(eng::LogLevel::Error), IsEmpty());
}

struct BadJoinCase {
    const char* name;
    // JSON for a single listener entry, pasted into the button's "onClick" list.
    const char* entry;
};
void PrintTo(const BadJoinCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneBadListener : public ScenesTest, public ::testing::WithParamInterface<BadJoinCase> {};

TEST_P(SceneBadListener, IsReportedAndNotJoined) {
    // The target's probe has id 4, and its operations are Ping and AddScore; the cases are bad or
    // good only against this scene.
    WriteScene("Island1", std::string(R"([
        {"name": "button", "components": [{"type": "ScnButton", "fields": {"onClick": [)") +
                              GetParam().entry + R"(]}}]},
        {"name": "target", "components": [{"type": "ScnProbe", "id": 4}]}])");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* button = Root(scene, "button")->GetComponent<ScnButton>();
    // The button itself must still load with its component; just the bad entry is dropped.
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 0);
    EXPECT_TRUE(AnyErrorContains("cannot join listener"));
}

// AddScore exists on the target but takes an int, which onClick, an Event<>, cannot supply. Id 77
// belongs to nothing in the scene, and the last case leaves the target out altogether.
INSTANTIATE_TEST_SUITE_P(
    SceneJoins, SceneBadListener,
    ::testing::Values(BadJoinCase{"UnknownOperation", R"({"target": {"ref": 4}, "op": "Nope"})"},
                      BadJoinCase{"OperationOfOtherSignature", R"({"target": {"ref": 4}, "op": "AddScore"})"},
                      BadJoinCase{"UnknownTarget", R"({"target": {"ref": 77}, "op": "Ping"})"},
                      BadJoinCase{"NoTarget", R"({"op": "Ping"})"}),
    [](const ::testing::TestParamInfo<BadJoinCase>& info) { return std::string(info.param.name); });

}  // namespace
