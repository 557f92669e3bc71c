// The hunting policy on fighters seen through a camera from behind the
// player, with a movement stick on the screen. Its touches go to a scripted
// source of the test's own, so the test reads exactly what it did.
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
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

    // A new object at a path of names under the HUD ("Status/Panel/Health").
    eng::GameObject* HudObject(const std::vector<std::string>& path) {
        eng::Transform* at = canvas->transform();
        for (const std::string& name : path) {
            eng::Transform* next = at->Find(name);
            if (next == nullptr) {
                eng::GameObject* made = eng::GameObject::Create(name);
                made->transform()->SetParent(at, false);
                next = made->transform();
            }
            at = next;
        }
        return at->gameObject();
    }
    // The player's level on the HUD's badge and its health bar's fill.
    void ShowOwnLevel(const std::string& text) {
        HudObject({"Status", "Panel", "Badge", "Level"})->AddComponent<eng::Label>()->SetText(text);
    }
    void ShowOwnHealth(float share) {
        eng::GameObject* bar = HudObject({"Status", "Panel", "Health"});
        eng::Image* fill = bar->GetComponent<eng::Image>();
        if (fill == nullptr) fill = bar->AddComponent<eng::Image>();
        fill->SetFillAmount(share);
    }
    // A name plate over the monster with the text given, written over the
    // one its set-up writes (these monsters have no definition to name them).
    eng::Label* Plate(const Parts& monster, const std::string& text) {
        auto* label = eng::GameObject::Create("Name");
        label->transform()->SetParent(monster.entity->uiComponent->transform(), false);
        eng::Label* plate = label->AddComponent<eng::Label>();
        static_cast<Monster*>(monster.entity)->nameTxt = plate;
        Frame();
        plate->SetText(text);
        return plate;
    }
    static glm::vec2 BodyOf(const PlayerView& view, const Parts& who) {
        for (const PlayerView::Figure& f : view.Foes())
            if (f.who == who.entity->InstanceId()) return f.body;
        return glm::vec2(-1);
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

TEST(PlayerViewPlates, TheLevelIsReadAfterLv) {
    struct Case {
        const char* text;
        int level;
    } cases[] = {{"Bandit [Lv.2]", 2},
                 {"Axe [Lv.12]", 12},
                 {"Sailor 7 [Lv.30]", 30},
                 {"Bandit", 0},
                 {"[Lv.]", 0},
                 {"[Lv.-3]", 0},
                 {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(PlayerView::PlateLevel(c.text), c.level) << c.text;
}

// Against its own level on the HUD: the hunter passes a foe far above it by
// for a weaker one, and still knows it once hurt (the plate hidden) by its
// kind; the challenger goes for the strong one, tapping it from afar.
TEST_F(HuntPolicyTest, TheHunterLeavesAFoeFarAboveItAloneAndTheChallengerSeeksItOut) {
    ShowOwnLevel("3");
    Parts boss = Make<Monster>("Boss", {0.5f, 0, 1});
    Parts bandit = Make<Monster>("Bandit", {6, 0, 12});
    eng::Label* bossPlate = Plate(boss, "Boss [Lv.12]");
    Plate(bandit, "Bandit [Lv." + std::to_string(3 + HuntPolicy::kLevelMargin) + "]");
    Frame();
    std::vector<eng::InputEvent> first = Step();
    EXPECT_EQ(Find(first, Kind::TouchDown, PlayHands::kTapFinger), nullptr)
        << "the boss beside it is left alone";
    const eng::InputEvent* push = Find(first, Kind::TouchMove, PlayHands::kStickFinger);
    ASSERT_NE(push, nullptr);
    EXPECT_GT(push->position.x, 200) << "toward the bandit, ahead and to the right";

    HuntPolicy challenger(HuntPolicy::Choice::Above);
    challenger.Begin(hands);
    std::vector<eng::InputEvent> seek = Step(challenger);
    const eng::InputEvent* tap = Find(seek, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, BodyOf(view, boss));
    // Far off, it taps the boss all the same and leaves the walk to the game.
    boss.entity->transform()->SetPosition({-6, 0, 14});
    bandit.entity->transform()->SetPosition({0.5f, 0, 1});
    HuntPolicy far(HuntPolicy::Choice::Above);
    far.Begin(hands);
    Frame();
    seek = Step(far);
    tap = Find(seek, Kind::TouchDown, PlayHands::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, BodyOf(view, boss));
    EXPECT_EQ(Find(seek, Kind::TouchMove, PlayHands::kStickFinger), nullptr);

    // Hurt, the boss shows a health bar in place of its plate.
    bossPlate->gameObject()->SetActive(false);
    boss.entity->transform()->SetPosition({0.3f, 0, 0.8f});
    bandit.health->_current = 0;
    HuntPolicy again;
    again.Begin(hands);
    Frame();
    ASSERT_EQ(view.Foes().size(), 1u);
    EXPECT_EQ(view.Foes()[0].level, 12);
    for (int i = 0; i < HuntPolicy::kRetapFrames; ++i)
        EXPECT_EQ(Find(Step(again), Kind::TouchDown, PlayHands::kTapFinger), nullptr) << i;
}

// Low on health the hunter walks away from the foe at hand, and with its
// health still short of kRestShare it waits before it takes on the next; the
// challenger fights on.
TEST_F(HuntPolicyTest, LowOnHealthTheHunterDrawsBackThenRestsBeforeItsNextFoe) {
    Parts wolf = Make<Monster>("Wolf", {0.5f, 0, 1});
    ShowOwnHealth(static_cast<float>(HuntPolicy::kFleeShare) - 0.1f);
    Frame();
    std::vector<eng::InputEvent> first = Step();
    EXPECT_EQ(Find(first, Kind::TouchDown, PlayHands::kTapFinger), nullptr);
    const eng::InputEvent* push = Find(first, Kind::TouchMove, PlayHands::kStickFinger);
    ASSERT_NE(push, nullptr);
    EXPECT_LT(push->position.y, 200) << "back, away from the wolf ahead";

    // Healing, the wolf gone off: it stands and waits.
    const float healing = static_cast<float>((HuntPolicy::kFleeShare + HuntPolicy::kRestShare) / 2);
    ShowOwnHealth(healing);
    wolf.entity->transform()->SetPosition({6, 0, 24});
    Frame();
    ASSERT_EQ(view.Foes().size(), 1u);
    for (int i = 0; i < HuntPolicy::kRetapFrames; ++i) {
        EXPECT_EQ(Find(Step(), Kind::TouchDown, PlayHands::kTapFinger), nullptr) << i;
        EXPECT_FALSE(hands.stickHeld()) << i;
    }
    // Healed, out after it again.
    ShowOwnHealth(static_cast<float>(HuntPolicy::kRestShare) + 0.05f);
    Frame();
    Step();
    EXPECT_TRUE(hands.stickHeld());

    // Short of rest but not low, with a foe at hand: it fights.
    HuntPolicy fresh;
    fresh.Begin(hands);
    ShowOwnHealth(healing);
    wolf.entity->transform()->SetPosition({0.5f, 0, 1});
    Frame();
    EXPECT_NE(Find(Step(fresh), Kind::TouchDown, PlayHands::kTapFinger), nullptr);

    // Low as it is, the challenger takes on a foe above it.
    ShowOwnHealth(static_cast<float>(HuntPolicy::kFleeShare) - 0.1f);
    ShowOwnLevel("3");
    Plate(wolf, "Wolf [Lv.9]");
    HuntPolicy challenger(HuntPolicy::Choice::Above);
    challenger.Begin(hands);
    Frame();
    EXPECT_NE(Find(Step(challenger), Kind::TouchDown, PlayHands::kTapFinger), nullptr);
}

}  // namespace
