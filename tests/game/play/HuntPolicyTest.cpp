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
#include "game/play/DetourWalk.h"
#include "game/play/HuntPolicy.h"
#include "game/play/LookAround.h"
#include "game/play/PlayHands.h"
#include "game/play/PlayerView.h"
#include "game/play/VillagePolicy.h"
#include "game/world/Map.h"
#include "game/world/Npc.h"

namespace {

using Kind = eng::InputEvent::Kind;

class HuntPolicyTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        canvas = eng::GameObject::Create("Hud")->AddComponent<eng::Canvas>();
        auto* pad = eng::GameObject::Create("Stick");
        pad->transform()->SetParent(canvas->transform(), false);
        eng::RectTransform::Of(pad)->SetSizeDelta({200, 200});
        eng::RectTransform::Of(pad)->SetAnchoredPosition({-440, -160});  // centre (200, 200)
        pad->AddComponent<eng::Image>();
        pad->AddComponent<eng::Joystick>();
        // The attack button, bottom right, where the HUD has it.
        auto* skills = eng::GameObject::Create("Skills");
        skills->transform()->SetParent(canvas->transform(), false);
        auto* attack = eng::GameObject::Create("Skill0");
        attack->transform()->SetParent(skills->transform(), false);
        eng::RectTransform::Of(attack)->SetSizeDelta({160, 160});
        eng::RectTransform::Of(attack)->SetAnchoredPosition({500, -240});  // centre (1140, 120)
        attack->AddComponent<eng::Image>();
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

    eng::Canvas* canvas = nullptr;
    eng::ScriptedInput input;
    PlayHands hands{input};
    PlayerView view;
    HuntPolicy policy;
    VillagePolicy village;
    long long frame = 0;
    Parts player;
};

TEST_F(HuntPolicyTest, WalksTowardAFarFoeThenTapsItAndTheAttackButtonWhenClose) {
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
    // Then the attack button, once, and nothing more until the foe had time to fall.
    int attacks = 0;
    for (int i = 1; i < HuntPolicy::kRetapFrames; ++i) {
        const std::vector<eng::InputEvent> events = Step();
        const eng::InputEvent* t = Find(events, Kind::TouchDown, PlayHands::kTapFinger);
        if (t == nullptr) continue;
        EXPECT_EQ(i, HuntPolicy::kAttackDelayFrames);
        EXPECT_EQ(t->position, glm::vec2(1140, 120));
        ++attacks;
    }
    EXPECT_EQ(attacks, 1);
    const std::vector<eng::InputEvent> later = Step();
    const eng::InputEvent* again = Find(later, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->position, body);
}

// Walking into a wall: the goal comes no nearer, so it steps aside along it,
// the same side a few times, then the other.
TEST_F(HuntPolicyTest, AWalkThatComesNoNearerStepsAsideThenTriesTheOtherSide) {
    DetourWalk walk;
    const glm::vec2 toGoal{0, 300};  // straight ahead, and it stays there
    std::vector<glm::vec2> pushes;
    for (int i = 0;
         i < (DetourWalk::kStuckFrames + DetourWalk::kAsideFrames + 2) * 2 * DetourWalk::kTriesPerSide; ++i) {
        walk.Step(hands, toGoal, 720, frame++);
        hands.Step();
        std::vector<eng::InputEvent> events;
        input.Poll(events);
        if (const eng::InputEvent* push = Find(events, Kind::TouchMove, PlayHands::kStickFinger))
            pushes.push_back(push->position - glm::vec2(200, 200));
    }
    ASSERT_FALSE(pushes.empty());
    EXPECT_GT(pushes.front().y, 0);
    EXPECT_NEAR(pushes.front().x, 0, 1e-3);
    // The sides it stepped to, in order: left a few times, then right.
    std::vector<int> sides;
    for (size_t i = 1; i < pushes.size(); ++i) {
        const int side = pushes[i].x < -1 ? -1 : pushes[i].x > 1 ? 1 : 0;
        const int before = pushes[i - 1].x < -1 ? -1 : pushes[i - 1].x > 1 ? 1 : 0;
        if (side != 0 && side != before) sides.push_back(side);
    }
    ASSERT_GE(sides.size(), static_cast<size_t>(DetourWalk::kTriesPerSide + 1));
    for (int t = 0; t < DetourWalk::kTriesPerSide; ++t) EXPECT_EQ(sides[static_cast<size_t>(t)], -1) << t;
    EXPECT_EQ(sides[DetourWalk::kTriesPerSide], 1);

    // A walk that comes nearer goes straight on.
    DetourWalk free;
    for (int i = 0; i < DetourWalk::kStuckFrames * 2; ++i) {
        free.Step(hands, {0, 600.0f - 4.0f * static_cast<float>(i)}, 720, frame++);
        hands.Step();
        std::vector<eng::InputEvent> events;
        input.Poll(events);
        if (const eng::InputEvent* push = Find(events, Kind::TouchMove, PlayHands::kStickFinger)) {
            EXPECT_NEAR(push->position.x, 200, 1e-3) << i;
        }
    }
}

