#include <gmock/gmock.h>

#include <glm/trigonometric.hpp>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

class CharacterControllerTest : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground("floor", {0, 0, 0}, 100);
        player = Object("player", {0, 0, 0}, "Player")->AddComponent<CharacterController>();
        // The player's own body and a child zone never block its capsule.
        player->gameObject()->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        auto* zone = Sphere("zone", {0, 0, 0}, 2);
        zone->transform()->SetParent(player->transform());
    }
    // Moves like the player does: walking velocity plus a steady fall, one frame at a time.
    void Walk(const glm::vec3& velocity, float seconds, float fallSpeed = 6) {
        for (float t = 0; t < seconds; t += kFrame)
            player->Move(glm::vec3(velocity.x, -fallSpeed, velocity.z) * kFrame);
    }
    glm::vec3 Pos() const { return player->transform()->position(); }
    // A ramp rising along +z from `z0`, `length` long, climbing `rise`, 10 wide.
    static MeshCollider* Ramp(float z0, float length, float rise) {
        auto* c = Object("ramp", {0, 0, 0}, "Ground")->AddComponent<MeshCollider>();
        c->SetMesh({{-5, 0, z0},
                    {5, 0, z0},
                    {5, rise, z0 + length},
                    {-5, rise, z0 + length},
                    {-5, rise, z0 + length + 20},
                    {5, rise, z0 + length + 20}},
                   {0, 2, 1, 0, 3, 2, 3, 4, 5, 3, 5, 2});
        return c;
    }

    CharacterController* player = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAndIsGroundedOnlyWhileStanding) {
    player->transform()->SetPosition({0, 3, 0});
    player->Move({0, -0.5f, 0});
    EXPECT_FALSE(player->isGrounded());
    Walk({0, 0, 0}, 1);
    EXPECT_NEAR(Pos().y, 0, 0.05f);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_EQ(player->collisionFlags() & CollidedBelow, CollidedBelow);
    // Standing still without any fall still touches the ground.
    player->Move({0, 0, 0});
    EXPECT_TRUE(player->isGrounded());
    // A jump leaves it.
    player->Move({0, 0.3f, 0});
    EXPECT_FALSE(player->isGrounded());
    EXPECT_NEAR(Pos().y, 0.3f, 0.05f);
}

TEST_F(CharacterControllerTest, FastFallsDoNotPassThroughTheTerrain) {
    for (float drop : {0.5f, 3.0f, 40.0f}) {
        SCOPED_TRACE(drop);
        player->transform()->SetPosition({1, 20, 1});
        for (int i = 0; i < 60; ++i) player->Move({0, -drop, 0});
        EXPECT_NEAR(Pos().y, 0, 0.05f);
        EXPECT_GT(Pos().y, -0.01f);
        EXPECT_TRUE(player->isGrounded());
    }
}

TEST_F(CharacterControllerTest, WalksUpAWalkableRampButNotASteepOne) {
    Ramp(2, 10, 3);  // about 17 degrees
    Walk({0, 0, 4}, 3);
    EXPECT_GT(Pos().z, 11);
    EXPECT_NEAR(Pos().y, Pos().z >= 12 ? 3 : (Pos().z - 2) * 0.3f, 0.1f);
    EXPECT_TRUE(player->isGrounded());
    Walk({0, 0, 4}, 1);
    EXPECT_NEAR(Pos().y, 3, 0.05f);

    // Back down the same way it stays on the slope.
    Walk({0, 0, -4}, 2);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(Pos().y, std::max(0.0f, (Pos().z - 2) * 0.3f), 0.1f);
}

TEST_F(CharacterControllerTest, SteepSlopeStopsTheWalk) {
    Ramp(2, 2, 4);  // about 63 degrees
    Walk({0, 0, 4}, 2);
    EXPECT_LT(Pos().y, 0.4f);
    EXPECT_LT(Pos().z, 2.5f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("wall", {0, 1, 3}, {40, 2, 1});  // face at z 2.5
    Walk({3, 0, 3}, 2);
    EXPECT_NEAR(Pos().z, 2.0f, 0.05f);  // the capsule's radius from the face
    EXPECT_GT(Pos().x, 5.5f);           // the sideways part of the walk kept going
    EXPECT_NE(player->collisionFlags() & CollidedSides, 0);
}

TEST_F(CharacterControllerTest, OnlyCollidersOnTheLayersOfItsMaskHoldItBack) {
    // Query volumes of a monster and of a target selector across the path, then a rock.
    Box("monster zone", {0, 1, 3}, {10, 2, 1}, "Monster");
    Box("selector", {0, 1, 6}, {10, 2, 1}, "TargetSelector");
    Box("rock", {0, 1, 9}, {10, 2, 1});  // face at z 8.5
    Walk({0, 0, 4}, 3);
    EXPECT_NEAR(Pos().z, 8, 0.05f);

    player->transform()->SetPosition({0, 0, 0});
    player->SetCollisionMask(eng::LayerMask::Everything());
    Walk({0, 0, 4}, 3);
    EXPECT_NEAR(Pos().z, 2, 0.05f);

    // Scene data names the layers.
    player->transform()->SetPosition({0, 0, 0});
    eng::SerialContext ctx;
    player->Type().readFields(player, eng::Json::parse(R"({"collisionMask": ["Ground", "TargetSelector"]})"),
                              ctx);
    EXPECT_EQ(player->collisionMask(), eng::LayerMask::GetMask({"Ground", "TargetSelector"}));
    Walk({0, 0, 4}, 3);
    EXPECT_NEAR(Pos().z, 5, 0.05f);
}

TEST_F(CharacterControllerTest, StepsOntoLowLedgesOnly) {
    Box("kerb", {0, 0.1f, 5}, {10, 0.2f, 6});  // 0.2 high, below the step offset
    Walk({0, 0, 3}, 1.5f);
    EXPECT_GT(Pos().z, 3);
    EXPECT_NEAR(Pos().y, 0.2f, 0.05f);

    player->transform()->SetPosition({20, 0, 0});
    Box("block", {20, 0.3f, 3}, {10, 0.6f, 2});  // 0.6 high
    Walk({0, 0, 3}, 1.5f);
    EXPECT_LT(Pos().z, 2);
    EXPECT_NEAR(Pos().y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, TransformWritesMoveTheCapsule) {
    Walk({0, 0, 0}, 0.2f);
    player->transform()->SetPosition({30, 5, 30});
    player->Move({0, -1, 0});
    EXPECT_NEAR(Pos().x, 30, 1e-4f);
    EXPECT_NEAR(Pos().y, 4, 1e-4f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    Walk({0, 0, 0}, 0.2f);
    player->SetEnabled(false);
    EXPECT_EQ(player->Move({5, 0, 0}), CollidedNone);
    EXPECT_NEAR(Pos().x, 0, 1e-6f);
    EXPECT_TRUE(player->isGrounded());
    player->SetEnabled(true);
    player->Move({5, -0.1f, 0});
    EXPECT_NEAR(Pos().x, 5, 1e-4f);
}

TEST_F(CharacterControllerTest, CapsuleSunkIntoAColliderIsPushedOut) {
    // A tween put the player half into a crate.
    Box("crate", {0, 1, 0.8f}, {2, 2, 1});  // face at z 0.3
    player->Move({0, -0.01f, 0});
    EXPECT_NEAR(Pos().z, -0.2f, 0.05f);
}

}  // namespace
