/*
 * Draws small scenes through the software path, from game objects to a FrameBuilder plan to a 64 x
 * 64 image, and checks pixels of the result. The fixture's camera has no fog and a known
 * background, so expected colours can be worked out by hand. Draw builds a new plan from the scene
 * as it stands, so a test may change objects between two pictures. The tests cover depth order,
 * lighting, blending, the near plane, edge smoothing and an empty size.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::GameObject;
using eng::Material;

// A camera at the origin looking along +z at a small square picture.
class SoftwareRasterizerTest : public EngineTest {
public:
    static constexpr int kSize = 64;

    void SetUp() override {
        // This override replaces the base version, so the engine's own preparation has to be
        // called, and before any object is created.
        EngineTest::SetUp();
        eng::UiSystem::Get().SetScreenSize({kSize, kSize});
        camera = GameObject::Create("Camera")->AddComponent<eng::Camera>();
        // Fog would shift colours with distance, and the tests compare many of them exactly.
        camera->fogDensity = 0;
        // In bytes this is 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, the sky colour the
        // tests look for.
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }
    // Unlit by default, so the colour reaches the picture unchanged; a test that wants shading
    // asks for Lit.
    Material* Colour(const char* name, glm::vec4 c, eng::ShadingModel shading = eng::ShadingModel::Unlit) {
        Material* m = Material::Create(name);
        m->color = c;
        m->shading = shading;
        return m;
    }
    GameObject* Shape(const char* name, std::shared_ptr<eng::Mesh> mesh, glm::vec3 at, Material* m) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::MeshFilter>()->SetMesh(std::move(mesh));
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }
    eng::RgbaImage Draw(bool clear = false, int samples = 1) {
        eng::FramePlan plan;
        eng::FrameBuilder::Build(*camera, false, plan);
        return eng::SoftwareRasterizer::Draw(plan, kSize, kSize, samples, clear);
    }
    static glm::ivec4 At(const eng::RgbaImage& image, int x, int y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    eng::Camera* camera = nullptr;
};

TEST_F(SoftwareRasterizerTest, AnUnlitBoxShowsItsColourWhereItStandsAndTheSkyElsewhere) {
    Shape("Box", eng::Primitives::Box({1, 1, 1}), {0, 0, 5}, Colour("Red", {1, 0, 0, 1}));
    const eng::RgbaImage image = Draw();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_EQ(At(image, 32, 32), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(image, 2, 2), glm::ivec4(51, 102, 153, 255));
    // Cleared, what nothing covers is see-through.
    EXPECT_EQ(At(Draw(true), 2, 2).w, 0);
}

TEST_F(SoftwareRasterizerTest, ANearerShapeHidesAFartherOneWhateverTheOrderOfDrawing) {
    Shape("Far", eng::Primitives::Box({6, 6, 2}), {0, 0, 8}, Colour("Green", {0, 1, 0, 1}));
    // The front face of this box reaches 0.5 sideways at depth 3.5, a slope of 0.14, while the far
    // one reaches 3 at depth 7, a slope of 0.43. A view ray between those slopes misses the near
    // box and still meets the far one.
    Shape("Near", eng::Primitives::Box({1, 1, 1}), {0, 0, 4}, Colour("Blue", {0, 0, 1, 1}));
    const eng::RgbaImage image = Draw();
    EXPECT_EQ(At(image, 32, 32), glm::ivec4(0, 0, 255, 255));
    // Beside the near box the far one shows.
    EXPECT_EQ(At(image, 32 + 12, 32), glm::ivec4(0, 255, 0, 255));
}

TEST_F(SoftwareRasterizerTest, ASphereLitFromTheSunIsBrightOnItsSunnySideAndDarkOnTheOther) {
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({0, 90, 0});  // shining along +x
    sun->AddComponent<eng::Light>();
    Shape("Ball", eng::Primitives::Sphere(1.5f, 16), {0, 0, 5},
          Colour("White", {1, 1, 1, 1}, eng::ShadingModel::Lit));
    const eng::RgbaImage image = Draw();
    // Both columns are 12 from the centre, so they see mirrored points of the ball and differ only
    // by the light.
    const glm::ivec4 left = At(image, 20, 32), right = At(image, 44, 32);
    EXPECT_GT(left.x, right.x + 40) << "the side facing the sun (-x, on the left) is the bright one";
    EXPECT_EQ(At(image, 32, 32).w, 255);
}

TEST_F(SoftwareRasterizerTest, ASeeThroughShapeMixesWithWhatIsBehindIt) {
    GameObject* back =
        Shape("Back", eng::Primitives::Box({4, 4, 1}), {0, 0, 8}, Colour("Black", {0, 0, 0, 1}));
    Shape("Glass", eng::Primitives::Box({1, 1, 1}), {0, 0, 4}, Colour("Glass", {1, 1, 1, 0.5f}));
    const glm::ivec4 mixed = At(Draw(), 32, 32);
    // Half of white over black is 255 * 0.5 = 127.5, and the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(mixed.x, 128, 2);
    EXPECT_EQ(mixed.w, 255);
    // Over nothing, a half see-through surface keeps its colour at half cover.
    back->SetActive(false);
    const glm::ivec4 alone = At(Draw(true), 32, 32);
    // The colour stays at full 255 while alpha alone carries the half cover, so the picture is not
    // premultiplied by alpha.
    EXPECT_EQ(alone.x, 255);
    EXPECT_NEAR(alone.w, 128, 2);
}

TEST_F(SoftwareRasterizerTest, ShapesBehindOrAcrossTheNearPlaneDrawOnlyWhatIsInFront) {
    Shape("Behind", eng::Primitives::Box({1, 1, 1}), {0, 0, -5}, Colour("Red", {1, 0, 0, 1}));
    // The camera sits at the centre of this box, whose sides reach 10 each way, so some faces run
    // from in front of the camera to behind it. Such triangles must be cut at the near plane
    // before the divide by depth, or the points behind would project mirrored.
    Shape("Across", eng::Primitives::Box({20, 20, 20}), {0, 0, 0}, Colour("Blue", {0, 0, 1, 1}));
    // Only the inside of the big box is ahead, and its faces look away: nothing drawn.
    const eng::RgbaImage image = Draw();
    EXPECT_EQ(At(image, 32, 32), glm::ivec4(51, 102, 153, 255));
    EXPECT_TRUE(image.IsValid());
}

TEST_F(SoftwareRasterizerTest, SamplesSmoothTheEdgesAndNoPictureForNoSize) {
    // The offset keeps the box from lining up evenly with the pixel grid, so its edges cut through
    // pixels.
    Shape("Box", eng::Primitives::Box({1, 1, 1}), {0.3f, 0.2f, 5}, Colour("Red", {1, 0, 0, 1}));
    const eng::RgbaImage sharp = Draw(true, 1), smooth = Draw(true, 4);
    int partial = 0;
    // Starting at 3 in steps of 4 visits the alpha bytes. On a cleared picture they hold the
    // cover, which lies between 0 and 255 where some of a pixel's samples hit the box.
    for (size_t i = 3; i < smooth.pixels.size(); i += 4)
        if (smooth.pixels[i] > 0 && smooth.pixels[i] < 255) ++partial;
    EXPECT_GT(partial, 0);
    // A single sample either hits or misses, so no value in between may appear.
    for (size_t i = 3; i < sharp.pixels.size(); i += 4)
        EXPECT_TRUE(sharp.pixels[i] == 0 || sharp.pixels[i] == 255);
    eng::FramePlan plan;
    EXPECT_FALSE(eng::SoftwareRasterizer::Draw(plan, 0, 10).IsValid());
}

}  // namespace
