#include <gtest/gtest.h>

#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/NotificationCenter.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Utilities::Notification;
using Orvik::Utilities::NotificationCenter;

class Listener : public eng::Behaviour {
    ENG_TYPE(Listener, eng::Behaviour)
public:
    static void Operations(eng::OpTable<Listener>& ops) { ops("OnReward", &Listener::OnReward); }
    void OnReward(const Notification& n) { got.push_back(n.name + ":" + std::any_cast<std::string>(n.data)); }
    std::vector<std::string> got;
};

class Notifications : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Orvik::Utilities::MainThreadDispatcher::Instance();
        Frame();
    }
};

TEST_F(Notifications, PostReachesTheHandlerNamedAfterTheLastPartOnTheNextDrain) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    EXPECT_EQ(center->gameObject()->name(), "Default Notification Center");
    auto* a = eng::GameObject::Create("a")->AddComponent<Listener>();
    center->AddObserver(a, "Game.OnReward");
    center->AddObserver(a, "Game.OnReward");  // once only
    center->PostNotification(nullptr, "Game.OnReward", std::string("gold"));
    EXPECT_TRUE(a->got.empty());
    Frame();
    EXPECT_EQ(a->got, (std::vector<std::string>{"Game.OnReward:gold"}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "PostNotification: Game.OnReward"));
}

TEST_F(Notifications, BadNamesAndUnknownListsAreLoggedAndDropped) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    auto* a = eng::GameObject::Create("a")->AddComponent<Listener>();
    center->AddObserver(a, "");
    center->PostNotification(a, "");
    center->PostNotification(a, "Nobody");
    EXPECT_TRUE(log.Contains("Null name specified for notification in AddObserver."));
    EXPECT_TRUE(log.Contains("Null name sent to PostNotification."));
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification."));
}

TEST_F(Notifications, GoneObserversAndObjectsWithoutTheHandlerAreSkipped) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    auto* gone = eng::GameObject::Create("gone")->AddComponent<Listener>();
    auto* plain = eng::GameObject::Create("plain")->AddComponent<eng::Behaviour>();
    auto* kept = eng::GameObject::Create("kept")->AddComponent<Listener>();
    for (eng::Component* c : {static_cast<eng::Component*>(gone), static_cast<eng::Component*>(plain),
                              static_cast<eng::Component*>(kept)})
        center->AddObserver(c, "OnReward");
    center->RemoveObserver(kept, "OnReward");
    center->AddObserver(kept, "OnReward");
    center->PostNotification(nullptr, "OnReward", std::string("gem"));
    eng::DestroyImmediate(gone->gameObject());
    Frame();
    EXPECT_EQ(kept->got, (std::vector<std::string>{"OnReward:gem"}));
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace
