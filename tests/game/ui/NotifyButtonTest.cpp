// The badge base and the HUD's folding menu: the badge follows its
// condition on every fifth frame only, pulses while the button is enabled,
// the button's click reaches the overridden handler, and the folded group's
// badge stands for the badges of its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/NotifyButton.h"
#include "game/ui/hud/ExtentButton.h"
#include "support/EngineFixture.h"

namespace {

// A badge button whose condition and clicks the test controls.
class ProbeButton : public NotifyButton {
    ENG_TYPE(ProbeButton, NotifyButton)
public:
    template <class V>
    void Visit(V& v) {
        // The condition and the click count are left out, so visitors see the base's fields only.
        NotifyButton::Visit(v);
    }
    bool condition = false;
    int clicks = 0;
    bool ActiveCondition() override { return condition; }
    void OnClick() override { ++clicks; }
};

class NotifyButtons : public EngineTest {
public:
    // The active state is set before the object gets its parent. RectTransform::Of is called for
    // its effect on the object; its result is not needed here.
    static eng::GameObject* Child(const std::string& name, eng::GameObject* parent, bool active = true) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(active);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        eng::RectTransform::Of(go);
        return go;
    }
    template <class T>
    T* MakeButton(const std::string& name, eng::GameObject* parent, bool withButton = true) {
        // The object is built inactive so that badge and button are in place before the component
        // wakes. The caller has to activate it, after any wiring of its own.
        eng::GameObject* go = Child(name, parent, false);
        T* notify = go->AddComponent<T>();
        notify->notifyIcon = Child("Badge", go, false);
        if (withButton) notify->button = go->AddComponent<eng::Button>();
        return notify;
    }
    // This reads the badge's own flag, so an inactive parent does not change the answer.
    static bool Shown(const NotifyButton* button) { return button->notifyIcon->activeSelf(); }
    float BadgeScale(const NotifyButton* button) const {
        return button->notifyIcon->transform()->localScale().x;
    }
    // Frames until the badge shows `shown`, at most `limit`; -1 when it never does.
    int FramesUntil(const NotifyButton* button, bool shown, int limit = 20) {
        // At least one frame always runs, so a badge already in the wanted state gives 1, never 0.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (Shown(button) == shown) return i;
        }
        return -1;
    }
};

TEST_F(NotifyButtons, TheBadgeFollowsItsConditionOnFramesDivisibleByFiveOnly) {
    ProbeButton* button = MakeButton<ProbeButton>("Probe", nullptr);
    button->gameObject()->SetActive(true);
    for (bool condition : {true, false, true}) {
        SCOPED_TRACE(condition);
        button->condition = condition;
        const int waited = FramesUntil(button, condition);
        ASSERT_GE(waited, 1);
        // From any frame the next multiple of five is at most five away: from frame 7 the badge
        // waits three frames, from frame 10 it waits five.
        EXPECT_LE(waited, 5);
        EXPECT_EQ(eng::Time::frameCount() % 5, 0);
    }
}

TEST_F(NotifyButtons, ThePulseGoesToNineTenthsAndBackEachHalfSecondAndStopsWhenDisabled) {
    ProbeButton* button = MakeButton<ProbeButton>("Probe", nullptr);
    button->gameObject()->SetActive(true);
    Frames(32);  // 0.5 s
    // 32 frames make 0.5 s, one half of the pulse: down to 0.9 here, and back to 1 after the next
    // 32.
    EXPECT_NEAR(BadgeScale(button), 0.9f, 1e-4);
    Frames(32);
    EXPECT_NEAR(BadgeScale(button), 1.0f, 1e-4);
    Frames(16);
    // Halfway through a shrinking half the scale must lie strictly between the ends, which rules
    // out a jump from one to the other.
    const float between = BadgeScale(button);
    EXPECT_LT(between, 0.99f);
    EXPECT_GT(between, 0.91f);

    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->zoomOut.IsActive());
    EXPECT_FALSE(button->zoomIn.IsActive());
    Frames(40);
    // Disabling stops the pulse where it is. The scale is not put back to 1.
    EXPECT_FLOAT_EQ(BadgeScale(button), between);

    button->gameObject()->SetActive(true);
    EXPECT_TRUE(button->zoomOut.IsActive());
    // Enabling begins with the shrinking half again, so 0.9 is reached after 0.5 s from whatever
    // scale was left.
    Frames(32);
    EXPECT_NEAR(BadgeScale(button), 0.9f, 1e-4);
}

