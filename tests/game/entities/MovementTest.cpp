// Fighters' movement: chasing with its re-paths and arrival wait, stopping,
// the moving slack, warping, turning, speed with its bonuses, and the dash over
// the ground with its blockers.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/NavmeshMovement.h"

namespace {

// Puts a fighter with a NavmeshMovement on a flat walkable square and checks what it does as
// frames pass. SetUp lays the same floor twice, as a nav mesh for the agent's paths and as a box
// on the Ground layer. MakeWalker builds and starts a fighter, the test gives it an order such as
// Chase, Navigate or Dash, and Frames or RunUntil let game time run. Results are read from the
// movement's destination and target, the agent's path and speed, the body's position, and counters
// raised by the callbacks.
class MovementTest : public FighterTest {
public:
    void SetUp() override {
        // The base goes first: it sets up the runtime that the nav mesh and the ground box are
        // added to.
        FighterTest::SetUp();
        eng::NavMeshGeometry floor;
        const glm::vec3 c[] = {{-40, 0, -40}, {40, 0, -40}, {40, 0, 40}, {-40, 0, 40}};
        // Two triangles share the diagonal c[0]-c[2]. Both are wound so that their cross product
        // points up the Y axis; swapping two corners would turn a half of the floor upside down.
        floor.AddTriangle(c[0], c[2], c[1], true);
        floor.AddTriangle(c[0], c[3], c[2], true);
        eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(floor, eng::NavMeshBuildSettings{}));
        // One unit high and centred at -0.5, the box has its top at y = 0, level with the nav
        // mesh.
        Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Ground");
    }

