/*
 * Shows that Extensions::SetListener replaces listeners added from code while a listener joined by
 * component and operation name survives. Both kinds write into the same probe's call list, so a
 * single Invoke reveals which of them are still attached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/framework/Extensions.h"
#include "support/EngineFixture.h"

namespace {

class ListenerProbe : public eng::Behaviour {
    ENG_TYPE(ListenerProbe, eng::Behaviour)
public:
    static void Operations(eng::OpTable<ListenerProbe>& ops) { ops("Take", &ListenerProbe::Take); }
    void Take(int v) { calls.push_back("scene:" + std::to_string(v)); }
    std::vector<std::string> calls;
};

class SetListener : public EngineTest {};

TEST_F(SetListener, ReplacesCodeListenersAndKeepsSceneJoinedOnes) {
    auto* probe = eng::GameObject::Create("probe")->AddComponent<ListenerProbe>();
    eng::Event<int> event;
    ASSERT_TRUE(event.AddPersistentListener(probe, "Take"));
    event.AddListener([probe](int v) { probe->calls.push_back("old:" + std::to_string(v)); });
    Extensions::SetListener(event, [probe](int v) { probe->calls.push_back("new:" + std::to_string(v)); });
    Extensions::SetListener(event, [probe](int v) { probe->calls.push_back("newest:" + std::to_string(v)); });
    event.Invoke(4);
    // Sorting keeps the check independent of the order in which the two kinds of listener run;
    // "newest:4" sorts before "scene:4".
    std::sort(probe->calls.begin(), probe->calls.end());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"newest:4", "scene:4"}));
}

}  // namespace