// It keeps to its foe while it lives, another's fall changing nothing, goes
// for the next once it falls, and lets go of the stick while dead. It counts
// nothing itself: the kills a script reads are the player's own (the report's).
TEST_F(HuntPolicyTest, KeepsToItsFoeGoesForTheNextWhenItFallsAndLetsGoWhileDead) {
    Parts wolf = Make<Monster>("Wolf", {0.5f, 0, 1});
    Make<Monster>("Boar", {-6, 0, 14});
    Parts rat = Make<Monster>("Rat", {0.8f, 0, 1.2f});
    Frame();
    glm::vec2 wolfBody{-1};
    for (const PlayerView::Figure& f : view.Foes())
        if (f.who == wolf.entity->InstanceId()) wolfBody = f.body;
    const std::vector<eng::InputEvent> first = Step();
    const eng::InputEvent* tap = Find(first, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, wolfBody);
    rat.health->_current = 0;
    for (int i = 1; i < HuntPolicy::kRetapFrames; ++i) Step();
    const std::vector<eng::InputEvent> again = Step();
    tap = Find(again, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, wolfBody) << "another foe's fall changes nothing";

    wolf.health->_current = 0;
    const std::vector<eng::InputEvent> next = Step();
    const eng::InputEvent* down = Find(next, Kind::TouchDown, PlayHands::kStickFinger);
    const eng::InputEvent* push = Find(next, Kind::TouchMove, PlayHands::kStickFinger);
    ASSERT_NE(down, nullptr);
    ASSERT_NE(push, nullptr);
    // The boar stands ahead and to the left on the screen.
    EXPECT_LT(push->position.x - down->position.x, 0);
    EXPECT_GT(push->position.y - down->position.y, 0);
    EXPECT_TRUE(hands.stickHeld());

    player.health->_current = 0;
    Step();
    Step();
    EXPECT_FALSE(hands.stickHeld());
    EXPECT_FALSE(policy.Count("kills").has_value());
    EXPECT_FALSE(policy.Count("deaths").has_value());
}

// The island's shop keeper and quest giver are villagers whether or not they
// talk yet; one who is also an Npc is seen once.
TEST_F(HuntPolicyTest, TheMapsShopKeeperAndQuestGiverAreVillagers) {
    eng::GameObject* keeper = eng::GameObject::Create("NpcShop");
    keeper->transform()->SetPosition({-3, 0, 10});
    eng::GameObject* giver = eng::GameObject::Create("NpcQuest");
    giver->transform()->SetPosition({3, 0, 10});
    giver->AddComponent<Npc>();
    Map* map = eng::GameObject::Create("Island")->AddComponent<Map>();
    map->ncpShop = keeper->transform();
    map->ncpQuest = giver->transform();
    Frame();
    const std::vector<PlayerView::Figure> seen = view.Villagers();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].who, seen[1].who);
    keeper->SetActive(false);
    EXPECT_EQ(view.Villagers().size(), 1u);
}

// After a death in a long play: the revive refused and the defeat popup
// closed, each once it has been up a moment.
TEST_F(HuntPolicyTest, AfterADeathItRefusesTheReviveAndClosesTheDefeatPopup) {
    struct Case {
        const char* popup;
        const char* button;
    } cases[] = {{"RevivePopup", "NoThanks"}, {"DefeatPopup", "Close"}};
    for (const Case& c : cases) {
        auto* popup = eng::GameObject::Create(c.popup);
        popup->transform()->SetParent(canvas->transform(), false);
        auto* frame = eng::GameObject::Create("Frame");
        frame->transform()->SetParent(popup->transform(), false);
        auto* button = eng::GameObject::Create(c.button);
        button->transform()->SetParent(frame->transform(), false);
        eng::RectTransform::Of(button)->SetSizeDelta({100, 50});
        button->AddComponent<eng::Image>();
        Frame();
        int taps = 0, at = -1;
        for (int i = 0; i <= HuntPolicy::kPopupFrames; ++i) {
            const std::vector<eng::InputEvent> events = Step();
            if (const eng::InputEvent* t = Find(events, Kind::TouchDown, PlayHands::kTapFinger)) {
                EXPECT_EQ(t->position, glm::vec2(640, 360)) << c.popup;
                ++taps;
                at = i;
            }
            EXPECT_FALSE(hands.stickHeld()) << c.popup;
        }
        EXPECT_EQ(taps, 1) << c.popup;
        EXPECT_EQ(at, HuntPolicy::kPopupFrames) << c.popup;
        popup->SetActive(false);
    }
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

// With nothing it looks for in view, either policy turns the camera a whole
// turn before it walks on (walking straight on from the village leads into the
// sea on the first island).
TEST_F(HuntPolicyTest, WithNothingInViewLooksAroundAWholeTurnThenWalksOn) {
    Make<Monster>("Behind", {0, 0, -20});  // behind the camera
    eng::GameObject* keeper = eng::GameObject::Create("Keeper");
    keeper->transform()->SetPosition({0, 0, -20});
    keeper->AddComponent<Npc>();
    Frame();
    EXPECT_TRUE(view.Foes().empty());
    EXPECT_TRUE(view.Villagers().empty());
    for (PlayPolicy* which : {static_cast<PlayPolicy*>(&policy), static_cast<PlayPolicy*>(&village)}) {
        which->Begin(hands);
        int drags = 0;
        bool walked = false;
        for (int i = 0; i < LookAround::kLookFrames * (LookAround::kLooksPerTurn + 1) + 2; ++i) {
            std::vector<eng::InputEvent> events = Step(*which);
            if (Find(events, Kind::TouchDown, PlayHands::kDragFinger) != nullptr) {
                ++drags;
                EXPECT_FALSE(walked) << "it turns before it walks";
            }
            if (const eng::InputEvent* push = Find(events, Kind::TouchMove, PlayHands::kStickFinger))
                walked = walked || push->position.y > 200;
        }
        EXPECT_EQ(drags, LookAround::kLooksPerTurn);
        EXPECT_TRUE(walked);
        hands.LetGo();
        Step(*which);
    }
}

}  // namespace
