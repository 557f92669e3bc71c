// The ground of an island drawn from a height grid is the ground the capsule,
// the rays and the navigation bake stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/TerrainCollider.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kColumns = 41;
constexpr float kCell = 1;

// Rolling hills up to about 3 high, slopes within 30 degrees.
float HillHeight(float x, float z) {
    return 1.5f + 0.9f * std::sin(0.35f * x) * std::cos(0.3f * z) + 0.6f * std::sin(0.21f * (x + z));
}

class TerrainGroundTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        std::string heights;
        for (int r = 0; r < kColumns; ++r)
            for (int c = 0; c < kColumns; ++c) {
                float x = (static_cast<float>(c) - (kColumns - 1) / 2.0f) * kCell;
                float z = (static_cast<float>(r) - (kColumns - 1) / 2.0f) * kCell;
                heights += (heights.empty() ? "" : ", ") + std::to_string(HillHeight(x, z));
            }
        WriteAsset("scenes/Hills.json", R"({"objects": [{"name": "Ground", "layer": 1, "components": [
            {"type": "TerrainCollider", "fields": {"columns": )" +
                                            std::to_string(kColumns) + R"(, "cellSize": 1, "heights": [)" +
                                            heights + R"(]}},
            {"type": "PrimitiveMesh", "fields": {"shape": "Terrain"}},
            {"type": "MeshRenderer"}]}]})");
    }

    void LoadHills() {
        eng::SceneManager::LoadScene("Hills");
        auto* collider = eng::FindObjectOfType<eng::TerrainCollider>();
        ASSERT_NE(collider, nullptr);
        ground = collider->gameObject();
        auto* filter = ground->GetComponent<eng::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        drawn = filter->mesh();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->triangles().size(), size_t{(kColumns - 1) * (kColumns - 1) * 6});
    }

    // How far `p` is from the drawn triangles.
    float DistanceToDrawn(const glm::vec3& p) const {
        const auto& v = drawn->vertices();
        const auto& t = drawn->triangles();
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            best = std::min(
                best, glm::length(p - eng::detail::ClosestOnTriangle(p, v[t[i]], v[t[i + 1]], v[t[i + 2]])));
        return best;
    }
    // The drawn surface's height above (x, z): the highest drawn triangle a vertical line crosses.
    float DrawnHeight(float x, float z) const {
        const auto& v = drawn->vertices();
        const auto& t = drawn->triangles();
        float best = -std::numeric_limits<float>::infinity();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::vec3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
            float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::abs(d) < 1e-9f) continue;
            float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
            float w = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
            if (u < -1e-5f || w < -1e-5f || u + w > 1 + 1e-5f) continue;
            best = std::max(best, a.y + u * (b.y - a.y) + w * (c.y - a.y));
        }
        return best;
    }

    eng::GameObject* ground = nullptr;
    const eng::Mesh* drawn = nullptr;
};

TEST_F(TerrainGroundTest, CapsuleWalksOverTheDrawnHillsWithoutSinkingOrFloating) {
    LoadHills();
    auto* go = eng::GameObject::Create("Player");
    go->SetLayer(4);
    go->transform()->SetPosition({-15, 6, -12});
    auto* capsule = go->AddComponent<eng::CharacterController>();
    const glm::vec3 velocity(4, 0, 3);
    int grounded = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 64 * 7; ++i) {
        capsule->Move(glm::vec3(velocity.x, -8, velocity.z) * kFrame);
        Frame();
        if (!capsule->isGrounded()) continue;
        ++grounded;
        // The lower sphere of the capsule rests on the drawn triangles: its
        // radius away from them, give or take the skin.
        glm::vec3 foot = go->transform()->position() + capsule->center() -
                         glm::vec3(0, capsule->height() / 2 - capsule->radius(), 0);
        float gap = DistanceToDrawn(foot) - capsule->radius();
        ASSERT_GT(gap, -0.02f) << "sinks at frame " << i;
        ASSERT_LT(gap, 0.08f) << "floats at frame " << i;
        lowest = std::min(lowest, go->transform()->position().y);
        highest = std::max(highest, go->transform()->position().y);
    }
    EXPECT_GT(grounded, 64 * 6);
    EXPECT_GT(go->transform()->position().x, 10);
    EXPECT_GT(highest - lowest, 1.5f) << "the walk went over hills";
}

TEST_F(TerrainGroundTest, GroundRaysHitTheDrawnSurface) {
    LoadHills();
    const int groundOnly = 1 << 1;
    for (float x = -18; x <= 18; x += 2.7f)
        for (float z = -18; z <= 18; z += 3.1f) {
            eng::RaycastHit hit;
            ASSERT_TRUE(eng::Physics::Raycast({x, 20, z}, {0, -1, 0}, hit, 40, groundOnly));
            EXPECT_NEAR(hit.point.y, DrawnHeight(x, z), 1e-3f) << x << ", " << z;
        }
}

TEST_F(TerrainGroundTest, BakedNavigationMeshCoversTheSameHills) {
    eng::NavMeshData baked;
    const eng::NavMeshBuildSettings settings;
    ASSERT_TRUE(eng::NavMeshBaker::BakeScene("Hills", settings, &baked));
    EXPECT_GT(baked.polygonCount, 0);
    LoadHills();
    // Away from the edge, every point of the drawn hills has the mesh right above it.
    int samples = 0;
    float worst = 0, sum = 0;
    for (float x = -18; x <= 18; x += 1.3f)
        for (float z = -18; z <= 18; z += 1.7f) {
            const float h = DrawnHeight(x, z);
            eng::NavMeshHit hit;
            ASSERT_TRUE(eng::NavMesh::SamplePosition({x, h, z}, hit, 1, eng::NavMesh::AllAreas))
                << x << ", " << z;
            EXPECT_LT(glm::length(glm::vec2(hit.position.x - x, hit.position.z - z)), 0.05f)
                << x << ", " << z;
            const float error = std::abs(hit.position.y - h);
            worst = std::max(worst, error);
            sum += error;
            ++samples;
        }
    // The bake measures heights in cells (the top of each column of cells,
    // then its detail error), so the mesh lies a cell or two above the hills;
    // ground it was not baked from would be metres off.
    EXPECT_LT(worst, 4 * settings.cellHeight);
    EXPECT_LT(sum / static_cast<float>(samples), 2 * settings.cellHeight);
    EXPECT_GT(samples, 500);
}

}  // namespace
