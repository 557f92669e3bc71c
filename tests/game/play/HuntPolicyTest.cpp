// The hunting policy on fighters seen through a camera from behind the
// player, with a movement stick on the screen. Its touches go to a scripted
// source of the test's own, so the test reads exactly what it did.
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/FighterFixture.h"
#include "game/play/HuntPolicy.h"
#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"
#include "game/play/VillagePolicy.h"
#include "game/world/Npc.h"

namespace {

using Kind = eng::InputEvent::Kind;

class HuntPolicyTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        auto* canvas = eng::GameObject::Create("Hud")->AddComponent<eng::Canvas>();
        auto* pad = eng::GameObject::Create("Stick");
        pad->transform()->SetParent(canvas->transform(), false);
        eng::RectTransform::Of(pad)->SetSizeDelta({200, 200});
        eng::RectTransform::Of(pad)->SetAnchoredPosition({-440, -160});  // centre (200, 200)
        pad->AddComponent<eng::Image>();
        pad->AddComponent<eng::Joystick>();
        auto* cam = eng::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 8, -10});
        cam->transform()->LookAt(glm::vec3(0, 0, 4));
        cam->AddComponent<eng::Camera>();
        player = Make<Player>("Player");
        Frames(2);
    }

    // One frame of the policy; what its hands queued.
    std::vector<eng::InputEvent> Step() { return Step(policy); }
    std::vector<eng::InputEvent> Step(PlayPolicy& which) {
        which.Step(view, hands, frame++);
        hands.Step();
        std::vector<eng::InputEvent> out;
        input.Poll(out);
        return out;
    }

    static const eng::InputEvent* Find(const std::vector<eng::InputEvent>& events, Kind kind, int finger) {
        for (const eng::InputEvent& e : events)
            if (e.kind == kind && e.id == finger) return &e;
        return nullptr;
    }

    eng::ScriptedInput input;
    PlayHands hands{input};
    PlayerView view;
    HuntPolicy policy;
    VillagePolicy village;
    long long frame = 0;
    Parts player;
};

TEST_F(HuntPolicyTest, WalksTowardAFarFoeThenTapsItWhenClose) {
    Parts wolf = Make<Monster>("Wolf", {6, 0, 12});
    Frame();
    const std::vector<PlayerView::Figure> foes = view.Foes();
    ASSERT_EQ(foes.size(), 1u);
    std::vector<eng::InputEvent> first = Step();
    const eng::InputEvent* down = Find(first, Kind::TouchDown, PlayHands::kStickFinger);
    const eng::InputEvent* push = Find(first, Kind::TouchMove, PlayHands::kStickFinger);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(down->position, glm::vec2(200, 200));
    // Ahead and to the right on the screen.
    const glm::vec2 pushed = push->position - down->position;
    EXPECT_GT(pushed.y, 0);
    EXPECT_GT(pushed.x, 0);
    EXPECT_EQ(Find(first, Kind::TouchDown, PlayHands::kTapFinger), nullptr);

    wolf.entity->transform()->SetPosition({0.5f, 0, 1});
    Frame();
    const glm::vec2 body = view.Foes().at(0).body;
    std::vector<eng::InputEvent> close = Step();
    EXPECT_NE(Find(close, Kind::TouchUp, PlayHands::kStickFinger), nullptr);
    const eng::InputEvent* tap = Find(close, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, body);
    // No second tap until the foe had time to fall.
    for (int i = 1; i < HuntPolicy::kRetapFrames; ++i)
        EXPECT_EQ(Find(Step(), Kind::TouchDown, PlayHands::kTapFinger), nullptr) << i;
    EXPECT_NE(Find(Step(), Kind::TouchDown, PlayHands::kTapFinger), nullptr);
}

