// The panel conventions: the open and close pop of each style, one close at
// a time, a reopen during a close ending at rest, buttons joined once, and
// labels in the current language redrawn on a change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/services/TwoLanguageFixture.h"
#include "game/ui/PopupAnimation.h"

namespace {

using PopupAnimation::Click;
using PopupAnimation::Style;

// The smallest panel: two buttons, a title in the current language.
class SamplePanel : public eng::Behaviour {
    ENG_TYPE(SamplePanel, eng::Behaviour)
public:
    // Hands only the base class's fields to the visitor; the references below are not visited and
    // are assigned in code by the test.
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }
    eng::Ref<eng::Button> loudBtn, quietBtn;
    eng::Ref<eng::Label> title;
    int loud = 0, quiet = 0, redraws = 0;

    // Runs on every activation, but goes past the first line only once. Without that gate, three
    // activations would join each handler three times and one click would count 3.
    void OnEnable() override {
        if (!buttons.First()) return;
        PopupAnimation::Join(loudBtn, this, &SamplePanel::Loud);
        PopupAnimation::Join(quietBtn, this, &SamplePanel::Quiet, Click::Silent);
        // Joining only subscribes to later changes, so the first text needs the direct Redraw that
        // follows. The test's total of two redraws is this one plus one language change.
        language.Join(this, &SamplePanel::Redraw);
        Redraw();
    }
    // The subscription is dropped on destruction and not on disable, so a hidden panel still
    // follows the language. The last test relies on this: it changes the language while the panel
    // is inactive.
    void OnDestroy() override { language.Leave(); }
    void Loud() { ++loud; }
    void Quiet() { ++quiet; }
    void Redraw() {
        ++redraws;
        PopupAnimation::Translate(title.Get(), LanguageantIndex::music);
    }

private:
    PopupAnimation::JoinOnce buttons;
    PopupAnimation::LanguageRedraw language;
};

// Gives each test an inactive panel with a separate child frame: the motion switches the panel on
// and off but scales only the frame.
class PanelConventions : public TwoLanguageTest {
public:
    void SetUp() override {
        TwoLanguageTest::SetUp();
        panelObject = eng::GameObject::Create("Panel");
        // Starts inactive, so Open has to activate it, and a component added to it is not enabled
        // before its references are set.
        panelObject->SetActive(false);
        frame = eng::GameObject::Create("Frame")->transform();
        frame->SetParent(panelObject->transform(), false);
        Frame();
    }
    // Rounds up to whole frames, so at least the asked time passes: with frames of 1/64 s, 0.2 s
    // becomes 13 frames, about 0.203 s.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }
    glm::vec3 Scale() const { return frame->localScale(); }
    bool Up() const { return panelObject->activeSelf(); }

    eng::GameObject* panelObject = nullptr;
    eng::Transform* frame = nullptr;
};

