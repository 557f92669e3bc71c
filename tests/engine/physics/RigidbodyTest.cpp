/*
 * Drops a sphere with a rigidbody onto a triangle floor and checks its motion and the collision
 * callbacks on both objects. SetUp builds the pair and points the shared `hits` at the fixture's
 * log, which the probes on ball and floor fill while frames run. Each test then sets materials or
 * body flags before advancing time, and reads position, velocity or the log afterwards.
 */
#include <gmock/gmock.h>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using ::testing::ElementsAre;

namespace {

// Points at the running test's log from SetUp to TearDown and is null otherwise. A probe writes
// through it without a check, so no collision may be reported outside that span.
std::vector<std::string>* hits = nullptr;

// Writes "<own object> hit <other object> <other tag>" on each collision enter.
class CollisionProbe : public Behaviour {
    ENG_TYPE(CollisionProbe, Behaviour)
public:
    void OnCollisionEnter(const Collision& c) override {
        hits->push_back(gameObject()->name() + " hit " + c.gameObject()->name() + " " +
                        c.collider->gameObject()->tag());
    }
};

class RigidbodyTest : public PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        hits = &log_;
        floor = Ground("floor", {0, 0, 0}, 50);
        floor->gameObject()->SetTag("Enemy");
        floor->gameObject()->AddComponent<CollisionProbe>();
        ball = Sphere("bullet", {0, 5, 0}, 0.25f);
        ball->gameObject()->SetTag("Bullet");
        ball->gameObject()->AddComponent<CollisionProbe>();
        body = ball->gameObject()->AddComponent<Rigidbody>();
    }
    void TearDown() override {
        // The base teardown goes first, so that a callback raised during it would still find a log
        // to write to.
        PhysicsTest::TearDown();
        hits = nullptr;
    }
    // Counts 64 frames to the second and drops any fraction of a frame: 3 seconds is 192 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 64)); }
    float Y() const { return ball->transform()->position().y; }

    std::vector<std::string> log_;
    MeshCollider* floor = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(RigidbodyTest, FallsAndBouncesByTheCombinedMaterial) {
    // Bounciness combined by the higher mode: the ball's Maximum over the floor's Average.
    ball->SetMaterial({0.8f, 0.1f, PhysicsCombine::Minimum, PhysicsCombine::Maximum});
    // The result must be the larger bounciness, 0.8. The floor's Average would give 0.5, and a
    // rebound of only a quarter of the drop, well outside the tolerance below.
    floor->SetMaterial({0.2f, 0.6f, PhysicsCombine::Average, PhysicsCombine::Average});
    float lowest = Y(), highestAfter = 0;
    bool bounced = false;
    for (int i = 0; i < 64 * 3; ++i) {
        Frame();
        // The first upward velocity marks the bounce. From that frame on heights count towards the
        // rebound, not towards the lowest point.
        if (!bounced && body->velocity().y > 0) bounced = true;
        if (!bounced) lowest = std::min(lowest, Y());
        if (bounced) highestAfter = std::max(highestAfter, Y());
    }
    ASSERT_TRUE(bounced);
    EXPECT_GT(lowest, 0.2f);  // never through the floor
    // A bounce of 0.8 keeps 0.64 of the height of a 4.75 drop.
    EXPECT_NEAR(highestAfter - 0.25f, 0.64f * 4.75f, 0.25f);
    // Contains, not an exact list, because the ball may land again within the three seconds and
    // log more entries.
    EXPECT_THAT(log_, testing::Contains("bullet hit floor Enemy"));
    EXPECT_THAT(log_, testing::Contains("floor hit bullet Bullet"));
}

TEST_F(RigidbodyTest, RestingBodyEntersItsContactOnce) {
    ball->SetMaterial({0, 0.6f, PhysicsCombine::Average, PhysicsCombine::Average});
    Seconds(3);
    EXPECT_NEAR(Y(), 0.25f, 0.02f);
    // The exact list proves that lying on the floor adds no further enter, and that the ball is
    // told before the floor.
    EXPECT_THAT(log_, ElementsAre("bullet hit floor Enemy", "floor hit bullet Bullet"));
}

TEST_F(RigidbodyTest, GravityOffOrKinematicKeepsItsPlace) {
    body->SetUseGravity(false);
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(), 5);
    // Gravity comes back on first, so in the second half only the kinematic flag can hold the ball
    // in place.
    body->SetUseGravity(true);
    body->SetIsKinematic(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(), 5);
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesInItsRadiusAway) {
    body->SetUseGravity(false);
    struct Case {
        glm::vec3 center;
        float radius;
        float expectedSpeed;  // over one 0.02 s step of force 100 on mass 1
    } cases[] = {
        {{-1.25f, 5, 0}, 2, 100 * 0.5f * 0.02f},  // closest point 1 away: half strength
        {{-3.25f, 5, 0}, 2, 0},                   // beyond the radius
        {{-1.25f, 5, 0}, 0, 100 * 0.02f},         // no radius: no fading
    };
    for (const auto& c : cases) {
        // Speed and place carry over from the case before, so both are reset to keep the distances
        // true.
        body->SetVelocity({0, 0, 0});
        ball->transform()->SetPosition({0, 5, 0});
        body->AddExplosionForce(100, c.center, c.radius);
        // The force shows in the velocity only once a fixed step has run. A frame of 1/64 s is
        // shorter than the 0.02 s step, so the loop may need more than one frame but stops after a
        // single step.
        int64_t steps = rt->clock.fixedSteps;
        while (rt->clock.fixedSteps == steps) Frame();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
    }
}

}  // namespace
