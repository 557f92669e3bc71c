/*
 * Runs skeleton playback and the model preview frame by frame and reads the results back from the
 * scene. The fixture writes one small chest rig and its atlas as JSON, loads both through
 * Resources and hands each skeleton test a live player. A frame lasts 1/64 s, so 32 frames are
 * exactly the 0.5 s of "open". The last test uses the plain UI fixture, since it needs a panel and
 * a model but no skeleton.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelPreview.h"
#include "engine/ui/SkeletonPlayer.h"

namespace {

using ::testing::ElementsAre;

// A chest: a base, and a lid hinged at its back edge that swings to 64 degrees
// in 0.5 s on "open"; "close" holds it shut for 0.25 s.
constexpr const char* kChest = R"({"type": "SkeletonData", "fields": {
    "bones": [{"name": "base", "sprite": "chest_base", "size": [100, 60]},
              {"name": "lid", "parent": "base", "sprite": "chest_lid", "position": [0, 30],
               "pivot": [0.5, 0], "size": [100, 40]}],
    "animations": [
      {"name": "close", "timelines": [{"bone": "lid", "property": "rotation",
                                       "keys": [{"time": 0, "value": [0]},
                                                {"time": 0.25, "value": [0]}]}]},
      {"name": "open", "timelines": [
        {"bone": "lid", "property": "rotation",
         "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [64]}]},
        {"bone": "lid", "property": "position",
         "keys": [{"time": 0, "value": [0, 30]}, {"time": 0.5, "value": [0, 34]}]}]}]}})";

// These names must match the "sprite" entries of the bones in kChest, which is how a bone gets its
// picture. Each rect also has the size of its bone.
constexpr const char* kAtlas = R"({"type": "SpriteAtlas", "fields": {"texture": "ui/chests.png",
    "sprites": [{"name": "chest_base", "rect": [0, 0, 100, 60]},
                {"name": "chest_lid", "rect": [0, 60, 100, 40]}]}})";

class SkeletonTest : public UiTest {
public:
    // Both assets are written before they are loaded. The object is inactive while the player is
    // added, so skeletonData and atlas are already set when it turns active.
    eng::SkeletonPlayer* Chest(const std::string& name) {
        WriteAsset("Resources/ui/Chest.json", kChest);
        WriteAsset("Resources/ui/Chests.json", kAtlas);
        auto* go = Node(name, {0, 0}, {120, 120})->gameObject();
        go->SetActive(false);
        auto* player = go->AddComponent<eng::SkeletonPlayer>();
        player->skeletonData = eng::Resources::Load<eng::SkeletonData>("ui/Chest");
        player->atlas = eng::Resources::Load<eng::SpriteAtlas>("ui/Chests");
        go->SetActive(true);
        return player;
    }
    static float LidAngle(eng::SkeletonPlayer* p) {
        // Folds 0 to 360 into -180 to 180, so a lid a hair below zero gives -0.001 and not
        // 359.999, which would fail a near-zero check.
        float z = p->FindBone("lid")->transform()->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(SkeletonTest, NamedAnimationPlaysOnTrackZeroAndReportsItsEndOnce) {
    eng::SkeletonPlayer* chest = Chest("woodenChess");
    std::vector<std::string> ends;
    chest->onComplete.AddListener([&](std::string name) { ends.push_back(name); });
    ASSERT_TRUE(chest->SetAnimation(0, "open", false));
    Frames(16);  // 0.25 s
    // Halfway between the keys: 64 * 0.25 / 0.5 = 32 degrees, while the height goes from 30 to 34
    // and so is also 32.
    EXPECT_NEAR(LidAngle(chest), 32, 1e-3f);
    EXPECT_NEAR(chest->FindBone("lid")->GetComponent<eng::RectTransform>()->anchoredPosition().y, 32, 1e-3f);
    EXPECT_FALSE(chest->isComplete());
    // Makes 48 frames, 0.75 s in all. The lid holds its last key, and the frames after the end
    // must not report it again.
    Frames(32);
    EXPECT_NEAR(LidAngle(chest), 64, 1e-3f);
    EXPECT_TRUE(chest->isComplete());
    EXPECT_THAT(ends, ElementsAre("open"));
    // Back to the shut lid from the first key.
    ASSERT_TRUE(chest->SetAnimation(0, "close", true));
    // No frame has run since SetAnimation, so the call itself must have posed the first key.
    EXPECT_NEAR(LidAngle(chest), 0, 1e-3f);
    Frames(40);  // 0.625 s of a 0.25 s loop
    // 0.625 / 0.25 is 2.5 rounds: two ends are reported, and a looping animation does not count as
    // complete.
    EXPECT_THAT(ends, ElementsAre("open", "close", "close"));
    EXPECT_FALSE(chest->isComplete());
}

TEST_F(SkeletonTest, PartsAreImagesDrawnInUiOrderAmongSiblings) {
    auto* before = Node("Backdrop", {0, 0}, {300, 300})->gameObject()->AddComponent<eng::Image>();
    eng::SkeletonPlayer* chest = Chest("goldenChess");
    auto* after = Node("Card", {0, 0}, {50, 50})->gameObject()->AddComponent<eng::Image>();
    auto list = eng::UiSystem::Get().DrawList();
    std::vector<std::string> names;
    for (auto* g : list) names.push_back(g->gameObject()->name());
    // The parts take the chest's place between its siblings, parent bone before child, so the lid
    // is drawn over the base.
    EXPECT_THAT(names, ElementsAre("Backdrop", "base", "lid", "Card"));
    EXPECT_EQ(chest->FindBone("lid")->GetComponent<eng::Image>()->sprite->name(), "chest_lid");
    EXPECT_EQ(before->drawColor().w, 1);
    EXPECT_EQ(after->drawColor().w, 1);
    // Hidden with its object: nothing of it is drawn.
    chest->gameObject()->SetActive(false);
    EXPECT_EQ(eng::UiSystem::Get().DrawList().size(), 2u);
}

TEST_F(SkeletonTest, UnknownAnimationOrTrackIsRefusedWithAnError) {
    eng::SkeletonPlayer* chest = Chest("woodenChess");
    EXPECT_FALSE(chest->SetAnimation(0, "wobble", false));
    EXPECT_FALSE(chest->SetAnimation(1, "open", false));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "SkeletonPlayer: no animation \"wobble\""));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "SkeletonPlayer: only track 0 plays, not track 1"));
}

TEST_F(SkeletonTest, CopyOfABuiltPlayerReusesItsParts) {
    eng::SkeletonPlayer* chest = Chest("woodenChess");
    eng::SkeletonPlayer* copy = eng::Instantiate(chest, canvas->transform());
    ASSERT_NE(copy, nullptr);
    // The lid hangs under the base, so a built player has one direct child. A copy that built its
    // parts again would have two.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    ASSERT_NE(copy->FindBone("lid"), nullptr);
    EXPECT_NE(copy->FindBone("lid"), chest->FindBone("lid"));
}

TEST_F(UiTest, PreviewKeepsOneCopyOnItsLayerAndTurnsItByDrag) {
    auto* model = eng::GameObject::Create("modelContainer");
    eng::GameObject::Create("body")->transform()->SetParent(model->transform());
    auto* panel = Node("View", {0, 0}, {400, 400})->gameObject();
    panel->AddComponent<eng::RawImage>();
    auto* preview = panel->AddComponent<eng::ModelPreview>();
    auto* anchor = eng::GameObject::Create("viewTransfrom");
    preview->viewAnchor = anchor->transform();
    preview->previewLayer = 9;
    preview->ShowCopyOf(model);
    eng::GameObject* copy = preview->ShowCopyOf(model);
    // The second ShowCopyOf must leave one copy under the anchor, not add another beside the
    // first.
    EXPECT_EQ(anchor->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->parent(), anchor->transform());
    EXPECT_EQ(copy->transform()->Find("body")->gameObject()->layer(), 9);
    EXPECT_EQ(model->layer(), 0);
    copy->transform()->SetLocalEulerAngles({0, 30, 0});
    driver->Drag({640, 360}, {600, 360});
    // The drag goes 40 pixels left and the yaw grows from 30 to 70: one degree per pixel, against
    // the drag's direction.
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 70, 1e-3f);
}

}  // namespace