// One panel and frame serve all the styles, so each case has to end fully closed for the next Open
// to start from a known state.
TEST_F(PanelConventions, EachStyleOpensThroughItsPeakToRestAndClosesToNothing) {
    struct Case {
        const char* name;
        Style style;
        glm::vec3 start, peak;
        float rest;
        float closePeak;  // the swell on the way out; 0 when it shrinks at once
    };
    // The peak is relative to the resting scale: a target of 0.9 swells to 0.99, a tenth above it.
    // Sideways moves only x and holds y and z at 1 while opening, yet its close still ends with
    // all three axes at 0.
    const Case cases[] = {
        {"pop", Style{}, glm::vec3(0), glm::vec3(1.2f), 1, 1.2f},
        {"target scale", Style::Target(0.9f), glm::vec3(0), glm::vec3(0.99f), 0.9f, 0.99f},
        {"sideways", Style::Sideways(), {0, 1, 1}, {1.2f, 1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupAnimation::Motion motion(c.style);
        motion.Open(panelObject, frame);
        EXPECT_TRUE(Up());
        // The start scale must be in place as soon as Open returns; otherwise the first drawn
        // frame would flash the panel at its old size.
        EXPECT_EQ(Scale(), c.start);
        Seconds(0.2f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(Scale()[axis], c.peak[axis], 0.01f);
        Seconds(0.15f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(Scale()[axis], c.rest);

        int closed = 0;
        EXPECT_TRUE(motion.Close(panelObject, frame, [&] { ++closed; }));
        EXPECT_TRUE(motion.Closing());
        if (c.closePeak > 0) {
            Frames(9);  // just short of 0.15 s
            EXPECT_NEAR(Scale().x, c.closePeak, 0.01f);
        }
        Seconds(0.25f);
        EXPECT_EQ(Scale(), glm::vec3(0));
        // One more frame leaves room for the deactivation and the callback, which may follow the
        // last scale step.
        Frame();
        EXPECT_FALSE(Up());
        EXPECT_FALSE(motion.Closing());
        EXPECT_EQ(closed, 1);
    }
}

// Covers the two ways a close can be disturbed. The callbacks add different amounts, so the total
// tells which ran: 1 is the first alone, 10 the second alone, 11 both.
TEST_F(PanelConventions, ASecondCloseIsIgnoredAndAReopenMidCloseEndsAtRest) {
    PopupAnimation::Motion motion(Style::Target(0.9f));
    motion.Open(panelObject, frame);
    Seconds(0.4f);
    int closed = 0;
    ASSERT_TRUE(motion.Close(panelObject, frame, [&] { ++closed; }));
    Seconds(0.3f);
    // The second tap would have started over from the swell.
    EXPECT_FALSE(motion.Close(panelObject, frame, [&] { closed += 10; }));
    // About 0.37 s after the first close the panel must be down. A close restarted by the second
    // call would be only four frames old here and the panel still up.
    Seconds(0.06f);
    EXPECT_FALSE(Up());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(motion.Close(panelObject, frame)) << "closed already";

    motion.Open(panelObject, frame);
    Seconds(0.4f);
    ASSERT_TRUE(motion.Close(panelObject, frame, [&] { ++closed; }));
    Seconds(0.2f);
    motion.Open(panelObject, frame);
    // A full second outlasts both the open and the remainder of the cut close, so a leftover step
    // that shrank or hid the panel would show by now.
    Seconds(1);
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(Scale().x, 0.9f);
    EXPECT_EQ(closed, 1) << "the cut close never finished";
}

TEST_F(PanelConventions, ButtonsJoinOnceAndLabelsFollowTheLanguage) {
    auto* panel = panelObject->AddComponent<SamplePanel>();
    panel->loudBtn = eng::GameObject::Create("Loud")->AddComponent<eng::Button>();
    panel->quietBtn = eng::GameObject::Create("Quiet")->AddComponent<eng::Button>();
    panel->title = eng::GameObject::Create("Title")->AddComponent<eng::Label>();
    // Three rounds of enabling leave the panel inactive. The buttons are separate root objects,
    // not children of the panel, so they stay active and can still be clicked.
    for (int i = 0; i < 3; ++i) {
        panelObject->SetActive(true);
        panelObject->SetActive(false);
    }
    panel->loudBtn->Click();
    panel->quietBtn->Click();
    EXPECT_EQ(panel->loud, 1);
    EXPECT_EQ(panel->quiet, 1);
    EXPECT_EQ(panel->title->text(), "Music");
    EXPECT_EQ(panel->title->font->family, "Noto Sans");

    // The panel is hidden at this point, so the new text and font show that the redraw reaches an
    // inactive panel without another enable.
    dropdown->SetValue(3);
    EXPECT_EQ(panel->title->text(), "음악");
    EXPECT_EQ(panel->title->font->family, "Noto Sans CJK KR");
    EXPECT_EQ(panel->redraws, 2) << "the first enable and the change";
}

}  // namespace