TEST_F(HuntPolicyTest, CountsTheFoesItSawFallAndItsOwnDeaths) {
    Parts wolf = Make<Monster>("Wolf", {0.5f, 0, 1});
    Parts boar = Make<Monster>("Boar", {-6, 0, 14});
    Frame();
    Step();
    EXPECT_EQ(policy.Count("kills"), 0);
    // Another foe dying is not its kill; the one it fights is.
    boar.health->_current = 0;
    Step();
    EXPECT_EQ(policy.Count("kills"), 0);
    wolf.health->_current = 0;
    Step();
    EXPECT_EQ(policy.Count("kills"), 1);

    player.health->_current = 0;
    Step();
    Step();
    EXPECT_EQ(policy.Count("deaths"), 1);
    EXPECT_FALSE(hands.stickHeld());
    player.health->RecoverFull();
    Step();
    player.health->_current = 0;
    Step();
    EXPECT_EQ(policy.Count("deaths"), 2);
    EXPECT_FALSE(policy.Count("gold").has_value());
}

TEST_F(HuntPolicyTest, WithNoFoeInViewTurnsTheCameraAndWalksOn) {
    Make<Monster>("Behind", {0, 0, -20});  // behind the camera
    Frame();
    EXPECT_TRUE(view.Foes().empty());
    bool dragged = false, walked = false;
    for (int i = 0; i < 40; ++i) {
        std::vector<eng::InputEvent> events = Step();
        dragged = dragged || Find(events, Kind::TouchDown, PlayHands::kDragFinger) != nullptr;
        if (const eng::InputEvent* push = Find(events, Kind::TouchMove, PlayHands::kStickFinger))
            walked = walked || push->position.y > 200;
    }
    EXPECT_TRUE(dragged);
    EXPECT_TRUE(walked);
}

// Walking home: to the villager in view until beside it, counted once.
TEST_F(HuntPolicyTest, WalksToTheVillagerInViewAndCountsTheArrival) {
    eng::GameObject* keeper = eng::GameObject::Create("Keeper");
    keeper->transform()->SetPosition({-5, 0, 14});
    keeper->AddComponent<Npc>();
    Frame();
    ASSERT_EQ(view.Villagers().size(), 1u);
    std::vector<eng::InputEvent> first = Step(village);
    const eng::InputEvent* push = Find(first, Kind::TouchMove, PlayHands::kStickFinger);
    ASSERT_NE(push, nullptr);
    EXPECT_GT(push->position.y, 200);  // ahead
    EXPECT_LT(push->position.x, 200);  // and to the left
    EXPECT_EQ(village.Count("arrived"), 0);

    keeper->transform()->SetPosition({0.3f, 0, 0.5f});
    Frame();
    EXPECT_NE(Find(Step(village), Kind::TouchUp, PlayHands::kStickFinger), nullptr);
    EXPECT_EQ(village.Count("arrived"), 1);
    Step(village);
    EXPECT_EQ(village.Count("arrived"), 1) << "standing beside is one arrival";
    EXPECT_FALSE(village.Count("kills").has_value());
}

TEST_F(HuntPolicyTest, WithNoVillagerInViewLooksAroundAWholeTurnThenWalksOn) {
    eng::GameObject* keeper = eng::GameObject::Create("Keeper");
    keeper->transform()->SetPosition({0, 0, -20});  // behind the camera
    keeper->AddComponent<Npc>();
    Frame();
    EXPECT_TRUE(view.Villagers().empty());
    int drags = 0;
    bool walked = false;
    for (int i = 0; i < VillagePolicy::kLookFrames * (VillagePolicy::kLooksPerTurn + 1) + 2; ++i) {
        std::vector<eng::InputEvent> events = Step(village);
        if (Find(events, Kind::TouchDown, PlayHands::kDragFinger) != nullptr) {
            ++drags;
            EXPECT_FALSE(walked) << "it turns before it walks";
        }
        if (const eng::InputEvent* push = Find(events, Kind::TouchMove, PlayHands::kStickFinger))
            walked = walked || push->position.y > 200;
    }
    EXPECT_EQ(drags, VillagePolicy::kLooksPerTurn);
    EXPECT_TRUE(walked);
}

}  // namespace
