/*
 * Tests three small components, each with its own fixture: one that drops its children onto the
 * ground, one that shows a frame rate, and one that asks for a debugger break on a key press. Each
 * test builds just the objects its component needs, steps frames by hand and reads back positions,
 * label text, a counter or the log. The pause tests share a static handler, which has to be
 * cleared between them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Label.h"
#include "game/components/GamePause.h"
#include "game/components/PlaceOnGroundEditor.h"
#include "game/components/ShowFpsTest.h"
#include "support/EngineFixture.h"

namespace {

class PlaceOnGroundEditorTest : public EngineTest {};

TEST_F(PlaceOnGroundEditorTest, DropsEachChildOntoTheGroundBelowOrAbove) {
    eng::GameObject* slab = eng::GameObject::Create("Ground");
    slab->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    slab->transform()->SetPosition({0, -0.5f, 0});
    // Centred at -0.5 and 1 thick, the slab spans y -1 to 0. That gives the expected heights: 0
    // for a prop dropped from above, -1 for one lifted from below.
    slab->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
    eng::GameObject* roof = eng::GameObject::Create("Roof");  // not ground
    roof->transform()->SetPosition({0, 4, 0});
    // The roof spans y 3.5 to 4.5. The prop starting at y 8 would stop on it at 4.5 if the search
    // did not keep to the Ground layer.
    roof->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});

    auto* placer = eng::GameObject::Create("Props")->AddComponent<PlaceOnGroundEditor>();
    struct Case {
        glm::vec3 from, to;
    } cases[] = {
        {{1, 8, 2}, {1, 0, 2}},      // above: dropped onto the top
        {{-3, -6, 4}, {-3, -1, 4}},  // buried: lifted to the underside above
        {{50, 3, 50}, {50, 3, 50}},  // no ground either way: stays
        {{2, 150, 2}, {2, 150, 2}},  // ground farther than 99 units
    };
    std::vector<eng::Transform*> props;
    for (const Case& c : cases) {
        eng::GameObject* prop = eng::GameObject::Create("Prop");
        prop->transform()->SetParent(placer->transform());
        prop->transform()->SetPosition(c.from);
        props.push_back(prop->transform());
    }
    Frame();
    placer->SetOnGround();
    for (size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = props[i]->position();
        EXPECT_NEAR(p.x, cases[i].to.x, 1e-4f);
        EXPECT_NEAR(p.y, cases[i].to.y, 1e-4f);
        EXPECT_NEAR(p.z, cases[i].to.z, 1e-4f);
    }
}

class ShowFpsTestTest : public EngineTest {};

TEST_F(ShowFpsTestTest, SettlesOnTheRoundedUpFrameRate) {
    auto* label = eng::GameObject::Create("Fps")->AddComponent<eng::Label>();
    auto* fps = eng::GameObject::Create("Counter")->AddComponent<ShowFpsTest>();
    fps->fpsTmp = label;
    // The shown value needs many equal frames to settle. Then 1 / 0.016 = 62.5, which is rounded
    // up to 63.
    Frames(200, 0.016f);
    EXPECT_NEAR(fps->deltaTime, 0.016f, 1e-6f);
    EXPECT_EQ(label->text(), "63");
}

class GamePauseTest : public EngineTest {
public:
    void TearDown() override {
        // The handler is static and outlives the test, while the lambda set below captures a local
        // by reference. Left in place, it would be called with a dead counter, and the logging
        // test would not find the handler empty.
        GamePause::breakHandler = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(GamePauseTest, SpaceAsksForABreakOncePerPress) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds ignore the key";
#endif
    int breaks = 0;
    GamePause::breakHandler = [&] { ++breaks; };
    eng::GameObject::Create("Pause")->AddComponent<GamePause>();
    Frame();
    eng::Input::Scripted().KeyDown(eng::KeyCode::Space);
    // The key is held for three frames, yet only the frame in which it goes down counts.
    Frames(3);
    eng::Input::Scripted().KeyUp(eng::KeyCode::Space);
    Frame();
    EXPECT_EQ(breaks, 1);
}

TEST_F(GamePauseTest, WithoutADebuggerABreakOnlyLogs) {
    // With no handler set, the request ends in a log line and does not stop the program.
    GamePause::RequestBreak();
    EXPECT_TRUE(log.Contains("GamePause: break requested, no debugger attached"));
}

}  // namespace
