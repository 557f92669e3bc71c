/*
 * Drives a CustomBullet through its collisions, its lifetime and its explosion. The fixture builds
 * the bullet complete, and the tests then feed it hits by calling its collision handler directly
 * or let frames pass until its life runs out. An explosion shows first as a pending "Delay" call,
 * and the object is destroyed when that call comes due. One Frame() has to run before hits are
 * sent, so that the bullet has started.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/components/CustomBullet.h"
#include "support/EngineFixture.h"

namespace {

// A bullet at the origin with a long life, and colliders to hit it with.
class CustomBulletTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::GameObject* go = eng::GameObject::Create("Bullet");
        // The object stays inactive until the components are added and the fields filled in, so
        // the bullet starts with its final values.
        go->SetActive(false);
        sphere = go->AddComponent<eng::SphereCollider>();
        body = go->AddComponent<eng::Rigidbody>();
        bullet = go->AddComponent<CustomBullet>();
        bullet->rb = body;
        bullet->maxCollisions = 2;
        bullet->maxLifetime = 100;
        bullet->bounciness = 0.7f;
        bullet->useGravity = false;
        bullet->explosionRange = 5;
        bullet->explosionForce = 50;
        bullet->whatIsEnemies = eng::LayerMask::GetMask({"Monster"});
        go->SetActive(true);
        // The plain pointers to the components go stale once the bullet is destroyed, so only this
        // Ref may be asked afterwards; it then tests false.
        bulletObject = go;
    }
    // The tag doubles as the object's name. By default the box stands 30 units away, so it does
    // not touch the bullet at the origin by itself.
    eng::Collider* Wall(const char* tag, glm::vec3 at = {0, 0, 30}) {
        eng::GameObject* go = eng::GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        return go->AddComponent<eng::BoxCollider>();
    }
    // No physics contact is needed: the handler gets a collision holding just the other collider.
    void Hit(eng::Collider* other) { bullet->OnCollisionEnter(eng::Collision{other}); }
    bool Gone() const { return !bulletObject; }

    eng::SphereCollider* sphere = nullptr;
    eng::Rigidbody* body = nullptr;
    CustomBullet* bullet = nullptr;
    eng::Ref<eng::GameObject> bulletObject;
};

TEST_F(CustomBulletTest, StartPutsItsMaterialAndGravityInPlace) {
    // Gravity is switched on here so that the bullet's own useGravity, false in the fixture, must
    // visibly turn it off.
    body->SetUseGravity(true);
    Frame();
    EXPECT_FLOAT_EQ(sphere->material().bounciness, 0.7f);
    EXPECT_EQ(sphere->material().frictionCombine, eng::PhysicsCombine::Minimum);
    EXPECT_EQ(sphere->material().bounceCombine, eng::PhysicsCombine::Maximum);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(CustomBulletTest, ExplodesOnTheFrameAfterItsCollisionsPassTheLimit) {
    Frame();
    eng::Collider* wall = Wall("Untagged");
    // The limit is 2, so the third counted hit passes it. The three hits on "Bullet" objects leave
    // the count at 3, not 6.
    for (int i = 0; i < 3; ++i) {
        Hit(wall);
        Hit(Wall("Bullet"));  // other bullets are not counted
    }
    EXPECT_EQ(bullet->collisions, 3);
    // The handler only counts; the limit is looked at in the next frame.
    EXPECT_FALSE(bullet->IsInvoking("Delay"));
    Frame();
    EXPECT_TRUE(bullet->IsInvoking("Delay"));
    // A frame lasts about 0.0156 s, so four make 0.0625 s, just past the delay.
    Frames(4);  // removed 0.05 s later
    EXPECT_TRUE(Gone());
}

class CustomBulletTouch : public CustomBulletTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CustomBulletTouch, TouchingAnEnemyExplodesOnlyWhenAskedTo) {
    const bool explodeOnTouch = GetParam();
    bullet->explodeOnTouch = explodeOnTouch;
    Frame();
    Hit(Wall("Enemy"));
    // One hit is under the limit of 2, so only explodeOnTouch can have started the delay.
    EXPECT_EQ(bullet->collisions, 1);
    EXPECT_EQ(bullet->IsInvoking("Delay"), explodeOnTouch);
}

INSTANTIATE_TEST_SUITE_P(ExplodeOnTouch, CustomBulletTouch, ::testing::Bool());

TEST_F(CustomBulletTest, ExplodesOnceAtTheEndOfItsLifePushingBodiesOnTheEnemyLayers) {
    WriteAsset("templates/Boom.json", R"({"template": {"name": "Boom", "components": []}})");
    bullet->explosion = eng::Resources::LoadAsset<eng::GameObject>("templates/Boom");
    bullet->maxLifetime = 0.1f;
    auto target = [](const char* layer, glm::vec3 at) {
        eng::GameObject* go = eng::GameObject::Create(layer);
        go->SetLayer(eng::LayerMask::NameToLayer(layer));
        go->transform()->SetPosition(at);
        go->AddComponent<eng::SphereCollider>();
        auto* rb = go->AddComponent<eng::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    };
    // Only the first target meets both conditions: 2 units away within the range of 5, and on a
    // masked layer. The second is on the layer but 20 units off; the third is near but on Default.
    eng::Rigidbody* near = target("Monster", {2, 0, 0});
    eng::Rigidbody* far = target("Monster", {20, 0, 0});
    eng::Rigidbody* other = target("Default", {0, 0, 2});
    Frames(7);  // 0.109 s
    EXPECT_TRUE(bullet->IsInvoking("Delay"));
    // Two more frames add 0.031 s, less than the 0.05 s delay. The bullet still exists with its
    // life over, so a repeated explosion would show up as a second Boom.
    Frames(2);
    EXPECT_GT(near->velocity().x, 0);
    EXPECT_EQ(far->velocity(), glm::vec3(0));
    EXPECT_EQ(other->velocity(), glm::vec3(0));
    int booms = 0;
    // The loaded template may sit among the runtime's objects too, so only live copies are
    // counted.
    for (auto& go : rt->objects)
        if (go && !go->IsTemplate() && go->name() == "Boom(Clone)") ++booms;
    EXPECT_EQ(booms, 1);
}

}  // namespace
