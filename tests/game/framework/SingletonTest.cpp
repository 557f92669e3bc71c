/*
 * Exercises the singleton bases and the keep-alive components against real frames and scene loads.
 * One probe type stands on each of the two bases, and the typed suite runs the same checks on
 * both. Deferred destruction and scene unloading finish when a frame runs, so the tests call
 * Frame() before looking at what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/framework/DontDestroy.h"
#include "game/framework/DontDestroyPlayer.h"
#include "game/framework/PersistAcrossScenes.h"
#include "game/framework/SingletonComponent.h"
#include "support/EngineFixture.h"

namespace {

class ConnectivityProbe : public Orvik::Utilities::SingletonComponent<ConnectivityProbe> {
    ENG_TYPE_NAMED(ConnectivityProbe, Orvik::Utilities::SingletonComponent<ConnectivityProbe>,
                   "Orvik.Utilities.ConnectivityProbe")
};

// The same kind of singleton on the game's own copy of the base.
class AdControllerProbe : public SingletonComponent<AdControllerProbe> {
    ENG_TYPE(AdControllerProbe, SingletonComponent<AdControllerProbe>)
};

class Singletons : public EngineTest {};

TEST_F(Singletons, FirstInstanceStaysAndTheDuplicatesObjectIsGoneByTheNextFrame) {
    auto* first = eng::GameObject::Create("first");
    first->AddComponent<ConnectivityProbe>();
    auto* second = eng::GameObject::Create("second");
    second->AddComponent<ConnectivityProbe>();
    // A handle instead of the raw pointer: it turns false once its object is destroyed, so it can
    // still be asked after the frame has removed the duplicate.
    eng::Ref<eng::GameObject> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ConnectivityProbe::Instance()->gameObject(), first);
}

TEST_F(Singletons, InstanceFindsAnInactiveOne) {
    auto* go = eng::GameObject::Create("hidden");
    go->SetActive(false);
    auto* probe = go->AddComponent<ConnectivityProbe>();
    // The component sits on an inactive object, so its creation step has not filled the slot yet.
    // Instance() has to find it by a search that takes in inactive objects, or it would make a
    // second one.
    EXPECT_EQ(ConnectivityProbe::Instance(), probe);
    go->SetActive(true);  // its creation step then sees itself in the slot and stays
    Frame();
    EXPECT_FALSE(go->IsDestroyed());
}

// Both copies of the base, the maker's and the game's, keep their own slot.
template <class T>
class EachSingletonBase : public EngineTest {};
using BothBases = ::testing::Types<ConnectivityProbe, AdControllerProbe>;
// Each TYPED_TEST below runs once for each type in BothBases, so a change to one base that the
// other lacks fails under that type alone.
TYPED_TEST_SUITE(EachSingletonBase, BothBases);

TYPED_TEST(EachSingletonBase, InstanceMakesAnObjectNamedAfterTheTypeOnce) {
    TypeParam* made = TypeParam::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), TypeParam::StaticType().ShortName());
    EXPECT_EQ(TypeParam::Instance(), made);
    // Still one object after two calls: the second must reuse the first.
    EXPECT_EQ(eng::FindObjectsOfType<TypeParam>().size(), 1u);
}

TYPED_TEST(EachSingletonBase, DestroyingTheInstanceLetsTheNextCallMakeAFreshOne) {
    // Handles, not addresses: the allocator may put the next one where the first was.
    eng::Ref<TypeParam> first(TypeParam::Instance());
    ASSERT_TRUE(first);
    eng::Destroy(first->gameObject());
    this->Frame();
    ASSERT_FALSE(first);
    eng::Ref<TypeParam> next(TypeParam::Instance());
    ASSERT_TRUE(next);
    EXPECT_FALSE(next == first);
    EXPECT_EQ(eng::FindObjectsOfType<TypeParam>().size(), 1u);
}

TEST_F(Singletons, PersistAcrossScenesFlagKeepsTheObjectThroughAnUnload) {
    // Two ways of staying alive are set up side by side: a flag in the singleton's own fields, and
    // a separate component on an object that is no singleton. Plain has neither.
    WriteAsset("scenes/Loading.json", R"({"objects": [
        {"name": "Probe", "components": [{"type": "Orvik.Utilities.ConnectivityProbe",
                                          "fields": {"persistAcrossScenes": true}}]},
        {"name": "Kept", "components": [{"type": "Orvik.Utilities.PersistAcrossScenes"}]},
        {"name": "Plain"}]})");
    WriteAsset("scenes/Island1.json", R"({"objects": []})");
    eng::Scene loading = eng::SceneManager::LoadScene("Loading");
    eng::SceneManager::LoadScene("Island1");
    eng::SceneManager::UnloadSceneAsync(loading);
    Frame();
    EXPECT_EQ(ConnectivityProbe::Instance()->gameObject()->name(), "Probe");
    std::vector<std::string> alive;
    // Every object has a transform, so this lists the survivors. The comparison is ordered, Probe
    // before Kept as in the scene file.
    for (auto* t : eng::FindObjectsOfType<eng::Transform>(true)) alive.push_back(t->gameObject()->name());
    EXPECT_EQ(alive, (std::vector<std::string>{"Probe", "Kept"}));
}

TEST_F(Singletons, ReloadingTheFirstSceneKeepsExactlyOneOfEachKeepAlive) {
    WriteAsset("scenes/Loading.json", R"({"objects": [
        {"name": "Root", "components": [{"type": "DontDestroy"}]},
        {"name": "PlayerRoot", "components": [{"type": "DontDestroyPlayer"}]}]})");
    eng::Scene first = eng::SceneManager::LoadScene("Loading");
    // Remembered before the reload, so that the end can tell that the first copy won and not
    // merely that one copy is left.
    auto* keptRoot = DontDestroy::Instance.Get();
    Frame();
    eng::SceneManager::UnloadSceneAsync(first);
    Frame();
    eng::SceneManager::LoadScene("Loading");
    // The second load brings another Root and PlayerRoot in beside the kept ones; this frame lets
    // the duplicates go before they are counted.
    Frame();
    EXPECT_EQ(eng::FindObjectsOfType<DontDestroy>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<DontDestroyPlayer>(true).size(), 1u);
    EXPECT_EQ(DontDestroy::Instance.Get(), keptRoot);
}

}  // namespace