TEST_F(NotifyButtons, ItsButtonReachesTheOverriddenClickAndABadgeNeedsNoButton) {
    ProbeButton* button = MakeButton<ProbeButton>("Probe", nullptr);
    button->gameObject()->SetActive(true);
    // The component gets one frame to start before the click is sent.
    Frame();
    button->button->onClick.Invoke();
    EXPECT_EQ(button->clicks, 1);

    ProbeButton* bare = MakeButton<ProbeButton>("Bare", nullptr, false);
    bare->condition = true;
    bare->gameObject()->SetActive(true);
    EXPECT_GE(FramesUntil(bare, true), 1);
}

TEST_F(NotifyButtons, AFoldedGroupShowsItsBadgeWhileOneOfItsButtonsShowsOne) {
    eng::GameObject* hud = Child("Hud", nullptr);
    eng::GameObject* groupObject = Child("Group", hud);
    eng::RectTransform* group = eng::RectTransform::Of(groupObject);
    // The x of 0 differs from the unfolded 20, so the check after the first frame proves that the
    // toggle places the group itself.
    group->SetAnchoredPosition({0, -196});
    ProbeButton* child = MakeButton<ProbeButton>("Daily", groupObject);
    child->condition = true;
    ExtentButton* toggle = MakeButton<ExtentButton>("Toggle", hud);
    toggle->childElements.emplace_back(child);
    toggle->personalizedGroup = group;
    // The buttons are woken only now that the toggle knows its children and its group.
    child->gameObject()->SetActive(true);
    toggle->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(toggle->isShowPersonalized);
    EXPECT_EQ(group->anchoredPosition(), glm::vec2(20, -196));
    ASSERT_GE(FramesUntil(child, true), 1);
    // Ten frames hold two badge checks, so the toggle has had its chance to show and must stay
    // hidden while the group is open.
    Frames(10);
    EXPECT_FALSE(Shown(toggle));

    // Folding: scale 0 and x -375 in 0.2 s; the group's badge within five frames.
    toggle->button->onClick.Invoke();
    EXPECT_FALSE(toggle->isShowPersonalized);
    const int shownAfter = FramesUntil(toggle, true);
    EXPECT_GE(shownAfter, 1);
    EXPECT_LE(shownAfter, 5);
    // This brings the count since the click to 13 frames, just over the 0.2 s of the fold, however
    // soon the badge came.
    Frames(13 - shownAfter);
    EXPECT_FLOAT_EQ(groupObject->transform()->localScale().x, 0.0f);
    EXPECT_EQ(group->anchoredPosition(), glm::vec2(-375, -196));

    // The folded badge reads the children's shown badges, not their conditions.
    child->condition = false;
    // The child's badge goes first and the toggle's follows, at most five frames later.
    ASSERT_GE(FramesUntil(child, false), 1);
    EXPECT_GE(FramesUntil(toggle, false, 5), 0);
    // The child shows its badge again before the group opens, so the toggle's badge can only go
    // because of the unfolding.
    child->condition = true;
    ASSERT_GE(FramesUntil(child, true), 1);

    // Unfolding: through 1.2 back to 1, x back to 20; the badge goes.
    toggle->button->onClick.Invoke();
    float peak = 0;
    // The scale passes 1 on its way to 1.2, so the highest value is kept frame by frame; the end
    // value alone would not show it.
    for (int i = 0; i < 13; ++i) {  // 0.2 s
        Frame();
        peak = std::max(peak, groupObject->transform()->localScale().x);
    }
    EXPECT_EQ(group->anchoredPosition(), glm::vec2(20, -196));
    // The position is done after 0.2 s, but the scale still has to come back from 1.2 to 1.
    Frames(10);
    EXPECT_GT(peak, 1.18f);
    EXPECT_LE(peak, 1.2f + 1e-4f);
    EXPECT_FLOAT_EQ(groupObject->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(Shown(toggle));
    EXPECT_TRUE(toggle->isShowPersonalized);
}

TEST_F(NotifyButtons, AGroupWithoutButtonsNeverShowsItsBadge) {
    eng::GameObject* groupObject = Child("Group", nullptr);
    ExtentButton* toggle = MakeButton<ExtentButton>("Toggle", nullptr);
    toggle->personalizedGroup = eng::RectTransform::Of(groupObject);
    toggle->gameObject()->SetActive(true);
    Frame();
    toggle->button->onClick.Invoke();
    EXPECT_FALSE(toggle->isShowPersonalized);
    // Fifteen frames hold three badge checks, and -1 means none of them showed the badge for an
    // empty list.
    EXPECT_EQ(FramesUntil(toggle, true, 15), -1);
}

}  // namespace
