// Copies of code-built parts, live model containers and pooled effects are
// drawn with the meshes their originals show, shared rather than rebuilt.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::GameObject;
using DrawnMeshes = std::map<float, const eng::Mesh*>;  // by the x of the drawn object

// A camera at the origin looking along +z; everything is placed at z = 10.
class CopyDrawTest : public EngineTest {
public:
    // The base set-up must run first, as the camera object is created in the engine it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({640, 480});
        camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    }
    // Position is set after parenting and in world space, so x is where the part is drawn even
    // under a moved parent.
    static GameObject* CodeBuiltPart(const char* name, float x, eng::Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition({x, 0, 10});
        go->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box({1, 1, 1}));
        go->AddComponent<eng::MeshRenderer>();
        return go;
    }
    // Builds a frame plan without showing it and reads back which mesh stands where.
    DrawnMeshes Drawn() {
        eng::FramePlan plan;
        eng::FrameBuilder::Build(*camera, false, plan);
        DrawnMeshes out;
        // Column 3 of the model matrix is the translation. Objects sharing an x would overwrite
        // each other here, so tests must give each its own, in values a float holds exactly
        // because they are used as map keys.
        for (const auto& d : plan.opaque) out[d.model[3].x] = d.mesh.get();
        return out;
    }
    eng::Camera* camera = nullptr;
};

TEST_F(CopyDrawTest, CopyOfACodeBuiltPartDrawsTheSameMesh) {
    GameObject* part = CodeBuiltPart("Part", 0);
    const eng::Mesh* mesh = part->GetComponent<eng::MeshFilter>()->mesh();
    // glm's quaternion constructor takes w first, so this is no rotation.
    Instantiate(part, glm::vec3(3, 0, 10), glm::quat(1, 0, 0, 0));
    // Meshes are compared by pointer: an equal but rebuilt mesh would fail.
    EXPECT_EQ(Drawn(), (DrawnMeshes{{0.f, mesh}, {3.f, mesh}}));
}

TEST_F(CopyDrawTest, CopyOfALiveModelContainerDrawsEveryPartWithItsMesh) {
    // The container has no mesh; its three parts get theirs in different ways: set on a skinned
    // renderer, described by a primitive shape, and set on a mesh filter. They stand at x 0, 1 and
    // 2.
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetPosition({0, 0, 10});
    auto* body = GameObject::Create("Body");
    body->transform()->SetParent(model->transform(), false);
    auto bodyMesh = eng::Primitives::Box({1, 2, 1});
    body->AddComponent<eng::SkinnedMeshRenderer>()->SetSharedMesh(bodyMesh);
    auto* head = GameObject::Create("Head");
    head->transform()->SetParent(model->transform(), false);
    head->transform()->SetLocalPosition({1, 0, 0});
    head->AddComponent<eng::PrimitiveMesh>()->shape = eng::PrimitiveShape::Sphere;
    head->AddComponent<eng::MeshRenderer>();
    CodeBuiltPart("Hat", 2, model->transform());
    DrawnMeshes original = Drawn();
    ASSERT_EQ(original.size(), 3u);

    Instantiate(model, glm::vec3(4, 0, 10), glm::quat(1, 0, 0, 0));
    DrawnMeshes both = Drawn();
    ASSERT_EQ(both.size(), 6u);
    // The copy stands 4 to the right, so the parts at 0, 1 and 2 reappear at 4, 5 and 6.
    for (float x : {0.f, 1.f, 2.f}) EXPECT_EQ(both[x + 4], both[x]) << "part at x " << x;
    EXPECT_EQ(both[0], bodyMesh.get());
}

TEST_F(CopyDrawTest, CopiesOfATemplateShareTheMeshItsDataDescribes) {
    WriteAsset("props/Rock.json", R"({"template": {"name": "Rock", "components": [
        {"type": "PrimitiveMesh", "fields": {"shape": "Cone", "radius": 1, "height": 2}},
        {"type": "MeshRenderer"}]}})");
    auto* rock = eng::Resources::LoadAsset<GameObject>("props/Rock");
    ASSERT_NE(rock, nullptr);
    Instantiate(rock, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
    Instantiate(rock, glm::vec3(3, 0, 10), glm::quat(1, 0, 0, 0));
    DrawnMeshes drawn = Drawn();
    // Checked before indexing, because operator[] on a map would insert a null entry for a missing
    // x and two nulls would compare equal.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], nullptr);
    EXPECT_EQ(drawn[3], drawn[0]);
}

TEST_F(CopyDrawTest, PooledEffectBuiltInCodeIsDrawnAtEverySpawn) {
    GameObject* effect = CodeBuiltPart("Hit", 0);
    // The original is switched off so that it is not drawn at x 0; the spawned copies must be
    // drawn nevertheless.
    effect->SetActive(false);
    const eng::Mesh* mesh = effect->GetComponent<eng::MeshFilter>()->mesh();
    eng::Pool* pool = eng::PoolRegistry::Create("GameEffect");
    const glm::quat still(1, 0, 0, 0);
    auto first = pool->Spawn(effect, {1, 0, 10}, still);
    auto second = pool->Spawn(effect, {2, 0, 10}, still);
    ASSERT_TRUE(second.IsOut());
    EXPECT_EQ(Drawn(), (DrawnMeshes{{1.f, mesh}, {2.f, mesh}}));
    pool->Despawn(first);
    auto third = pool->Spawn(effect, {3, 0, 10}, still);
    ASSERT_TRUE(third.IsOut());
    // Three spawns but two instances: the third reuses the one just despawned, which must be drawn
    // at its new place with the same mesh.
    EXPECT_EQ(pool->InstanceCount(effect), 2);
    EXPECT_EQ(Drawn(), (DrawnMeshes{{2.f, mesh}, {3.f, mesh}}));
}

}  // namespace