    // Plain pointers to components of one game object, usable only while that object lives.
    struct Walker {
        Parts parts;
        NavmeshMovement* movement = nullptr;
        eng::NavMeshAgent* agent = nullptr;
    };
    // A fighter walking with a NavmeshMovement at `speed`, started and with
    // its agent on; its body is on a layer the dashes' blockers are not.
    Walker MakeWalker(glm::vec3 at = {0, 0, 0}, float speed = 4) {
        Walker w;
        w.parts = Make<Entity>("Walker", at);
        eng::GameObject* go = w.parts.entity->gameObject();
        go->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        w.agent = go->AddComponent<eng::NavMeshAgent>();
        // High enough that the start-up hardly counts: at 100 a walk of speed 4 is reached in 0.04
        // s.
        w.agent->SetAcceleration(100);
        w.agent->SetAngularSpeed(720);
        w.movement = go->AddComponent<NavmeshMovement>();
        w.movement->entity = w.parts.entity;
        w.movement->agent = w.agent;
        w.movement->baseSpeed = speed;
        w.movement->blockLayer = eng::LayerMask::GetMask({"Default"});
        w.parts.entity->movement = w.movement;
        // The first frame starts the entity and initialises its parts, the second has the agent
        // on. An order given earlier would meet a fighter that is not ready.
        Frames(2);
        return w;
    }
    // Each call makes a new transform, so chasing a fresh marker is a new chase, never a repeat of
    // the one already followed.
    static eng::Transform* Marker(glm::vec3 at) {
        eng::GameObject* go = eng::GameObject::Create("Marker");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // The condition is tested before each frame, so one that already holds returns 0 without
    // running any. Running out of time is not reported as a failure; the caller has to check the
    // outcome itself.
    template <class F>
    int RunUntil(F done, double seconds = 20) {
        int frames = 0;
        for (; frames < seconds / kFrame && !done(); ++frames) Frame();
        return frames;
    }
    // Distance on the ground plane only, for checks where the agent's height does not matter.
    float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(MovementTest, AChaseRepathsToTheMovingTargetEveryTrackingDuration) {
    Walker w = MakeWalker();
    eng::Transform* target = Marker({10, 0, 0});
    w.movement->Chase(target, 1, nullptr, false);
    EXPECT_FALSE(w.agent->hasPath()) << "no path is asked for inside Chase";
    std::vector<double> repaths;
    glm::vec3 lastDestination = w.movement->destination;
    for (int i = 0; i < 64; ++i) {
        // The target moves on every frame, so each re-path lands on a new destination. With a
        // target at rest a re-path would write the same point and the comparison below would miss
        // it.
        target->SetPosition({10, 0, 0.1f * static_cast<float>(i + 1)});
        Frame();
        if (w.movement->destination != lastDestination) {
            repaths.push_back(eng::Time::time());
            lastDestination = w.movement->destination;
        }
    }
    ASSERT_GE(repaths.size(), 4u);
    // Gaps between re-paths are compared, not their absolute times. One frame of tolerance is
    // needed because a timer of 0.2 s can only be noticed on a frame.
    for (size_t i = 1; i < repaths.size(); ++i)
        EXPECT_NEAR(repaths[i] - repaths[i - 1], 0.2, kFrame) << "re-path " << i;
    EXPECT_TRUE(w.agent->hasPath());
}

TEST_F(MovementTest, AChaseCallsBackOnReachingWhereTheTargetStoodAtTheStart) {
    Walker w = MakeWalker();
    eng::Transform* target = Marker({8, 0, 0});
    int arrived = 0;
    w.movement->Chase(
        target, 1, [&] { ++arrived; }, true);
    EXPECT_TRUE(w.movement->forceChasing);
    // The target walks on once the chase has begun; arrival is still measured
    // where it stood, on the way.
    Frames(5);
    // The target is now 8 units past its first place, so arriving within 1 of (8, 0, 0) can only
    // come from the remembered start point.
    target->SetPosition({16, 0, 0});
    const int frames = RunUntil([&] { return arrived > 0; });
    ASSERT_EQ(arrived, 1) << "after " << frames << " frames";
    EXPECT_LT(glm::distance(w.parts.entity->position(), glm::vec3(8, 0, 0)), 1.0f);
    EXPECT_FALSE(w.movement->forceChasing);
    EXPECT_EQ(w.movement->target.Get(), nullptr) << "arrival stops the chase";
    // More frames beside the old arrival point must not fire the callback again.
    Frames(30);
    EXPECT_EQ(arrived, 1);
}

TEST_F(MovementTest, ChasingTheTransformAlreadyFollowedChangesNothing) {
    Walker w = MakeWalker();
    eng::Transform* target = Marker({8, 0, 0});
    int first = 0, second = 0;
    w.movement->Chase(
        target, 1, [&] { ++first; }, false);
    target->SetPosition({12, 0, 0});
    // Same transform, but another stop distance, callback and force flag: the whole second call is
    // dropped, so the distance stays 1, not 3, and the arrival point stays at 8 although the
    // target is now at 12.
    w.movement->Chase(
        target, 3, [&] { ++second; }, true);
    EXPECT_FLOAT_EQ(w.movement->stopDistance, 1);
    EXPECT_FALSE(w.movement->forceChasing);
    EXPECT_EQ(w.movement->targetDestination, glm::vec3(8, 0, 0));
    RunUntil([&] { return first > 0; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(MovementTest, AStoppedChaseKeepsItsArrivalWaitUntilANewChase) {
    Walker w = MakeWalker();
    int arrived = 0;
    w.movement->Chase(
        Marker({10, 0, 0}), 1, [&] { ++arrived; }, true);
    Frames(3);
    // Stop clears the force flag and the target, but the wait for arrival lives on, as the warp
    // below shows.
    w.movement->Stop();
    EXPECT_FALSE(w.movement->forceChasing);
    Frames(60);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(w.parts.entity->position().x, 5) << "a stopped chase does not walk on";
    // Reaching the start point by other means still ends the old wait.
    w.movement->Warp({10, 0, 0.5f});
    Frames(2);
    EXPECT_EQ(arrived, 1);

    int discarded = 0, kept = 0;
    w.movement->Chase(
        Marker({-10, 0, 0}), 1, [&] { ++discarded; }, false);
    Frame();
    w.movement->Chase(
        Marker({10, 0, -8}), 1, [&] { ++kept; }, false);
    // The warp lands exactly on the first chase's arrival point. Were its wait still running,
    // discarded would become 1 here.
    w.movement->Warp({-10, 0, 0});
    Frames(2);
    EXPECT_EQ(discarded, 0) << "a new chase discards the running wait";
    // From x = -10 to (10, 0, -8) is about 21.5 units, so at speed 4 the walk takes a little over
    // 5 s, well inside the default 20 s.
    RunUntil([&] { return kept > 0; });
    EXPECT_EQ(kept, 1);
}

TEST_F(MovementTest, StopEndsTheWalkAndTheChase) {
    Walker w = MakeWalker();
    w.movement->Chase(Marker({10, 0, 0}), 1, nullptr, true);
    Frames(20);
    w.movement->Stop();
    EXPECT_EQ(w.movement->target.Get(), nullptr);
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_FLOAT_EQ(w.agent->speed(), 0);
    const glm::vec3 at = w.parts.entity->position();
    Frames(30);
    // Compared with the place where Stop was called, leaving a small allowance for the body to
    // settle.
    EXPECT_LT(glm::distance(w.parts.entity->position(), at), 0.3f);
}

TEST_F(MovementTest, IsMovingLeavesSlackOnTheGroundPlaneWhateverTheHeight) {
    Walker w = MakeWalker();
    struct Case {
        glm::vec3 destination;
        bool moving;
    };
    // stopDistance 1: moving beyond 1.2 horizontally.
    const Case cases[] = {{{1.1f, 0, 0}, false},
                          {{1.19f, 30, 0}, false},
                          {{0, -30, 1.0f}, false},
                          {{1.25f, 0, 0}, true},
                          {{0.9f, 0, 0.9f}, true}};
    for (const Case& c : cases) {
        // Destination and stop distance are written directly, with no path and no frame, so
        // IsMoving is judged alone from a fighter at the origin. In the last case neither axis
        // reaches 1, yet the length is about 1.27, beyond 1.2.
        w.movement->destination = c.destination;
        w.movement->stopDistance = 1;
        EXPECT_EQ(w.movement->IsMoving(), c.moving)
            << c.destination.x << "," << c.destination.y << "," << c.destination.z;
    }
}

TEST_F(MovementTest, NavigateWalksToThePointAndWarpMovesEvenWithTheAgentOff) {
    Walker w = MakeWalker();
    w.movement->Navigate({6, 0, 6}, 0.5f);
    EXPECT_TRUE(w.movement->IsMoving());
    RunUntil([&] { return !w.movement->IsMoving(); });
    EXPECT_LT(Flat(w.parts.entity->position(), {6, 0, 6}), 0.8f);

    w.movement->EnableController(false);
    EXPECT_FALSE(w.agent->IsEnabled());
    w.movement->Warp({-12, 0, 3});
    EXPECT_EQ(w.parts.entity->position(), glm::vec3(-12, 0, 3));
    // Turning the agent back on must keep the warped place and not pull the body back to where the
    // agent was switched off.
    w.movement->EnableController(true);
    Frame();
    EXPECT_LT(Flat(w.parts.entity->position(), {-12, 0, 3}), 0.01f);
}

TEST_F(MovementTest, TheAgentComesOnAFrameAfterInitialisation) {
    Parts p = Make<Entity>("Walker");
    auto* agent = p.entity->gameObject()->AddComponent<eng::NavMeshAgent>();
    // Switched off by hand so that its coming on can be seen. MakeWalker is not used here because
    // it already runs both frames.
    agent->SetEnabled(false);
    auto* movement = p.entity->gameObject()->AddComponent<NavmeshMovement>();
    movement->entity = p.entity;
    movement->agent = agent;
    movement->baseSpeed = 3;
    Frame();  // the entity starts and initialises its parts
    EXPECT_TRUE(movement->grounded);
    EXPECT_FLOAT_EQ(agent->speed(), 3);
    EXPECT_FALSE(agent->IsEnabled());
    Frame();
    EXPECT_TRUE(agent->IsEnabled());
}

TEST_F(MovementTest, LookAtYTurnsAboutTheVerticalAxisOnly) {
    Walker w = MakeWalker();
    eng::Transform* tf = w.parts.entity->transform();
    // The point lies 40 units up, yet the fighter ends up facing flat along +X: the height is left
    // out of the direction.
    w.movement->LookAtY({5, 40, 0});
    EXPECT_NEAR(tf->forward().x, 1, 1e-5f);
    EXPECT_NEAR(tf->forward().y, 0, 1e-5f);
    const glm::quat facing = tf->rotation();
    w.movement->LookAtY({0, 10, 0});
    EXPECT_EQ(tf->rotation(), facing) << "a point straight above keeps the facing";

    w.movement->LookAtTarget();
    EXPECT_EQ(tf->rotation(), facing) << "no target, no turn";
    Parts victim = Make<Entity>("Victim", {0, 0, -5});
    Frame();
    // LookAtTarget reads the entity's own target, not the transform being chased.
    w.parts.entity->target = victim.entity;
    w.movement->LookAtTarget();
    EXPECT_NEAR(tf->forward().z, -1, 1e-5f);
}

TEST_F(MovementTest, SpeedTakesItsBonusesAndAStatusEffectChangesAWalkAtOnce) {
    Walker w = MakeWalker({0, 0, 0}, 4);
    w.parts.equipment->moveSpeedBonus = 0.25f;
    // 4 * (1 + 0.25) = 5.
    EXPECT_FLOAT_EQ(w.movement->moveSpeed(), 5);
    w.movement->Navigate({30, 0, 0}, 0);
    EXPECT_FLOAT_EQ(w.agent->speed(), 5);
    Frames(10);

    StatusEffectData slow;
    slow.type = StatusEffectType::POISONED;
    slow.speedBonus = -0.5f;
    slow.lifeTime = 1;
    w.parts.effects->ApplyEffect(&slow);
    // Bonuses are summed before they scale the base: 4 * (1 + 0.25 - 0.5) = 3. Multiplying them
    // one by one would give 2.5.
    EXPECT_FLOAT_EQ(w.movement->moveSpeed(), 3);
    Frame();
    EXPECT_FLOAT_EQ(w.agent->speed(), 3) << "the walk slows on the next frame, not at its next path";
    // Once the effect has expired, the next frame brings the walk back to 5 without a new order.
    RunUntil([&] { return w.parts.effects->statusEffects.empty(); });
    Frame();
    EXPECT_FLOAT_EQ(w.agent->speed(), 5);

    w.movement->Pause();
    // The frame-by-frame speed update seen above must not undo the pause.
    Frames(3);
    EXPECT_FLOAT_EQ(w.agent->speed(), 0) << "a paused walk stays paused";
    w.movement->Continue();
    EXPECT_FLOAT_EQ(w.agent->speed(), 5);
}

TEST_F(MovementTest, WithoutBonusProvidersTheSpeedIsTheBaseSpeed) {
    // No entity and no agent are linked, so moveSpeed has to cope with both missing.
    eng::GameObject* go = eng::GameObject::Create("Crate");
    auto* movement = go->AddComponent<NavmeshMovement>();
    movement->baseSpeed = 3.5f;
    EXPECT_FLOAT_EQ(movement->moveSpeed(), 3.5f);
}

TEST_F(MovementTest, ADashOfAUnitOrLessKeepsTheFighterInPlaceForItsTime) {
    Walker w = MakeWalker();
    w.movement->EnableController(false);
    const glm::vec3 start = w.parts.entity->position();
    int completed = 0;
    // The offset is about 0.85 long, under one unit, so the body stays put. The tween still lasts
    // distance over speed, 0.85 / 2 or about 0.42 s, and then completes.
    eng::TweenHandle dash = w.movement->Dash({0.6f, 0, 0.6f}, 2, nullptr, [&] { ++completed; });
    EXPECT_EQ(w.movement->dashTween, dash);
    const int frames = RunUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(frames * kFrame, glm::length(glm::vec2(0.6f, 0.6f)) / 2, 2 * kFrame);
    EXPECT_LT(glm::distance(w.parts.entity->position(), start), 1e-4f);
}

TEST_F(MovementTest, ADashFollowsTheGroundToItsTarget) {
    Walker w = MakeWalker();
    w.movement->EnableController(false);
    // The step spans x from 4 to 6 with its top at y = 0.5, right across the dash's line.
    Box("Step", {5, 0.25f, 0}, {2, 0.5f, 4}, "Ground");
    int updates = 0, completed = 0;
    float highest = 0;
    w.movement->Dash(
        {8, 0, 0}, 8,
        [&] {
            ++updates;
            highest = std::max(highest, w.parts.entity->position().y);
        },
        [&] { ++completed; });
    RunUntil([&] { return completed > 0; }, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(updates, 10);
    EXPECT_GT(highest, 0.5f) << "the dash climbs the step on its way";
    // The end point is 0.1 above the floor, the height the dash keeps over flat ground.
    EXPECT_LT(glm::distance(w.parts.entity->position(), glm::vec3(8, 0.1f, 0)), 0.05f);
}

TEST_F(MovementTest, ADashEndsAtABlockerInTheWayAndACloseBlockerKillsIt) {
    struct Case {
        const char* name;
        glm::vec3 wallAt;
        glm::vec3 wallSize;
        bool completes;
    };
    // A low wall stops the ray from the body's centre only; a tall one is also
    // seen ahead of the top of the body and kills the dash as it comes near.
    const Case cases[] = {{"low wall", {6, 0.5f, 0}, {0.5f, 1.4f, 6}, true},
                          {"tall wall", {6, 2, 0}, {0.5f, 4, 6}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker w = MakeWalker();
        w.movement->EnableController(false);
        eng::GameObject* wall = Box("Wall", c.wallAt, c.wallSize, "Default");
        int completed = 0, updates = 0;
        eng::TweenHandle dash = w.movement->Dash(
            {12, 0, 0}, 6, [&] { ++updates; }, [&] { ++completed; });
        // Waits on the handle, not on the completion count, since a killed dash does not call its
        // completion and the loop would run to its limit.
        RunUntil([&] { return !dash.IsActive(); }, 4);
        EXPECT_FALSE(dash.IsActive());
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        EXPECT_GT(updates, 0);
        // The near face of both walls is at x = 5.75, so the body's centre has to stop about there
        // at the latest.
        EXPECT_LT(w.parts.entity->position().x, 5.8f) << "never past the wall";
        if (!c.completes) {
            EXPECT_LT(w.parts.entity->position().x, 5.0f) << "killed ahead of the wall";
        }
        Frames(10);
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        // Both cases share one runtime and the same spot; the old fighter and wall must be gone
        // before the next pair is built.
        eng::Destroy(w.parts.entity->gameObject());
        eng::Destroy(wall);
        Frame();
    }
}

}  // namespace

namespace {

TEST_F(MovementTest, AFighterOffTheGroundCannotCast) {
    Walker w = MakeWalker();
    EXPECT_FALSE(w.parts.equipment->IsUnUseableState());
    // The same fighter passes the check one line earlier, so the grounded flag alone makes the
    // difference.
    w.movement->grounded = false;
    EXPECT_TRUE(w.parts.equipment->IsUnUseableState());
}

}  // namespace
