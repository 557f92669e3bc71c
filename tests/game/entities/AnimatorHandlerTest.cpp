// The animator fan-out: parameters and speed to every animator, avatar and
// controller to the first only, controllers handed out by position.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/entities/AnimatorHandler.h"
#include "support/EngineFixture.h"

namespace {

// The values the test sets differ from the ones declared here, such as SkillId starting at -1, so
// a call that never arrives shows up. A trigger cannot be read back like the others, so its
// arrival is seen by the move from Idle to Hit.
constexpr const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [
    {"name": "Stuning", "type": "Bool"},
    {"name": "Speed", "type": "Float"},
    {"name": "SkillId", "type": "Int", "defaultInt": -1},
    {"name": "Attack", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1}, {"name": "Hit", "length": 1}],
    "transitions": [{"to": "Hit", "conditions": [{"parameter": "Attack", "mode": "If"}]}]}]}})";

// Counts the clip event "Step" it receives.
class StepCounter : public eng::Behaviour {
    ENG_TYPE(StepCounter, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
    // Registers the method under the name that the clip event carries as its function.
    static void Operations(eng::OpTable<StepCounter>& ops) { ops("Step", &StepCounter::Step); }
    void Step() { ++steps; }
    int steps = 0;
};

// The state lasts half a second with its event in the middle, so a looping walk steps at 0.25 s
// and again at 0.75 s.
constexpr const char* kWalk = R"({"type": "AnimatorController", "fields": {
  "layers": [{"name": "Base Layer", "defaultState": "Walk",
    "states": [{"name": "Walk", "length": 0.5, "events": [{"time": 0.25, "function": "Step"}]}]}]}})";

// Builds a fighter whose two animators sit on child objects and share the Body controller. The
// fixture's list and the handler's list are filled in the same order, so index 0 is the handler's
// first animator in each test.
class AnimatorHandlerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The three controllers have the same content but separate files, so the tests can tell
        // them apart by pointer.
        for (const char* name : {"Body", "Cape", "Hair"})
            WriteAsset(std::string("anim/") + name + ".json", kController);
        eng::GameObject* go = eng::GameObject::Create("Fighter");
        handler = go->AddComponent<AnimatorHandler>();
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* part = eng::GameObject::Create("Part" + std::to_string(i));
            part->transform()->SetParent(go->transform(), false);
            auto* a = part->AddComponent<eng::Animator>();
            a->SetRuntimeAnimatorController(Controller("Body"));
            animators.push_back(a);
            handler->animators.emplace_back(a);
        }
    }
    // The tests compare pointers, so loading the same name twice has to return the same object.
    static eng::AnimatorController* Controller(const std::string& name) {
        return eng::Resources::LoadAsset<eng::AnimatorController>("anim/" + name);
    }
    AnimatorHandler* handler = nullptr;
    std::vector<eng::Animator*> animators;
};

TEST_F(AnimatorHandlerTest, ParametersAndSpeedGoToEveryAnimator) {
    handler->SetBool("Stuning", true);
    handler->SetFloat("Speed", 0.5f);
    handler->SetInteger("SkillId", 3);
    handler->SetTrigger("Attack");
    // No frame runs between these calls and the checks, so the move to Hit must be visible at
    // once, even with the speed at 0.
    handler->SetSpeed(0);
    for (eng::Animator* a : animators) {
        EXPECT_TRUE(a->GetBool("Stuning"));
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
        EXPECT_EQ(a->GetInteger("SkillId"), 3);
        EXPECT_EQ(a->GetCurrentStateInfo(0).name, "Hit");
        EXPECT_EQ(a->speed(), 0);
    }
    EXPECT_EQ(handler->speed(), 0);
}

