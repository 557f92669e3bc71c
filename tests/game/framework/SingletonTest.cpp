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

// Same type name in the game's own copy of the base: a separate slot.
class AdControllerProbe : public SingletonComponent<AdControllerProbe> {
    ENG_TYPE(AdControllerProbe, SingletonComponent<AdControllerProbe>)
};

class Singletons : public EngineTest {};

TEST_F(Singletons, FirstInstanceStaysAndTheDuplicatesObjectIsGoneByTheNextFrame) {
    auto* first = eng::GameObject::Create("first");
    first->AddComponent<ConnectivityProbe>();
    auto* second = eng::GameObject::Create("second");
    second->AddComponent<ConnectivityProbe>();
    eng::Ref<eng::GameObject> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ConnectivityProbe::Instance()->gameObject(), first);
}

TEST_F(Singletons, InstanceMakesAnObjectNamedAfterTheTypeOnce) {
    ConnectivityProbe* made = ConnectivityProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "ConnectivityProbe");
    EXPECT_EQ(ConnectivityProbe::Instance(), made);
    EXPECT_EQ(eng::FindObjectsOfType<ConnectivityProbe>().size(), 1u);
}

TEST_F(Singletons, InstanceFindsAnInactiveOne) {
    auto* go = eng::GameObject::Create("hidden");
    go->SetActive(false);
    auto* probe = go->AddComponent<ConnectivityProbe>();
    EXPECT_EQ(ConnectivityProbe::Instance(), probe);
    go->SetActive(true);  // its creation step then sees itself in the slot and stays
    Frame();
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(Singletons, DestroyingTheInstanceLetsTheNextCallMakeAFreshOne) {
    ConnectivityProbe* first = ConnectivityProbe::Instance();
    eng::Destroy(first->gameObject());
    Frame();
    ConnectivityProbe* next = ConnectivityProbe::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
}

TEST_F(Singletons, TheTwoCopiesOfTheBaseKeepSeparateSlots) {
    auto* utilities = ConnectivityProbe::Instance();
    auto* global = AdControllerProbe::Instance();
    EXPECT_NE(static_cast<eng::Component*>(utilities), static_cast<eng::Component*>(global));
    EXPECT_EQ(global->gameObject()->name(), "AdControllerProbe");
}

TEST_F(Singletons, PersistAcrossScenesFlagKeepsTheObjectThroughAnUnload) {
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
    for (auto* t : eng::FindObjectsOfType<eng::Transform>(true)) alive.push_back(t->gameObject()->name());
    EXPECT_EQ(alive, (std::vector<std::string>{"Probe", "Kept"}));
}

TEST_F(Singletons, ReloadingTheFirstSceneKeepsExactlyOneOfEachKeepAlive) {
    WriteAsset("scenes/Loading.json", R"({"objects": [
        {"name": "Root", "components": [{"type": "DontDestroy"}]},
        {"name": "PlayerRoot", "components": [{"type": "DontDestroyPlayer"}]}]})");
    eng::Scene first = eng::SceneManager::LoadScene("Loading");
    auto* keptRoot = DontDestroy::Instance.Get();
    Frame();
    eng::SceneManager::UnloadSceneAsync(first);
    Frame();
    eng::SceneManager::LoadScene("Loading");
    Frame();
    EXPECT_EQ(eng::FindObjectsOfType<DontDestroy>(true).size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<DontDestroyPlayer>(true).size(), 1u);
    EXPECT_EQ(DontDestroy::Instance.Get(), keptRoot);
}

}  // namespace
