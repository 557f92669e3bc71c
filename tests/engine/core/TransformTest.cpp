#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public EngineTest {};

TEST_F(Transforms, EulerConventionYawTurnsForwardToRight) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    for (const Case& c :
         {Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, -90, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}},
          Case{{0, 180, 0}, {0, 0, -1}}, Case{{0, 0, 90}, {0, 0, 1}}}) {
        ExpectNear(eng::QuatFromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
}

TEST_F(Transforms, EulerRoundTripsThroughQuaternions) {
    for (glm::vec3 e : {glm::vec3(22.5f, 40, 0), glm::vec3(10, 200, 30), glm::vec3(0, 359, 0),
                        glm::vec3(300, 15, 345), glm::vec3(89, 10, 0)}) {
        glm::quat q = eng::QuatFromEuler(e);
        glm::quat back = eng::QuatFromEuler(eng::EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(eng::EulerFromQuat(eng::QuatFromEuler({22.5f, -15, 0})), {22.5f, 345, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    auto* parent = eng::GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = eng::GameObject::Create("c");
    child->transform()->SetPosition({10, 0, 4});

    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {10, 0, 4});
    ExpectNear(child->transform()->localPosition(), {-2, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});

    child->transform()->SetParent(nullptr, false);
    ExpectNear(child->transform()->position(), {-2, 0, 0});  // local values kept as world ones
}

TEST_F(Transforms, ParentAndResetPutsTheChildOnThePoint) {
    auto* hand = eng::GameObject::Create("hand");
    hand->transform()->SetPosition({1, 2, 3});
    auto* sword = eng::GameObject::Create("sword");
    sword->transform()->SetPosition({9, 9, 9});
    sword->transform()->SetLocalScale({3, 3, 3});
    sword->transform()->SetParentAndReset(hand->transform());
    ExpectNear(sword->transform()->position(), {1, 2, 3});
    ExpectNear(sword->transform()->localScale(), {1, 1, 1});
}

TEST_F(Transforms, NegativeAndNonUniformScaleMapPoints) {
    auto* go = eng::GameObject::Create("fist");
    go->transform()->SetLocalScale({-2, 1, 0.5f});
    ExpectNear(go->transform()->TransformPoint({1, 1, 1}), {-2, 1, 0.5f});
    ExpectNear(go->transform()->InverseTransformPoint({-2, 1, 0.5f}), {1, 1, 1});
}

TEST_F(Transforms, LookAtFacesThePointWithUpKept) {
    auto* go = eng::GameObject::Create("b");
    go->transform()->LookAt(glm::vec3(0, 0, -5));
    ExpectNear(go->transform()->forward(), {0, 0, -1});
    ExpectNear(go->transform()->up(), {0, 1, 0});
    go->transform()->LookAt(glm::vec3(0, 10, 0));  // straight up: still a valid rotation
    ExpectNear(go->transform()->forward(), {0, 1, 0});
}

TEST_F(Transforms, SiblingOrderAndCycleGuard) {
    auto* p = eng::GameObject::Create("p");
    auto* a = eng::GameObject::Create("a");
    auto* b = eng::GameObject::Create("b");
    a->transform()->SetParent(p->transform());
    b->transform()->SetParent(p->transform());
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform()->Find("a"), a->transform());
    p->transform()->SetParent(a->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivates) {
    auto* hidden = eng::GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* go = eng::GameObject::Create("go");
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
