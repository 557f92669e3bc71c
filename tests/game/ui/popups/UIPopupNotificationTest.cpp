/*
 * Checks a sliding on-screen message by stepping frames and reading its height, colour and active
 * flag between steps, then checks two static HUD counter functions against a table. The fixture
 * builds an inactive root with the popup, a content node and a label; pushing a message is what
 * activates it. The counter test needs no engine fixture.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/hud/UIIngame.h"
#include "game/ui/popups/UIPopupNotification.h"
#include "support/EngineFixture.h"

namespace {

class WarningPopup : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::GameObject* root = eng::GameObject::Create("Warning");
        popup = root->AddComponent<UIPopupNotification>();
        eng::GameObject* content = eng::GameObject::Create("Content");
        content->transform()->SetParent(root->transform(), false);
        // The anchor height 300 is the middle of the travel: the tests expect a start 100 below it
        // and an end 100 above.
        content->transform()->SetLocalPosition({0, 300, 0});
        popup->content = content->transform();
        eng::GameObject* text = eng::GameObject::Create("Text");
        text->transform()->SetParent(content->transform(), false);
        popup->messageTxt = text->AddComponent<eng::Label>();
        root->SetActive(false);
    }
    float Y() const { return popup->content->localPosition().y; }
    UIPopupNotification* popup = nullptr;
};

TEST_F(WarningPopup, SlidesFromBelowToAboveItsAnchorThenHides) {
    popup->PushNotification("<color=#e3f207>no</color>", 1);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->messageTxt->text(), "<color=#e3f207>no</color>");
    EXPECT_FLOAT_EQ(Y(), 200);
    Frames(32);
    // A quadratic ease-out gives 1 - 0.5 * 0.5 = 0.75 at half time, so 200 + 0.75 * 200 = 350.
    EXPECT_NEAR(Y(), 350, 1) << "half way in time, three quarters of the way on the default ease";
    EXPECT_FLOAT_EQ(popup->messageTxt->color().w, 1) << "fully visible for the first half";
    Frames(16);
    // The fade eases too: half way through its own half, three quarters of the opacity is gone.
    EXPECT_NEAR(popup->messageTxt->color().w, 0.25f, 0.05f) << "fading in the second half";
    Frames(17);
    EXPECT_FLOAT_EQ(Y(), 400);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(WarningPopup, ANewMessageCutsTheRunningOneShortAndStartsAgainFromTheAnchor) {
    popup->PushNotification("first", 1);
    Frames(48);
    popup->PushNotification("second", 1);
    EXPECT_EQ(popup->messageTxt->text(), "second");
    // The cut-off slide was already near 387, so a start measured from there instead of the anchor
    // would give about 287.
    EXPECT_FLOAT_EQ(Y(), 200);
    Frames(48);  // the first one's end has passed: still up
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(20);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST(HudCounters, CountTimeAndFlyingIconsFollowTheChange) {
    struct Case {
        int32_t current, target;
        float seconds;
        int icons;  // the change within -10 and 10; none fly below 1
    };
    // Time grows by 0.015 s per unit up to 1 s: 40 units give 0.6, 100 units would give 1.5 and
    // are capped. The last two rows span more than an int32_t holds, so the difference needs a
    // wider type.
    const Case cases[] = {
        {0, 0, 0, 0},
        {100, 140, 0.6f, 10},
        {100, 103, 0.045f, 3},
        {500, 400, 1, -10},
        {0, 2'000'000'000, 1, 10},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1, 10},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 1, -10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UIIngame::CountSeconds(c.current, c.target), c.seconds)
            << c.current << " " << c.target;
        EXPECT_EQ(UIIngame::FlyCount(c.current, c.target), c.icons) << c.current << " " << c.target;
    }
}

}  // namespace
