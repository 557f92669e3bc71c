/*
 * Checks how pools hand out, take back, limit and destroy instances of one template. SetUp writes
 * a small JSON asset and loads it as the template, and the tests spawn copies and follow them
 * through the handles that Spawn returns. Each copy carries a probe component that appends its
 * lifecycle calls to one shared journal, so a test can compare their exact order or show that
 * nothing happened. Delays are run down with Frame and Frames, at 1/64 second a step before time
 * scaling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/pool/Poolable.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by the whole file, since the pool creates the probes from the template and a test cannot
// hand them a recorder of its own. It outlives a single test, so SetUp has to empty it.
std::vector<std::string> journal;

// The template's JSON asks for its component by this class's name, so renaming the class means
// changing the string in SetUp too. Engine callbacks and pool callbacks land in the same journal,
// which makes their relative order visible.
class PoolProbe : public eng::Behaviour, public eng::Poolable {
    ENG_TYPE(PoolProbe, eng::Behaviour)
public:
    void Awake() override { journal.push_back("Awake"); }
    void OnEnable() override { journal.push_back("OnEnable"); }
    void OnDisable() override { journal.push_back("OnDisable"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }
    void OnSpawned() override { journal.push_back("OnSpawned"); }
    void OnDespawned() override { journal.push_back("OnDespawned"); }

    // Never finishes by itself, so a tick count that stands still shows the routine was stopped
    // from outside.
    eng::Routine Count() {
        for (;;) {
            ++ticks;
            co_await eng::NextFrame();
        }
    }
    int ticks = 0;
};

class PoolTest : public EngineTest {
public:
    // The asset has to be written before LoadAsset can find it. Its scale of 2 differs from a
    // plain 1, so a test can tell the template's scale from a mere reset. If the load fails, the
    // fatal assertion makes GoogleTest skip the test body, which would otherwise spawn from a null
    // template.
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        WriteAsset(
            "effects/Spark.json",
            R"({"template": {"name": "Spark", "scale": [2, 2, 2], "components": [{"type": "PoolProbe"}]}})");
        spark = eng::Resources::LoadAsset<eng::GameObject>("effects/Spark");
        ASSERT_NE(spark, nullptr);
    }

    // glm::quat takes w first, so (1, 0, 0, 0) means no rotation.
    eng::SpawnHandle SpawnAt(eng::Pool* pool, glm::vec3 at, eng::Transform* parent = nullptr) {
        return pool->Spawn(spark, at, glm::quat(1, 0, 0, 0), parent);
    }

    eng::GameObject* spark = nullptr;
};

TEST_F(PoolTest, Pool_RegistryCreatesFindsAndDestroysPoolsByName) {
    EXPECT_FALSE(eng::PoolRegistry::Exists("GameEffect"));
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    // The Ref turns false once its pool is destroyed. The raw pointer cannot tell and must not be
    // used after Destroy.
    eng::Ref<eng::Pool> kept(pool);
    EXPECT_TRUE(eng::PoolRegistry::Exists("GameEffect"));
    EXPECT_EQ(eng::PoolRegistry::Get("GameEffect"), pool);
    EXPECT_EQ(eng::PoolRegistry::Create("GameEffect"), pool);
    EXPECT_EQ(eng::PoolRegistry::Get("SoundEffect"), nullptr);
    eng::PoolRegistry::Destroy("GameEffect");
    EXPECT_FALSE(eng::PoolRegistry::Exists("GameEffect"));
    EXPECT_FALSE(kept);
}

TEST_F(PoolTest, Pool_SpawnActivatesAndTellsDespawnTellsAndDeactivatesAndInstancesAreReused) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto first = SpawnAt(pool, {1, 2, 3});
    ASSERT_TRUE(first.IsOut());
    eng::GameObject* go = first.gameObject();
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(2, 2, 2));
    EXPECT_NE(first.GetComponent<PoolProbe>(), nullptr);
    go->transform()->SetLocalScale(glm::vec3(0));  // shrunk by its own animation
    pool->Despawn(go);
    EXPECT_FALSE(go->activeSelf());
    // A handle stands for one use and not for the object: after the return it gives null, although
    // `go` still exists.
    EXPECT_FALSE(first.IsOut());
    EXPECT_EQ(first.gameObject(), nullptr);

    auto second = SpawnAt(pool, {4, 5, 6});
    EXPECT_EQ(second.gameObject(), go);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(pool->InstanceCount(spark), 1);
    // The single Awake shows that the second spawn built no new object. OnSpawned follows OnEnable
    // and OnDespawned precedes OnDisable, so both pool callbacks run while the component is
    // enabled.
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "OnSpawned", "OnDespawned", "OnDisable", "OnEnable",
                                     "OnSpawned"));
}

TEST_F(PoolTest, Pool_ReturnParksUnderThePoolSoAFormerParentsDestructionSparesIt) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto* hand = eng::GameObject::Create("hand");
    hand->transform()->SetPosition({10, 0, 0});
    auto spawn = SpawnAt(pool, {10, 1, 0}, hand->transform());
    eng::GameObject* go = spawn.gameObject();
    EXPECT_EQ(go->transform()->parent(), hand->transform());
    // The spawn position is in world space: with the hand at x = 10, the point (10, 1, 0) becomes
    // local (0, 1, 0).
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0, 1, 0));
    pool->Despawn(go);
    // Were the instance left under the hand, destroying the hand would take it along and the last
    // spawn could not get the same object back.
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    eng::Destroy(hand);
    Frame();
    EXPECT_EQ(SpawnAt(pool, {0, 0, 0}).gameObject(), go);
}

TEST_F(PoolTest, Pool_DespawnStopsTheInstancesRoutines) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto* probe = SpawnAt(pool, {0, 0, 0}).GetComponent<PoolProbe>();
    probe->StartCoroutine(probe->Count());
    Frames(3);
    pool->Despawn(probe);
    // The instance is parked and not destroyed, so its probe can still be read after the return.
    int ticks = probe->ticks;
    Frames(3);
    EXPECT_EQ(probe->ticks, ticks);
}

// The timed return is due at frame 64. The early return at frame 32 ends that use, the same object
// goes out again, and 64 more frames lead to frame 96, past the old deadline. A pending return has
// to belong to the use it was asked for; going by the object alone, it would take `next` back
// halfway through.
TEST_F(PoolTest, Pool_DelayedDespawnDoesNotTakeBackTheNextUse) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto slash = SpawnAt(pool, {0, 0, 0});
    eng::GameObject* go = slash.gameObject();
    pool->Despawn(go, 1.0f);
    Frames(32);
    pool->Despawn(go);  // the cast was cancelled: back at once
    auto next = SpawnAt(pool, {0, 0, 0});
    ASSERT_EQ(next.gameObject(), go);
    Frames(64);
    EXPECT_TRUE(next.IsOut());
    EXPECT_TRUE(pool->IsSpawned(go));
    EXPECT_FALSE(slash.IsOut());
}

TEST_F(PoolTest, Pool_DelayedDespawnCountsScaledTime) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    eng::Time::SetTimeScale(0.5f);
    auto spawn = SpawnAt(pool, {0, 0, 0});
    pool->Despawn(spawn, 0.5f);
    // At half speed a frame counts 1/128 second: 63 frames make 0.492, just short of the 0.5
    // second delay, and the 64th reaches it exactly.
    Frames(63);
    EXPECT_TRUE(spawn.IsOut());
    Frame();
    EXPECT_FALSE(spawn.IsOut());
}

TEST_F(PoolTest, Pool_ReturnOfWhatIsNotOutIsIgnored) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto spawn = SpawnAt(pool, {0, 0, 0});
    eng::GameObject* go = spawn.gameObject();
    pool->Despawn(go);
    journal.clear();
    pool->Despawn(go);
    // A timed return of an idle instance must not take effect later either: 0.1 second is over
    // after 7 frames, and 10 are run.
    pool->Despawn(go, 0.1f);
    pool->Despawn(eng::GameObject::Create("stranger"));
    // The cast picks the object overload, since Despawn also accepts handles and components.
    pool->Despawn(static_cast<eng::GameObject*>(nullptr));
    Frames(10);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PoolTest, Pool_InstancesDestroyedWithTheirParentLeaveThePool) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    auto* anchor = eng::GameObject::Create("anchor");
    auto spawn = SpawnAt(pool, {0, 0, 0}, anchor->transform());
    // Leaves a return pending for an instance about to be destroyed. It is due after 64 frames,
    // and 81 have passed by the last spawn.
    pool->Despawn(spawn, 1.0f);
    eng::Destroy(anchor);
    Frame();
    EXPECT_FALSE(spawn.IsOut());
    EXPECT_EQ(spawn.gameObject(), nullptr);
    EXPECT_EQ(pool->InstanceCount(spark), 0);
    Frames(80);  // the pending return finds nothing
    EXPECT_TRUE(SpawnAt(pool, {0, 0, 0}).IsOut());
    EXPECT_EQ(pool->InstanceCount(spark), 1);
}

TEST_F(PoolTest, Pool_SettingsPreloadAndLimitApplyAlsoBeforeThePoolExists) {
    eng::PoolSettings settings;
    settings.templateObject = spark;
    settings.preload = 3;
    settings.limit = 3;
    // The settings are filed under the name while no such pool exists, and Create then applies
    // them.
    eng::PoolRegistry::AddSettings("GameEffect", settings);
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    EXPECT_EQ(pool->InstanceCount(spark), 3);
    EXPECT_THAT(journal, IsEmpty()) << "preloaded instances sleep until spawned";
    // The handles are dropped at once and the instances still count as out. Letting go of a handle
    // returns nothing, so the fourth spawn meets the limit.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SpawnAt(pool, {0, 0, 0}).IsOut());
    EXPECT_FALSE(SpawnAt(pool, {0, 0, 0}).IsOut());
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Warning, "Pool \"GameEffect\": all 3 instances of 'Spark' are out"));
}

TEST_F(PoolTest, Pool_DestroyAllDespawnsDestroysEverythingAndEndsPendingReturns) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    eng::PoolRegistry::Create("SoundEffect");
    auto out = SpawnAt(pool, {0, 0, 0});
    // `out` is still in use, so this spawn builds a second instance.
    auto idle = SpawnAt(pool, {0, 0, 0});
    pool->Despawn(idle);
    pool->Despawn(out, 0.5f);
    journal.clear();
    eng::PoolRegistry::DestroyAll();
    // Only the instance still out gets OnDespawned and OnDisable; the idle one had both before the
    // journal was cleared. No frame runs before this check, so both objects are already destroyed
    // when DestroyAll returns.
    EXPECT_THAT(journal, ElementsAre("OnDespawned", "OnDisable", "OnDestroy", "OnDestroy"));
    EXPECT_FALSE(eng::PoolRegistry::Exists("GameEffect"));
    EXPECT_FALSE(eng::PoolRegistry::Exists("SoundEffect"));
    EXPECT_FALSE(out.IsOut());
    eng::Pool* fresh = eng::PoolRegistry::Create("GameEffect");
    EXPECT_EQ(fresh->InstanceCount(spark), 0);
    // One second is twice the pending delay, so a return that outlived its pool would have come
    // due by now.
    Frames(64);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PoolTest, Pool_SpawnsAKnownTemplateByName) {
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    // One spawn and return acquaints the pool with the template before it is asked for by name
    // alone.
    pool->Despawn(SpawnAt(pool, {0, 0, 0}));
    EXPECT_TRUE(pool->Spawn("Spark", {0, 0, 0}, glm::quat(1, 0, 0, 0)).IsOut());
    EXPECT_FALSE(pool->Spawn("Smoke", {0, 0, 0}, glm::quat(1, 0, 0, 0)).IsOut());
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "Pool \"GameEffect\": no template named 'Smoke'"));
}

}  // namespace
