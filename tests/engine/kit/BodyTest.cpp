/*
 * Checks how a BodyPlan loaded from JSON is validated and mirrored, and how a Body built from it
 * makes its parts, anchors, materials and meshes. The fixture writes a small stick-figure plan to
 * the test assets and loads it before each test. Bodies are then made in three ways, by
 * Body::Create, by copying a live body and by instantiating a template, and all must end with one
 * correct set of parts. The plan also serves as the animator's avatar, so part names resolve to
 * transform paths such as Hips/Chest/Arm.R.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/MeshFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/kit/Body.h"
#include "support/EngineFixture.h"

namespace {

// A stick figure: hips, a chest, one arm authored on the left and mirrored,
// a hair slot, and the anchors that hang off them.
constexpr const char* kPlan = R"({"type": "BodyPlan", "fields": {
  "parts": [
    {"name": "Hips", "position": [0, 1, 0], "size": [0.4, 0.2, 0.3], "color": "cloth", "scale": "Torso"},
    {"name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "size": [0.5, 0.4, 0.3], "offset": [0, 0.2, 0],
     "color": "cloth", "scale": "Torso"},
    {"name": "Arm.L", "parent": "Chest", "position": [-0.3, 0.35, 0], "rotation": [0, 0, -10], "shape": "Capsule",
     "size": [0.1, 0.5, 0.1], "offset": [0, -0.25, 0], "color": "skin", "scale": "Arm", "mirror": true},
    {"name": "Hair", "parent": "Chest", "position": [0, 0.5, 0], "shape": "Sphere", "size": [0.3, 0.2, 0.3],
     "color": "hair", "slot": "Hair"}],
  "anchors": [{"name": "RightHandItem", "parent": "Arm.R", "position": [0, -0.5, 0]},
              {"name": "CameraRoot", "position": [0, 1.6, 0]}],
  "palette": {"cloth": [0.9, 0.4, 0.3, 1], "skin": [1, 0.8, 0.6, 1], "hair": [0.5, 0.3, 0.1, 1]}}})";

class BodyTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("anim/Stick.json", kPlan);
        plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/Stick");
        // A fatal failure here keeps the test body from running, so the tests can use the plan
        // without checking it.
        ASSERT_NE(plan, nullptr);
    }
    // Comes from Resources, so the fixture holds it without deleting it.
    eng::BodyPlan* plan = nullptr;
};

// Arm.R is written nowhere among the plan's parts: it comes from mirroring Arm.L, and yet the
// anchor RightHandItem can name it as its parent.
TEST_F(BodyTest, BodyPlan_MirrorsLeftPartsAndIsTheAvatarOfItsParts) {
    EXPECT_EQ(plan->PathOf("Arm.R"), "Hips/Chest/Arm.R");
    EXPECT_EQ(plan->PathOf("Hair"), "Hips/Chest/Hair");
    EXPECT_EQ(plan->AnchorPath("RightHandItem"), "Hips/Chest/Arm.R/RightHandItem");
    const eng::BodyPartDef* right = plan->FindPart("Arm.R");
    ASSERT_NE(right, nullptr);
    // Mirroring flips the sign of x in the position, -0.3 to 0.3, and of the turn about z, -10 to
    // 10. Height and depth stay as they were.
    EXPECT_EQ(right->position, glm::vec3(0.3f, 0.35f, 0));
    EXPECT_EQ(right->rotation, glm::vec3(0, 0, 10));
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST_F(BodyTest, BodyPlan_ReportsWhatCannotBePlacedAndDropsIt) {
    WriteAsset("anim/Bad.json", R"({"type": "BodyPlan", "fields": {
      "parts": [{"name": "Hips"}, {"name": "Hips"}, {"name": "Tail", "parent": "Back"},
                {"name": "Arm", "parent": "Hips", "mirror": true, "color": "blue"}],
      "anchors": [{"name": "Hat", "parent": "Head"}], "palette": {}}})");
    auto* bad = eng::Resources::LoadAsset<eng::BodyPlan>("anim/Bad");
    ASSERT_NE(bad, nullptr);
    // The whole list is compared, so the order counts too: mirroring is reported first, then names
    // and parents, then anchors, then colours. Part numbers start at 0, which makes the second
    // Hips part 1.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error),
              (std::vector<std::string>{
                  "anim/Bad: part \"Arm\": only a \".L\" part can be mirrored",
                  "anim/Bad: part 1 (\"Hips\"): name used twice",
                  "anim/Bad: part 2 (\"Tail\"): parent \"Back\" is not a part named before it",
                  "anim/Bad: anchor 0 (\"Hat\"): unknown part \"Head\"",
                  "anim/Bad: part \"Arm\": colour \"blue\" is not in the palette"}));
    // The first Hips and Arm remain. A repeated name or an unknown parent drops the part, while a
    // refused mirror or an unknown colour is reported and the part is kept.
    EXPECT_EQ(bad->parts.size(), 2u);
    EXPECT_TRUE(bad->anchors.empty());
}

TEST_F(BodyTest, Body_BuildsPartsAnchorsAndSlotsAtItsProportions) {
    eng::BodyShape shape;
    shape.height = 2;
    shape.armLength = 1.5f;
    eng::Body* body = eng::Body::Create(plan, nullptr, "Model", shape);
    ASSERT_NE(body->Part("Arm.L"), nullptr);
    // The hand anchor hangs 0.5 down the arm, stretched by height and arm length.
    eng::Transform* item = body->Anchor("RightHandItem");
    ASSERT_NE(item, nullptr);
    // 0.5 x height 2 x arm length 1.5 = 1.5, downwards.
    EXPECT_EQ(item->localPosition(), glm::vec3(0, -1.5f, 0));
    // The chest is scaled by height without the arm length: 0.2 x 2 = 0.4.
    EXPECT_EQ(body->Part("Chest")->localPosition(), glm::vec3(0, 0.4f, 0)) << "a torso joint, by height";
    EXPECT_NE(body->Anchor("CameraRoot"), nullptr);
    // Four authored parts and the mirrored arm have renderers; the two anchors have none. The two
    // in the skin slot are the arms.
    EXPECT_EQ(body->Renderers().size(), 5u);
    EXPECT_EQ(body->Renderers("skin").size(), 2u);
    EXPECT_TRUE(body->Part("Hair")->gameObject()->activeSelf());
    // Hair is hidden by switching its object off, so the part stays in the body and can still be
    // looked up.
    body->ShowHair(false);
    EXPECT_FALSE(body->Part("Hair")->gameObject()->activeSelf());

    // Parts of one slot share the body's material; another body has its own.
    eng::Body* other = eng::Body::Create(plan, nullptr, "Other", shape);
    body->SetColor("skin", {0, 0, 1, 1});
    // Compared after the colour change, which shows that recolouring did not split the arms onto
    // separate materials.
    EXPECT_EQ(body->Renderer("Arm.L")->sharedMaterial(), body->Renderer("Arm.R")->sharedMaterial());
    EXPECT_EQ(body->Renderer("Arm.L")->sharedMaterial()->color, glm::vec4(0, 0, 1, 1));
    // The second body still has the skin colour of the palette.
    EXPECT_EQ(other->Renderer("Arm.L")->sharedMaterial()->color, glm::vec4(1, 0.8f, 0.6f, 1));
    // Same plan and proportions: the meshes are shared.
    EXPECT_EQ(body->Part("Chest")->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh(),
              other->Part("Chest")->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh());
    // Create() also puts an animator on the body's own object and gives it the plan as avatar.
    auto* animator = body->gameObject()->GetComponent<eng::Animator>();
    EXPECT_EQ(animator->avatar(), plan);
}

TEST_F(BodyTest, Body_CopiedWhilePosedKeepsOneSetOfPartsBackAtRest) {
    eng::Body* body = eng::Body::Create(plan);
    // Moves the arm off its rest position, so a copy that just took over the current transforms
    // would fail the position check below.
    body->Part("Arm.L")->SetLocalPosition({5, 5, 5});  // as a pose would leave it
    auto* copy = eng::Instantiate(body->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<eng::Body>();
    ASSERT_NE(copied, nullptr);
    // Copying the object copies its child parts as well. The copied body has to take those over,
    // since building its own on top would give the chest six children instead of three.
    EXPECT_EQ(copied->Part("Chest")->childCount(), 3) << "two arms and the hair, not twice over";
    EXPECT_EQ(copied->Part("Arm.L")->localPosition(), glm::vec3(-0.3f, 0.35f, 0));
    // A copied part needs geometry as well as a place in the hierarchy.
    EXPECT_NE(copied->Part("Arm.L")->gameObject()->GetComponent<eng::MeshFilter>()->mesh(), nullptr);
}

// A fighter's template, written as the game's data would: the animator
// before the body, a receiver named by id, a controller playing a clip.
TEST_F(BodyTest, Body_FromATemplateBindsItsAnimatorWithoutComplaint) {
    WriteAsset("anim/Wave.json",
               R"({"type": "AnimationClip", "fields": {"length": 1, "avatar": {"asset": "anim/Stick"},
      "tracks": [{"part": "Arm.R", "property": "Rotation", "keys": [
        {"time": 0, "value": [0, 0, 0], "easing": "Linear"}, {"time": 1, "value": [0, 0, 90]}]}]}})");
    WriteAsset("anim/Waving.json", R"({"type": "AnimatorController", "fields": {
      "layers": [{"states": [{"name": "Wave", "clip": {"asset": "anim/Wave"}}]}]}})");
    WriteAsset("Resources/Stick.json",
               R"({"template": {"id": 1, "name": "Fighter", "components": [], "children": [
      {"id": 2, "name": "Model", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "anim/Waving"}, "eventReceiver": {"ref": 1}}},
        {"type": "Body", "fields": {"plan": {"asset": "anim/Stick"}, "hair": false}}]}]}})");
    auto* tmpl = eng::Resources::Load<eng::GameObject>("Stick");
    ASSERT_NE(tmpl, nullptr);
    eng::GameObject* fighter = eng::Instantiate(tmpl);
    eng::Transform* model = fighter->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    auto* body = model->gameObject()->GetComponent<eng::Body>();
    auto* animator = model->gameObject()->GetComponent<eng::Animator>();
    // The reference to id 1 must lead to the new fighter and not to the template it was copied
    // from.
    EXPECT_EQ(animator->eventReceiver(), fighter);
    EXPECT_FALSE(body->Part("Hair")->gameObject()->activeSelf());
    // 32 frames of 1/64 s are half a second, half of the one-second clip, so the arm should have
    // turned 45 of its 90 degrees.
    Frames(32);
    eng::Transform* arm = body->Part("Arm.R");
    // The clip's turn is added to the arm's rest rotation of 10 degrees and does not replace it.
    glm::quat want = eng::QuatFromEuler({0, 0, 10}) * eng::QuatFromEuler({0, 0, 45});
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999 allows
    // about 1.6 degrees, a little more than the 1.4 the arm turns in one frame.
    EXPECT_GT(std::abs(glm::dot(arm->localRotation(), want)), 0.9999f) << "half way through the wave";
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty()) << log.Lines(eng::LogLevel::Warning).front();
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace
