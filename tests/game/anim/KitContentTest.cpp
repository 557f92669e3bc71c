// The character kit as shipped: every body plan, controller and clip under
// assets/anim loads clean, speaks the game's animator parameters, and plays
// every state with the body in one piece.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/kit/Body.h"
#include "game/GameApp.h"
#include "game/data/AnimationKey.h"
#include "support/EngineFixture.h"

namespace {

// Totals shared by all SkillEventCounter instances, whichever object they sit on. A test that
// counts must zero them first.
int bullets = 0;
int punches = 0;

// Stands in for the skills' event receivers added to a fighter at run time.
class SkillEventCounter : public eng::Behaviour {
    ENG_TYPE(SkillEventCounter, eng::Behaviour)
public:
    // Registers the methods under the names that animation events use, so an event raised by name
    // can find them. Renaming a string here cuts that link without a compile error.
    static void Operations(eng::OpTable<SkillEventCounter>& ops) {
        ops("SpawnBulletEvent", &SkillEventCounter::SpawnBulletEvent);
        ops("SpawnPunchEvent", &SkillEventCounter::SpawnPunchEvent);
    }
    void SpawnBulletEvent() { ++bullets; }
    void SpawnPunchEvent() { ++punches; }
};

// Gives the names of the .json files directly inside an anim folder, without looking into
// subfolders. They are sorted because directory_iterator promises no order, which keeps runs and
// traces repeatable. stem() drops the last extension alone, so "Humanoid.Fruit.json" gives
// "Humanoid.Fruit". A missing folder throws.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(GameApp::AssetsDir() + "/anim/" + folder))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class KitContent : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Points the runtime at the shipped assets, so the "anim/..." paths below load the real
        // kit. It follows the base set-up because it needs rt.
        rt->SetAssetsDir(GameApp::AssetsDir());
        bullets = punches = 0;
    }
    // A controller is named after its body plan, up to the first dot: "Humanoid.FlameFruit" gives
    // "Humanoid". With no dot, find returns npos and substr keeps the whole name.
    static std::string PlanOf(const std::string& controller) {
        return controller.substr(0, controller.find('.'));
    }
};

TEST_F(KitContent, EveryBodyPlanLoadsCleanWithEveryAnchor) {
    const std::vector<std::string> plans = Names("bodies");
    // A superset match lets new plans join without a change here, and still fails on an empty
    // folder, where the loop below would check nothing.
    EXPECT_THAT(plans, ::testing::IsSupersetOf({"Humanoid"}));
    for (const std::string& name : plans) {
        SCOPED_TRACE(name);
        auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/" + name);
        ASSERT_NE(plan, nullptr);
        for (const char* anchor :
             {"RightHandItem", "LeftHandItem", "BackHolster", "HipHolster", "HatAnchor", "CoatAnchor",
              "ChestAnchor", "LeftFootAnchor", "RightFootAnchor", "CameraRoot"})
            EXPECT_NE(plan->FindAnchor(anchor), nullptr) << anchor;
    }
    // Catches problems that were logged although an asset came back. The message is built just
    // when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << log.Lines(eng::LogLevel::Error).front();
}