TEST_F(AnimatorHandlerTest, AvatarAndControllerChangeOnlyTheFirst) {
    eng::AnimatorController* cape = Controller("Cape");
    handler->SetRuntimeAnimatorController(cape);
    EXPECT_EQ(animators[0]->runtimeAnimatorController(), cape);
    // The second animator must still hold the Body controller it got in SetUp.
    EXPECT_EQ(animators[1]->runtimeAnimatorController(), Controller("Body"));
    EXPECT_EQ(handler->runtimeAnimatorController(), cape);
    WriteAsset("anim/Rig.json", R"({"type": "Avatar", "fields": {}})");
    auto* avatar = eng::Resources::LoadAsset<eng::Avatar>("anim/Rig");
    ASSERT_NE(avatar, nullptr);
    handler->SetAvatar(avatar);
    EXPECT_EQ(animators[0]->avatar(), avatar);
    EXPECT_EQ(animators[1]->avatar(), nullptr);
    EXPECT_EQ(handler->avatar(), avatar);
    // Clears the avatar again; no result is checked, so this shows just that the handler accepts
    // null.
    handler->SetAvatar(nullptr);
}

TEST_F(AnimatorHandlerTest, ControllersGoOutByPositionAndExtrasAreIgnored) {
    // Three controllers for two animators: the third has nowhere to go and must be dropped without
    // reading past the handler's list.
    std::vector<eng::AnimatorController*> three{Controller("Cape"), Controller("Hair"), Controller("Body")};
    handler->SetAnimator(three);
    EXPECT_EQ(animators[0]->runtimeAnimatorController(), three[0]);
    EXPECT_EQ(animators[1]->runtimeAnimatorController(), three[1]);
    // A list shorter than the animators changes the first ones and leaves the rest alone, so the
    // second keeps the Hair controller.
    handler->SetAnimator({Controller("Body")});
    EXPECT_EQ(animators[0]->runtimeAnimatorController(), Controller("Body"));
    EXPECT_EQ(animators[1]->runtimeAnimatorController(), three[1]);
    handler->RebindAnimator();
    Frames(2);  // the rebinds run a frame later, on live animators only
    handler->SetAnimator(three);
    // The handler's list still has an entry for this animator, so SetBool and the two frames that
    // follow must cope with one that is going away while the first keeps working.
    eng::Destroy(animators[1]->gameObject());
    handler->SetBool("Stuning", true);
    Frames(2);
    EXPECT_TRUE(animators[0]->GetBool("Stuning"));
}

TEST_F(AnimatorHandlerTest, ClipEventsGoToTheFightersRoot) {
    WriteAsset("anim/Walk.json", kWalk);
    eng::GameObject* island = eng::GameObject::Create("Island");
    // Counters stand on the parent above the fighter, on its root and on the animated body. Just
    // the middle one may count, which rules out sending events to the topmost object or leaving
    // them on the animator's own object.
    auto* onIsland = island->AddComponent<StepCounter>();
    eng::GameObject* fighter = eng::GameObject::Create("Walker");
    // The fighter stays inactive while it is put together, so its handler starts with the body and
    // the animator list in place.
    fighter->SetActive(false);
    fighter->transform()->SetParent(island->transform(), false);
    auto* onRoot = fighter->AddComponent<StepCounter>();
    auto* walker = fighter->AddComponent<AnimatorHandler>();
    eng::GameObject* body = eng::GameObject::Create("Body");
    body->transform()->SetParent(fighter->transform(), false);
    auto* onBody = body->AddComponent<StepCounter>();
    auto* animator = body->AddComponent<eng::Animator>();
    animator->SetRuntimeAnimatorController(Controller("Walk"));
    walker->animators = {animator};
    fighter->SetActive(true);
    // Checked before any frame runs, so the receiver has to be set as part of the activation.
    EXPECT_EQ(animator->eventReceiver(), fighter);
    Frames(64);  // one second: two steps
    EXPECT_EQ(onRoot->steps, 2);
    EXPECT_EQ(onBody->steps, 0);
    EXPECT_EQ(onIsland->steps, 0);
}

}  // namespace
