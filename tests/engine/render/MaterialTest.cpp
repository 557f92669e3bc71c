/*
 * Checks which material a MeshRenderer holds and when it gets a copy of its own: material() swaps
 * in a private copy when it first reads a shared one, while sharedMaterial() returns what is set
 * without copying. The other tests cover lists passed by value, cloning, and a scene file whose
 * asset reference must resolve to the very object Resources returns.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Material;
using eng::MeshRenderer;

class MaterialTest : public EngineTest {
public:
    // Nothing is copied here, so two renderers made with one material share it until one of them
    // reads material().
    MeshRenderer* Renderer(const char* name, Material* m) {
        auto* r = eng::GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(MaterialTest, ReadingTheMaterialGivesEachRendererItsOwnCopyOnce) {
    Material* shared = Material::Create("Body");
    shared->SetFloat("_Dissolve", 0);
    MeshRenderer* a = Renderer("A", shared);
    MeshRenderer* b = Renderer("B", shared);

    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // the second read keeps the same copy
    EXPECT_EQ(a->sharedMaterial(), own);
    // The write must stay in a's copy. b has not read its material yet, so its own copy, made
    // further down, still starts from 0.
    own->SetFloat("_Dissolve", 0.7f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 0);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(b->material()->GetFloat("_Dissolve"), 0);
}

TEST_F(MaterialTest, SettingASharedMaterialIsNotCopiedUntilRead) {
    Material* body = Material::Create("Body");
    Material* freeze = Material::Create("Freeze");
    MeshRenderer* r = Renderer("R", body);
    Material* own = r->material();
    r->SetMaterial(freeze);
    EXPECT_EQ(r->sharedMaterial(), freeze);
    // Putting the saved material back restores exactly what was shown.
    r->SetMaterial(own);
    // Addresses are compared, so a renderer that cloned again a copy it already owned would fail
    // here.
    EXPECT_EQ(r->material(), own);
    // With no material set there is nothing to copy, and the read gives null.
    EXPECT_TRUE(Renderer("Empty", nullptr)->material() == nullptr);
}

TEST_F(MaterialTest, MaterialListsAreCopiesBothWays) {
    Material* a = Material::Create("A");
    Material* b = Material::Create("B");
    MeshRenderer* r = Renderer("R", a);
    std::vector<Material*> list = r->materials();
    list.push_back(b);
    EXPECT_EQ(r->materials().size(), 1u);  // editing the copy changes nothing
    r->SetMaterials(list);
    // Emptying the caller's list right after the call shows that the renderer stored its own list
    // and not a reference to this one.
    list.clear();
    ASSERT_EQ(r->materials().size(), 2u);
    EXPECT_EQ(r->materials()[1], b);
}

TEST_F(MaterialTest, CloneCopiesEveryPropertyAndUnsetFloatsReadZero) {
    Material* m = Material::Create("Arrow");
    m->color = {0.2f, 0.4f, 0.6f, 0.5f};
    m->textureScale = {3, 1};
    m->textureOffset = {-0.5f, 0};
    m->shading = eng::ShadingModel::Unlit;
    m->SetInt("_StencilComp", 6);
    Material* c = m->Clone();
    EXPECT_EQ(c->color, m->color);
    EXPECT_EQ(c->textureScale, m->textureScale);
    EXPECT_EQ(c->textureOffset, m->textureOffset);
    EXPECT_EQ(c->shading, eng::ShadingModel::Unlit);
    EXPECT_EQ(c->GetInt("_StencilComp"), 6);
    EXPECT_FLOAT_EQ(c->GetFloat("_Missing"), 0);
    EXPECT_FALSE(c->HasProperty("_Missing"));
    EXPECT_TRUE(c->blends());  // half alpha
}

TEST_F(MaterialTest, SceneRenderersTakeMaterialAssetsFromData) {
    WriteAsset(
        "materials/grass.json",
        R"({"type": "Material", "fields": {"color": [0.4, 0.7, 0.3, 1], "floats": {"_Dissolve": 0}}})");
    WriteAsset("scenes/Field.json", R"({"objects": [{"name": "Ground", "components": [
        {"type": "PrimitiveMesh", "fields": {"shape": "Plane", "size": [10, 1, 10]}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/grass"}]}}]}]})");
    eng::SceneManager::LoadScene("Field");
    // The frames give the scene time to create its objects and build the plane's mesh before they
    // are looked up.
    Frames(3);
    auto* r = eng::FindObjectOfType<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->sharedMaterial(), eng::Resources::LoadAsset<Material>("materials/grass"));
    EXPECT_FLOAT_EQ(r->sharedMaterial()->color.y, 0.7f);
    ASSERT_NE(r->meshToDraw(), nullptr);
    // Two triangles that share no corners make the flat rectangle: 2 * 3 = 6.
    EXPECT_EQ(r->meshToDraw()->vertexCount(), 6);
}

}  // namespace