TEST_F(KitContent, EveryControllerHasTheGamesParametersAndAStatePerMove) {
    struct Param {
        const char* name;
        eng::AnimatorParameterType type;
    };
    using T = eng::AnimatorParameterType;
    // Both name and type must match, since the game sets these by name through the setter of that
    // type. A controller may hold further parameters without failing.
    const Param params[] = {{AnimationKey::SPEED, T::Float},
                            {AnimationKey::DIR_Y, T::Float},
                            {AnimationKey::ATTACK_SPEED, T::Float},
                            {AnimationKey::JUMPING, T::Trigger},
                            {AnimationKey::GROUNDED, T::Bool},
                            {AnimationKey::CASTING, T::Bool},
                            {AnimationKey::SKILL_ID, T::Int},
                            {AnimationKey::DEAD, T::Bool},
                            {AnimationKey::DEAD_ID, T::Int},
                            {AnimationKey::WIN, T::Trigger},
                            {AnimationKey::STUN, T::Bool},
                            {"Attack", T::Trigger},
                            {"Skill1_2", T::Bool},
                            {"HadTarget", T::Bool}};
    const std::vector<std::string> controllers = Names("controllers");
    // With no controllers the loop would pass without testing anything.
    ASSERT_FALSE(controllers.empty());
    for (const std::string& name : controllers) {
        SCOPED_TRACE(name);
        auto* c = eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/" + name);
        ASSERT_NE(c, nullptr);
        for (const Param& p : params) {
            int i = c->ParameterIndex(p.name);
            // Stops before the cast below, where a negative index would turn into a huge size_t.
            ASSERT_GE(i, 0) << p.name;
            EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, p.type) << p.name;
        }
        // The state checks below look at layer 0 alone, so a second layer would go unchecked.
        ASSERT_EQ(c->layers.size(), 1u);
        for (const char* state : {"Idle", "Run", "Jump", "Fall", "Land", "Hit", "Stunned", "Die", "Win",
                                  "Talk", "Attack", "Cast1", "Cast2", "Cast3", "Cast4"}) {
            int s = eng::AnimatorController::StateIndex(c->layers[0], state);
            ASSERT_GE(s, 0) << state;
            // A state can exist while its clip reference leads nowhere, so the clip is resolved as
            // well.
            EXPECT_NE(c->layers[0].states[static_cast<size_t>(s)].clip.Get(), nullptr) << state;
        }
    }
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << log.Lines(eng::LogLevel::Error).front();
}

// Drives each controller through every state the game's parameters lead to,
// sampling the pose: no part leaves the body's reach or sinks into the ground,
// and a held item stays at the hand.
TEST_F(KitContent, EveryStatePlaysWithTheBodyInOnePiece) {
    struct Move {
        const char* state;
        void (*enter)(eng::Animator*);
    };
    // Each entry pairs a state with the parameters that lead to it from a new body. The skills
    // share Casting and are told apart by SkillId: 0 leads to Attack, and 1 to 4 lead to Cast1 to
    // Cast4.
    const Move moves[] = {
        {"Run", [](eng::Animator* a) { a->SetFloat("Speed", 1); }},
        {"Jump", [](eng::Animator* a) { a->SetTrigger("Jumping"); }},
        {"Fall", [](eng::Animator* a) { a->SetBool("Grounded", false); }},
        {"Hit", [](eng::Animator* a) { a->SetTrigger("Hit"); }},
        {"Stunned", [](eng::Animator* a) { a->SetBool("Stuning", true); }},
        {"Die", [](eng::Animator* a) { a->SetBool("Dead", true); }},
        {"Win", [](eng::Animator* a) { a->SetTrigger("Win"); }},
        {"Talk", [](eng::Animator* a) { a->SetBool("Talk", true); }},
        {"Attack", [](eng::Animator* a) { a->SetBool("Casting", true), a->SetInteger("SkillId", 0); }},
        {"Cast1", [](eng::Animator* a) { a->SetBool("Casting", true), a->SetInteger("SkillId", 1); }},
        {"Cast2", [](eng::Animator* a) { a->SetBool("Casting", true), a->SetInteger("SkillId", 2); }},
        {"Cast3", [](eng::Animator* a) { a->SetBool("Casting", true), a->SetInteger("SkillId", 3); }},
        {"Cast4", [](eng::Animator* a) { a->SetBool("Casting", true), a->SetInteger("SkillId", 4); }},
    };
    for (const std::string& name : Names("controllers")) {
        auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/" + PlanOf(name));
        auto* controller = eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/" + name);
        ASSERT_NE(plan, nullptr) << name;
        for (const Move& move : moves) {
            SCOPED_TRACE(name + " " + move.state);
            // A new body per move keeps a bool such as Dead or Casting from carrying over and
            // holding the next move in the wrong state.
            eng::Body* body = eng::Body::Create(plan, nullptr, "Model", {}, controller);
            auto* animator = body->gameObject()->GetComponent<eng::Animator>();
            move.enter(animator);
            // Read before the first Advance, so the parameters alone must already have brought the
            // animator into the state.
            ASSERT_EQ(animator->GetCurrentStateInfo(0).name, move.state);
            eng::Transform* item = body->Anchor("RightHandItem");
            eng::Transform* hand = item->parent();
            // A scaled body (a breath, a puff) grows the arm with it, within reason.
            const float reach = glm::distance(item->position(), hand->position()) * 1.5f;
            float highest = 0;
            // Steps the animator directly, without running the runtime's frames: 45 steps of 1/30
            // second cover 1.5 seconds of the state.
            for (int frame = 0; frame < 45; ++frame) {
                animator->Advance(1.0f / 30);
                for (eng::MeshRenderer* r : body->Renderers()) {
                    glm::vec3 at = r->transform()->position();
                    highest = std::max(highest, at.y);
                    // Horizontal distance from the world origin, which works because the body has
                    // no parent. It measures the renderer's transform, not the edges of its mesh.
                    // The bound is strict: a part at x 1.5, z 2.0 lies at exactly 2.5 and fails.
                    ASSERT_LT(glm::length(glm::vec2(at.x, at.z)), 2.5f) << r->gameObject()->name();
                    ASSERT_GT(at.y, -0.3f) << r->gameObject()->name();
                }
                // reach comes from the pose before the first step, so an item that starts 0.2 from
                // the hand may drift to 0.3.
                ASSERT_LE(glm::distance(item->position(), hand->position()), reach);
            }
            // Checked once from the peak over all steps, since one frame too high is enough to
            // fail.
            EXPECT_LT(highest, 4.0f);
            eng::DestroyImmediate(body->gameObject());
        }
    }
}

