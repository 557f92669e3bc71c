/*
 * Pins down the transform hierarchy: the Euler convention, what reparenting keeps, sibling order,
 * active state and cached world values. The small tests each build a few objects through
 * GameObject::Create and compare against poses worked out by hand. The long one at the end writes
 * to a chain of four transforms in many ways, and after each write compares world values with ones
 * recomputed from the local values by FromScratch. Versions are checked alongside, so a change
 * must be both visible in the reads and announced to the nodes below it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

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
    // Forward is +Z. Positive yaw turns it to +X, positive pitch tips it down to -Y, and roll
    // spins around it and leaves it in place.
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
        // Different angle triples can describe one rotation, so the quaternions are compared
        // instead of the angles. The absolute value is needed because q and -q are the same
        // rotation and their dot product is -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Angles come back without a minus sign: -15 reads as 345.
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
    // The child lies (0, 0, 4) from the parent. Undoing the parent's yaw of 90 gives (-4, 0, 0),
    // and undoing its scale of 2 gives (-2, 0, 0). The world scale of 1 is likewise kept by
    // halving the local one.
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
    // The world pose and scale set above are dropped: local values go back to identity, so the
    // child lands exactly on the parent.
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
    // The view direction is parallel to the usual up vector here, so their cross product is zero
    // and gives no sideways axis.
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
    // a is already a child of p, so this would close a loop and walks up the parents would never
    // end. The call must be refused, leaving p a root and an error in the log.
    p->transform()->SetParent(a->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_FALSE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivates) {
    auto* hidden = eng::GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* go = eng::GameObject::Create("go");
    go->transform()->SetParent(hidden->transform());
    // The object's own active flag was never changed; its parent's state alone decides this, which
    // is why detaching it brings it back.
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

// World values computed from scratch down the parent chain, to hold the cached ones against.
struct Expected {
    glm::mat4 matrix{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};
// Reads local values and parent links only, never the cached world values under test. A point is
// scaled first, then rotated, then moved, and the parent's matrix goes on the left. Scale is a
// plain product per axis that ignores rotation, as lossyScale is expected to be; under a
// non-uniform scale it needn't match the lengths of the matrix's columns.
Expected FromScratch(const eng::Transform* t) {
    Expected up = t->parent() ? FromScratch(t->parent()) : Expected{};
    glm::mat4 local = glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                      glm::scale(glm::mat4(1), t->localScale());
    return {up.matrix * local, up.rotation * t->localRotation(), up.scale * t->localScale()};
}

// Every write at every depth of a four-deep chain (and a move to another
// parent and back) is seen by the next read of each node, with caches warmed
// by a read before each write, and every node below the write reports a new version.
TEST_F(Transforms, ReadsAfterWritesAtEveryDepthAreNeverStale) {
    std::vector<eng::Transform*> chain;
    for (int d = 0; d < 4; ++d) {
        auto* t = eng::GameObject::Create("n" + std::to_string(d))->transform();
        if (!chain.empty()) t->SetParent(chain.back(), false);
        t->SetLocalPosition({1, 0.5f * static_cast<float>(d), 0});
        chain.push_back(t);
    }
    auto* other = eng::GameObject::Create("other")->transform();
    other->SetPosition({-5, 2, 7});
    other->SetEulerAngles({0, 45, 0});
    other->SetLocalScale({2, 2, 2});
    auto* sibling = eng::GameObject::Create("sibling")->transform();
    // Hangs under the root beside chain[1], so a write to the root must reach it and a write
    // deeper in the chain must not.
    sibling->SetParent(chain[0], false);

    struct Write {
        std::string name;
        std::function<void(eng::Transform*)> apply;
    };
    // Nothing is reset between writes, so each starts from the pose the earlier ones left, and the
    // relative ones (local position, translate, rotate) add to it.
    const std::vector<Write> writes = {
        {"local position",
         [](eng::Transform* t) { t->SetLocalPosition(t->localPosition() + glm::vec3(0.5f, -1, 2)); }},
        {"world position",
         [](eng::Transform* t) {
             t->SetPosition({3, 4, 5});
         }},
        {"local rotation",
         [](eng::Transform* t) {
             t->SetLocalEulerAngles({10, 30, 5});
         }},
        {"world rotation",
         [](eng::Transform* t) {
             t->SetRotation(eng::QuatFromEuler({0, -60, 20}));
         }},
        {"uniform scale",
         [](eng::Transform* t) {
             t->SetLocalScale({3, 3, 3});
         }},
        {"non-uniform scale",
         [](eng::Transform* t) {
             t->SetLocalScale({-1, 2, 0.5f});
         }},
        {"translate",
         [](eng::Transform* t) {
             t->Translate({0, 0, 1});
         }},
        {"rotate",
         [](eng::Transform* t) {
             t->Rotate({0, 90, 0});
         }},
        {"look at", [](eng::Transform* t) { t->LookAt(glm::vec3(10, 3, -4)); }},
        {"position and rotation",
         [](eng::Transform* t) {
             t->SetPositionAndRotation({-2, 1, 1}, eng::QuatFromEuler({45, 0, 0}));
         }},
    };
    // Serves twice: it verifies the current values, and by reading them it fills the caches, so
    // that the next write has something to invalidate.
    auto check = [&](const std::string& what) {
        for (size_t d = 0; d < chain.size(); ++d) {
            SCOPED_TRACE(what + ", read at depth " + std::to_string(d));
            Expected e = FromScratch(chain[d]);
            // GLM matrices are indexed by column first, so [3] is the translation column.
            ExpectNear(chain[d]->position(), glm::vec3(e.matrix[3]));
            EXPECT_NEAR(std::abs(glm::dot(chain[d]->rotation(), e.rotation)), 1.0f, 1e-5f);
            ExpectNear(chain[d]->lossyScale(), e.scale);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(chain[d]->localToWorldMatrix()[c][r], e.matrix[c][r], 1e-4f);
            // A round trip through both directions fails if the inverse is stale while the matrix
            // is fresh. The tolerance is wider because rounding grows with scale: once the uniform
            // scale is set at all four depths, the last node's is 3 * 3 * 3 * 3 = 81.
            ExpectNear(chain[d]->InverseTransformPoint(chain[d]->TransformPoint({1, 2, 3})), {1, 2, 3},
                       1e-3f);
        }
    };
    for (const Write& w : writes) {
        for (size_t depth = 0; depth < chain.size(); ++depth) {
            check("before " + w.name);
            std::vector<uint64_t> versions;
            // Taken after the warming reads and right before the write, so a difference can be put
            // down to the write alone.
            for (eng::Transform* t : chain) versions.push_back(t->Version());
            uint64_t siblingVersion = sibling->Version();
            w.apply(chain[depth]);
            std::string what = w.name + " at depth " + std::to_string(depth);
            check(what);
            // Works in both directions: nodes from the written depth down must change version, and
            // those above must keep theirs. For a write at depth 2, nodes 2 and 3 change while 0
            // and 1 don't.
            for (size_t d = 0; d < chain.size(); ++d)
                EXPECT_EQ(chain[d]->Version() != versions[d], d >= depth)
                    << what << ", version at depth " << d;
            EXPECT_EQ(sibling->Version() != siblingVersion, depth == 0) << what << ", sibling's version";
            // The write held where it was asked, in world space where it was a world write.
            if (w.name == "world position") ExpectNear(chain[depth]->position(), {3, 4, 5});
        }
    }
    // Moving a subtree between parents, keeping the world pose or the local values.
    for (bool keepWorld : {true, false}) {
        // Starts at 1 because each node is put back under chain[depth - 1], which the root doesn't
        // have.
        for (size_t depth = 1; depth < chain.size(); ++depth) {
            check("before reparenting");
            // The deepest node is watched, so the pose must be kept through the whole moved
            // subtree, not just at the node that was moved.
            glm::vec3 world = chain.back()->position();
            chain[depth]->SetParent(other, keepWorld);
            check("moved under another parent");
            if (keepWorld) ExpectNear(chain.back()->position(), world, 1e-3f);
            // Writing to the new parent after the move shows that the subtree now follows it; a
            // node still tied to its old parent would keep stale values here.
            other->SetPosition(other->position() + glm::vec3(1, 0, 0));
            other->SetLocalScale({1, 3, 1});
            check("new parent moved");
            chain[depth]->SetParent(chain[depth - 1], keepWorld);
            check("moved back");
            chain[depth]->SetParent(nullptr, keepWorld);
            check("made a root");
            // Rebuilds the chain for the next depth, though this node now has an identity local
            // pose in place of the one it started with.
            chain[depth]->SetParentAndReset(chain[depth - 1]);
            check("put back with its pose reset");
        }
    }
}

}  // namespace
