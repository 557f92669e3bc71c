// The reward popup: the sideways open, the slot positions (the centre until
// laid out), the callback run once before it shrinks away, a second tap
// during the close, and a close in the frame it was shown.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/popups/UIRewardPopup.h"
#include "support/EngineFixture.h"

namespace {

class RewardPopupTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The device info and the UI system are given the same 1280 by 720 screen, whose centre is
        // the (640, 360) expected of slots not yet laid out.
        info->screen = {1280, 720, 320};
        eng::DeviceServices::SetInfo(info);
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        // The slot template is loaded from an asset written for the test; the refs 2 and 3 tie the
        // slot's icon and amount to the components with those ids on its two children.
        WriteAsset("Resources/RewardSlot.json",
                   R"({"template": {"name": "RewardSlot", "components": [
                         {"type": "RectTransform", "fields": {"sizeDelta": [160, 160]}},
                         {"type": "UIRewardSlot", "fields": {"icon": {"ref": 2}, "amountTxt": {"ref": 3}}}],
                       "children": [{"name": "Icon", "components": [{"type": "Image", "id": 2}]},
                                    {"name": "Amount", "components": [{"type": "Label", "id": 3}]}]}})");
        eng::GameObject* root = eng::GameObject::Create("RewardPopup");
        eng::RectTransform::Of(root);
        root->AddComponent<eng::Canvas>();
        // Inactive before the popup component is added, so nothing opens until a test calls Show
        // with the frame, view and buttons connected.
        root->SetActive(false);
        popup = root->AddComponent<UIRewardPopup>();
        eng::GameObject* frameObject = Child("Frame", root, {900, 400});
        popup->frame = frameObject->transform();
        popup->frameBtn = frameObject->AddComponent<eng::Button>();
        eng::GameObject* viewObject = Child("View", frameObject, {900, 200});
        popup->view = viewObject->AddComponent<UIRewardView>();
        eng::GameObject* slots = Child("Slots", viewObject, {900, 200});
        // The layout group is what spreads the slots along the row; the order and spacing checks
        // at the close depend on it.
        slots->AddComponent<eng::HorizontalLayoutGroup>();
        popup->view->rewardsContainer = slots->transform();
        popup->view->slotTemplate =
            eng::Resources::Load<eng::GameObject>("RewardSlot")->GetComponent<UIRewardSlot>();
        popup->closeBtn = Child("Close", frameObject, {60, 60})->AddComponent<eng::Button>();
    }
    void TearDown() override {
        // Released while the device info is still installed, so code that runs during its
        // destruction can still read the screen.
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        EngineTest::TearDown();
    }
    static eng::GameObject* Child(const char* name, eng::GameObject* parent, glm::vec2 size) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        // The size is set after parenting, and the slots' row depends on it: 900 units leave room
        // for three slots of 160.
        eng::RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    void ShowThree() {
        popup->Show({RewardData(RewardType::GOLD, "250", nullptr), RewardData(RewardType::GEM, "5", nullptr),
                     RewardData(RewardType::COIN, "1", nullptr)});
    }
    // Rounds up, unlike a plain cast, so a wait is never shorter than asked and an animation due
    // within it has ended; the exact scale checks rely on this.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }
    glm::vec3 Scale() const { return popup->frame->localScale(); }
    bool Up() const { return popup->gameObject()->activeSelf(); }

    std::shared_ptr<eng::FixedDeviceInfo> info = std::make_shared<eng::FixedDeviceInfo>();
    UIRewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, ShowGrowsSidewaysAndRecordsTheSlotsAFrameLaterAndAgainAtTheClose) {
    ShowThree();
    EXPECT_TRUE(Up());
    // Only x starts at zero; y and z stay at 1 throughout, which makes the opening sideways.
    EXPECT_EQ(Scale(), glm::vec3(0, 1, 1));
    ASSERT_EQ(popup->slotsPos.size(), 3u);
    for (glm::vec2 p : popup->slotsPos) EXPECT_EQ(p, glm::vec2(640, 360)) << "the centre until laid out";
    Seconds(0.2f);
    // The width overshoots to 1.2 at 0.2 s and is back at exactly 1 after 0.35 s.
    EXPECT_NEAR(Scale().x, 1.2f, 0.01f);
    EXPECT_FLOAT_EQ(Scale().y, 1);
    Seconds(0.15f);
    EXPECT_EQ(Scale(), glm::vec3(1));
    // A frame after Show the frame was still a thin line; the flights start
    // from the slots as they stand when the player closes.
    std::vector<glm::vec2> atClose;
    popup->SetCallback([&] { atClose = popup->slotsPos; });
    popup->Close();
    // Already filled on return from Close, so the callback runs inside the call and not at the end
    // of the shrink.
    ASSERT_EQ(atClose.size(), 3u);
    // Slots are 160 wide, so neighbours that do not overlap have centres more than 100 apart;
    // slots still sharing the screen centre would fail here.
    EXPECT_LT(atClose[0].x + 100, atClose[1].x);
    EXPECT_LT(atClose[1].x + 100, atClose[2].x);
    EXPECT_FLOAT_EQ(atClose[0].y, atClose[2].y);
}

TEST_F(RewardPopupTest, CloseRunsTheCallbackOnceThenShrinksAwayAndASecondTapReplaysNothing) {
    ShowThree();
    Seconds(0.4f);
    std::vector<glm::vec2> seen;
    // Uses at() so that a missing third position throws instead of reading past the end.
    popup->SetCallback([&] { seen.push_back(popup->slotsPos.at(2)); });
    popup->closeBtn->Click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], popup->SlotPosition(2));
    EXPECT_TRUE(Up());
    Seconds(0.1f);
    // The second tap comes through both other ways in, the frame's button and a direct Close,
    // while the shrink is still running.
    popup->frameBtn->Click();
    popup->Close();
    EXPECT_EQ(seen.size(), 1u);
    // The waits pass 0.2 s from the first tap but stay short of 0.3 s, when a shrink restarted by
    // the second tap would end.
    Seconds(0.11f);
    EXPECT_EQ(Scale(), glm::vec3(0));
    EXPECT_FALSE(Up()) << "0.2 s after the first tap, not the second";

    // Without a callback it only closes.
    ShowThree();
    Seconds(0.4f);
    popup->Close();
    Seconds(0.25f);
    EXPECT_FALSE(Up());
    // Still one: the callback of the previous showing is not kept for this one.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RewardPopupTest, AClosedInItsOwnFrameOrReshownByItsCallbackPopupStaysSound) {
    int ran = 0;
    ShowThree();
    popup->SetCallback([&] { ++ran; });
    // No frame has run since Show, so the close meets an opening that has barely begun; the 40
    // frames give a leftover opening time to bring the popup back.
    popup->Close();
    Frames(40);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Up());

    // A callback that shows the popup again leaves it open with the new rewards.
    ShowThree();
    popup->SetCallback([&] {
        ++ran;
        // Show is called from inside Close, so the shrink must not go on to hide the popup that
        // has just been reopened.
        popup->Show({RewardData(RewardType::GOLD, "7", nullptr)});
    });
    Seconds(0.4f);
    popup->Close();
    // Long enough for both the 0.2 s shrink and the 0.35 s opening, so whichever animation wins
    // has finished before the checks.
    Seconds(1);
    EXPECT_TRUE(Up());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(popup->slotsPos.size(), 1u);
    EXPECT_EQ(Scale(), glm::vec3(1));
}

}  // namespace