// A rival fighter sits under the map's object; its animator names the
// fighter's root, where the skills add their receivers.
TEST_F(KitContent, SkillEventsReachTheFighterAtTheirMoments) {
    auto* map = eng::GameObject::Create("Map");
    auto* fighter = eng::GameObject::Create("Fighter");
    fighter->transform()->SetParent(map->transform(), false);
    // This counter adds to the same totals as the fighter's, so an event that strays to the map
    // raises a count above what the case expects.
    map->AddComponent<SkillEventCounter>();  // must hear nothing
    auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/Humanoid");
    struct Case {
        const char* controller;
        int skill;
        int bullets, punches;
    };
    // The fire bullets are the flame fruit's skill 2; its burning blast (skill 1) raises none.
    for (const Case& c : {Case{"Humanoid.FlameFruit", 2, 4, 0}, Case{"Humanoid.FlameFruit", 1, 0, 0},
                          Case{"Humanoid.RubberFruit", 0, 0, 2}, Case{"Humanoid.Fruit", 1, 0, 0}}) {
        SCOPED_TRACE(c.controller);
        // The fighter and its counter stay for all cases, so the totals must start again from zero
        // in each.
        bullets = punches = 0;
        eng::Body* body = eng::Body::Create(plan, fighter->transform(), "Model", {},
                                            eng::Resources::LoadAsset<eng::AnimatorController>(
                                                std::string("anim/controllers/") + c.controller));
        auto* animator = body->gameObject()->GetComponent<eng::Animator>();
        // Names the receiver explicitly, because the animator sits on the body below the fighter.
        // In the first case the fighter has no counter yet, so this also covers receivers added
        // after the link is made.
        animator->SetEventReceiver(fighter);
        // Added once and kept: a second counter on the same fighter could count an event twice.
        if (fighter->GetComponent<SkillEventCounter>() == nullptr) fighter->AddComponent<SkillEventCounter>();
        animator->SetFloat("AttackSpeed", 1);
        animator->SetBool("Casting", true);
        animator->SetInteger("SkillId", c.skill);
        // Casting is never cleared, so the skill is held for all 70 frames.
        Frames(70);
        // Exact counts catch a lost event as well as a repeated one: if the flame skill fired its
        // volleys twice, this would read 8 and not 4.
        EXPECT_EQ(bullets, c.bullets) << "one per volley, the cast held to its end";
        EXPECT_EQ(punches, c.punches);
        // Removed at once, so the old animator cannot raise events into the next case's totals.
        eng::DestroyImmediate(body->gameObject());
    }
}

}  // namespace
