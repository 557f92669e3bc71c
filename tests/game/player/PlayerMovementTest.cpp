// The player's joystick movement relative to the camera, jumping, falling
// from ledges and off the island, hanging while held, the landing effect,
// and the camera's yaw.
#include <gtest/gtest.h>

#include "game/player/PlayerFixture.h"

namespace {

// Drives PlayerMovement through the stick, the jump event and the camera pad, then checks
// position, vertical speed and yaw after a number of frames. Most tests take a hero from
// MakeFreeHero, whose walk agent is switched off so that it cannot hold the capsule to the
// navigation mesh; the jump test starts from MakeHero because it watches that switch happen. Tests
// that loop over cases destroy the hero and its camera after each one, since the fixture remembers
// only the last camera.
class PlayerMovementTest : public PlayerTest {
public:
    // The capsule alone moves the hero (as after a first jump): the walk's agent is off.
    Hero MakeFreeHero(glm::vec3 at = {0, 0, 0}, glm::vec3 cameraOffset = {0, 3, -8}) {
        Hero h = MakeHero(at, cameraOffset);
        h.movement->EnableController(false);
        Frames(2);
        return h;
    }
};

TEST_F(PlayerMovementTest, TheJoystickMovesAtFullSpeedRelativeToTheCamerasGroundForward) {
    struct Case {
        const char* name;
        glm::vec2 stick;  // as the HUD passes it
        bool raw;         // written straight to the input, past its normalising
        glm::vec3 way;    // expected direction of travel; zero: none
    };
    // The camera stands at -x looking along +x: up on the stick is +x, right is -z.
    const Case cases[] = {{"up", {0, 1}, false, {1, 0, 0}},
                          {"slightly right", {0.3f, 0}, false, {0, 0, -1}},
                          {"down-left", {-1, -1}, false, glm::normalize(glm::vec3(-1, 0, 1))},
                          {"inside the dead zone", {0.15f, 0}, true, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero h = MakeFreeHero({0, 0, 0}, {-8, 3, 0});
        const glm::vec3 start = h.player->position();
        // Through SetInputDirection a stick of 0.15 would be normalised to length 1 and leave the
        // dead zone, so this case writes the field itself.
        if (c.raw)
            h.input->inputDirection = c.stick;
        else
            h.input->SetInputDirection(c.stick);
        Frames(32);
        const glm::vec3 moved = h.player->position() - start;
        // Height is dropped so that settling onto the ground does not count as travel.
        const glm::vec3 flat(moved.x, 0, moved.z);
        if (c.way == glm::vec3(0)) {
            EXPECT_LT(glm::length(flat), 1e-3f);
        } else {
            // The 6 is the baseSpeed MakeHero sets, over 32 frames. The stick at 0.3 must cover
            // the same distance as the stick at 1.
            EXPECT_NEAR(glm::length(flat), 6 * 32 * kFrame, 0.2f) << "full speed whatever the deflection";
            // The fixed camera's ground forward turns a little as the hero passes it.
            EXPECT_GT(glm::dot(glm::normalize(flat), c.way), 0.97f);
            EXPECT_GT(glm::dot(h.player->transform()->forward(), c.way), 0.9f) << "turns toward its way";
        }
        // The next case makes its own hero and main camera at the same spot, so the old pair has
        // to go first.
        eng::Destroy(h.player->gameObject());
        eng::Destroy(camera->gameObject());
        Frame();
    }
}

TEST_F(PlayerMovementTest, AJumpOnlyWhenGroundedAndFreeAndItSwitchesTheWalksAgentOff) {
    Hero h = MakeHero();
    ASSERT_TRUE(h.agent->IsEnabled());
    ASSERT_TRUE(h.movement->grounded);
    h.input->jumpEvent.Invoke();
    EXPECT_FLOAT_EQ(h.movement->direction.y, h.movement->jumpSpeed);
    Frame();
    EXPECT_FALSE(h.agent->IsEnabled()) << "a frame after the jump";
    float highest = 0;
    // Waits until the ground is really left. Without this step the later wait for landing could
    // end at once on a grounded flag still set from before the jump.
    RunUntil([&] {
        highest = std::max(highest, h.player->position().y);
        return !h.movement->grounded;
    });
    Frames(4);
    // No frame runs between this reading and the second jump event, so gravity cannot change the
    // speed and the two values must match exactly.
    const float midAir = h.movement->direction.y;
    h.input->jumpEvent.Invoke();
    EXPECT_FLOAT_EQ(h.movement->direction.y, midAir) << "no jump in the air";
    RunUntil([&] {
        highest = std::max(highest, h.player->position().y);
        return h.movement->grounded;
    });
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(h.player->position().y, 0.1f);

    Frames(4);
    h.player->Stun(1);
    h.input->jumpEvent.Invoke();
    // On the ground the vertical speed is zero or downward, so a positive value could only come
    // from a jump.
    EXPECT_LE(h.movement->direction.y, 0) << "no jump while stunned";
    // The stun is lifted first, so that the automatic walk alone is left to refuse the next jump.
    h.player->UnStun();
    h.player->usingAutoMovement = true;
    h.input->jumpEvent.Invoke();
    EXPECT_LE(h.movement->direction.y, 0) << "no jump during an automatic walk";
}

TEST_F(PlayerMovementTest, WalkingOffALedgeFallsFromRest) {
    // The top is at 2.5 + 0.5 = 3, where the hero starts, and the edge lies 3 units out along x.
    // With the camera on the -x side, stick up walks straight towards it.
    Box("Ledge", {0, 2.5f, 0}, {6, 1, 6}, "Ground");
    Hero h = MakeFreeHero({0, 3, 0}, {-8, 6, 0});
    Frames(10);
    ASSERT_TRUE(h.movement->grounded);
    // Gravity is negative, so less than ten frames' worth means the downward speed has gone on
    // growing while standing. The fall must not inherit it.
    ASSERT_LT(h.movement->direction.y, 10 * h.movement->gravity * kFrame)
        << "speed down builds on the ground";
    h.input->SetInputDirection({0, 1});
    // Starts at a value no fall can give, so a hero that never leaves the ledge fails the check
    // below.
    float firstAirborne = 1;
    RunUntil([&] {
        if (h.movement->grounded) return false;
        firstAirborne = h.movement->direction.y;
        return true;
    });
    // Exactly one frame of gravity: the speed gathered on the ledge was dropped at the moment of
    // leaving it.
    EXPECT_FLOAT_EQ(firstAirborne, h.movement->gravity * kFrame);
    h.input->SetInputDirection({0, 0});
    RunUntil([&] { return h.movement->grounded; });
    EXPECT_LT(h.player->position().y, 0.1f);
}

TEST_F(PlayerMovementTest, AFallBelowTheLimitReturnsToTheRespawnPointWithItsRotation) {
    // The floor ends at 30 on both axes, so at (45, 45) there is nothing under the hero.
    Hero h = MakeFreeHero({45, 0, 45}, {37, 3, 45});
    RunUntil([&] { return h.player->position().y < PlayerMovement::kFallLimit; }, 5);
    Frames(3);
    EXPECT_LT(glm::distance(h.player->position(), glm::vec3(4, 0, -6)), 0.3f);
    EXPECT_NEAR(h.player->transform()->eulerAngles().y, 90, 0.5f);
    EXPECT_TRUE(h.movement->allowControl) << "control comes back a frame after the warp";
}

TEST_F(PlayerMovementTest, AHeldPlayerHangsInTheAirUntilItEnds) {
    struct Case {
        const char* name;
        std::function<void(Hero&)> hold, release;
    };
    // Declared outside the table because the hold lambda captures it by reference and fills it
    // when its case runs.
    RecordingSkill* rooting = nullptr;
    const Case cases[] = {
        {"stunned", [](Hero& h) { h.player->Stun(10); }, [](Hero& h) { h.player->UnStun(); }},
        {"frozen", [](Hero& h) { h.player->Freeze(10, 1); }, [](Hero& h) { h.player->UnFreeze(); }},
        {"rooted by a cast",
         [&](Hero& h) {
             rooting = AddSkill(h.parts, 5, 5, 1, false);
             rooting->canMoveWhenCastSkill = false;
             // A cast that began on the ground and runs on while the hero is lifted.
             h.parts.equipment->castingSkill = rooting;
             // With both ends set to kNever the cast cannot run out during the 60 frames, so the
             // hero stays rooted until CancelCast.
             h.parts.equipment->castTimeEnd = SkillCaster::kNever;
             h.parts.equipment->releaseDamageTimeEnd = SkillCaster::kNever;
         },
         [](Hero& h) { h.parts.equipment->CancelCast(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero h = MakeFreeHero({0, 6, 0});
        Frames(6);
        ASSERT_FALSE(h.movement->grounded);
        c.hold(h);
        const float height = h.player->position().y;
        Frames(60);
        // The height is compared as an exact float, so even one frame of gravity during the hold
        // would show. The stun and the freeze are given 10 seconds and outlast the wait.
        EXPECT_FLOAT_EQ(h.player->position().y, height);
        c.release(h);
        RunUntil([&] { return h.movement->grounded; }, 5);
        EXPECT_LT(h.player->position().y, 0.1f);
        eng::Destroy(h.player->gameObject());
        eng::Destroy(camera->gameObject());
        Frame();
    }
}

TEST_F(PlayerMovementTest, TheLandingEffectPlaysOncePerLanding) {
    Hero h = MakeFreeHero({0, 3, 0});
    RunUntil([&] { return h.movement->grounded; }, 5);
    // Thirty more frames on the ground: an effect tied to being grounded, not to the landing,
    // would have raised the count by now.
    Frames(30);
    EXPECT_EQ(Out(effects->groundedEffect), 1);
    h.input->jumpEvent.Invoke();
    RunUntil([&] { return !h.movement->grounded; }, 2);
    RunUntil([&] { return h.movement->grounded; }, 5);
    Frames(10);
    EXPECT_EQ(Out(effects->groundedEffect), 2);
}

TEST_F(PlayerMovementTest, DraggingTheCameraPadTurnsTheYawOnlyAndThePitchStaysFixed) {
    Hero h = MakeFreeHero();
    const float yaw = h.movement->cameraYaw;
    h.movement->OnTouchDownCameraControl({100, 300});
    h.movement->OnTouchDragCameraControl({180, 300});
    EXPECT_FLOAT_EQ(h.movement->cameraYaw, yaw + 80 * h.movement->cameraSensitive);
    // The finger keeps x at 180 and moves 600 up, so the yaw must stay where the first drag of 80
    // left it.
    h.movement->OnTouchDragCameraControl({180, 900});
    EXPECT_FLOAT_EQ(h.movement->cameraYaw, yaw + 80 * h.movement->cameraSensitive) << "a vertical drag";
    // The camera root is a child of the player and would turn with it. The next frame has to set
    // its world rotation again.
    h.player->transform()->SetEulerAngles({0, 130, 0});
    Frame();
    const glm::vec3 world = h.cameraTarget->eulerAngles();
    EXPECT_NEAR(world.x, PlayerMovement::kCameraPitch, 0.01f);
    // Brings the yaw into 0 to 360, the range it is compared in: -30 becomes 330 and 400 becomes
    // 40.
    const float wantYaw = std::fmod(h.movement->cameraYaw + 360.0f, 360.0f);
    EXPECT_NEAR(world.y, wantYaw, 0.01f) << "the camera keeps its yaw whatever way the player faces";
}

}  // namespace
