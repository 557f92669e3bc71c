/*
 * Runs a yes-or-no popup through its opening, its answers and its closing, on a small scene built
 * for each test. Show hands the popup an action that records the answer, the buttons or Hide drive
 * it, and frames of 1/64 s are counted to look at the frame's scale at chosen moments. Opening and
 * closing take 0.35 s each, and isShowing stays true until a closing has run out. The last test
 * swaps in a recording launcher to see what the no-internet form opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/SystemLauncher.h"
#include "game/ui/popups/UIConfirmPopup.h"
#include "support/EngineFixture.h"

namespace {

// A hidden popup with a frame, the three buttons and a label, as the scenes build it.
class ConfirmPopup : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        auto* root = eng::GameObject::Create("Popup");
        popup = root->AddComponent<UIConfirmPopup>();
        auto* frameObject = Child("Frame", root);
        popup->frame = frameObject->transform();
        popup->confirmBtn = Child("Yes", frameObject)->AddComponent<eng::Button>();
        popup->cancelBtn = Child("No", frameObject)->AddComponent<eng::Button>();
        popup->closeBtn = Child("Close", frameObject)->AddComponent<eng::Button>();
        popup->contentTxt = Child("Content", frameObject)->AddComponent<eng::Label>();
        // Hidden once it is wired, so a test begins with the popup down and Show has to bring it
        // up.
        root->SetActive(false);
    }
    static eng::GameObject* Child(const char* name, eng::GameObject* parent) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    void Show(bool closable = true) {
        // Answers are appended, so a button that answers twice or not at all shows in the length
        // of the list.
        popup->Show([this](bool yes) { answers.push_back(yes); }, "Update to 1.2", closable);
    }
    float Scale() const { return popup->frame->localScale().x; }
    bool Up() const { return popup->gameObject()->activeSelf(); }

    UIConfirmPopup* popup = nullptr;
    std::vector<bool> answers;
};

TEST_F(ConfirmPopup, ShowOpensTheFrameWithTheTextAndTheCloseButtonWhenClosable) {
    for (bool closable : {true, false}) {
        // The second pass shows the popup while it is still up from the first. The opening must
        // begin again from scale 0, and the close button must follow the new flag.
        Show(closable);
        EXPECT_TRUE(Up());
        EXPECT_TRUE(popup->isShowing);
        EXPECT_EQ(popup->closeBtn->gameObject()->activeSelf(), closable);
        EXPECT_EQ(popup->contentTxt->text(), "Update to 1.2");
        EXPECT_EQ(Scale(), 0.0f);
        // 13 frames are 0.203 s, the peak of the overshoot. With 12 more it is 0.39 s, past the
        // end at 0.35 s, and the scale has settled at 1.
        Frames(13);  // 0.2 s
        EXPECT_NEAR(Scale(), 1.2f, 0.01f);
        Frames(12);  // and 0.15 s
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

TEST_F(ConfirmPopup, YesAnswersAndStaysUpWhileNoAndCloseAnswerAndClose) {
    struct Case {
        const char* button;
        bool answer;
        bool staysUp;
    };
    const Case cases[] = {{"Yes", true, true}, {"No", false, false}, {"Close", false, false}};
    for (const Case& c : cases) {
        // The popup is shared by the rows, so the answers of the last one are dropped. After the
        // Yes row it is still up, and the next Show opens over it.
        answers.clear();
        Show();
        // 23 frames are 0.36 s, just enough to finish the opening before the click.
        Frames(23);
        eng::Button* button = std::string(c.button) == "Yes"  ? popup->confirmBtn.Get()
                              : std::string(c.button) == "No" ? popup->cancelBtn.Get()
                                                              : popup->closeBtn.Get();
        button->Click();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.button;
        Frames(25);  // the closing animation: 0.15 s, then 0.2 s
        EXPECT_EQ(popup->isShowing, c.staysUp) << c.button;
        EXPECT_EQ(Up(), c.staysUp) << c.button;
    }
}

TEST_F(ConfirmPopup, HideClosesWithoutAnsweringAndAShowMeanwhileKeepsThePopupUp) {
    Show();
    Frames(25);
    popup->Hide();
    // 0.125 s into the closing, which first swells to 1.2 and then shrinks to 0. At 25 frames the
    // whole 0.35 s have passed.
    Frames(8);
    EXPECT_TRUE(popup->isShowing);  // until the animation ends
    EXPECT_NEAR(Scale(), 1.2f, 0.02f);
    Frames(17);
    EXPECT_FALSE(popup->isShowing);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(answers.empty());

    Show();
    Frames(25);
    popup->Hide();
    // About 0.08 s into the closing, so the new Show interrupts it. The 40 frames after it outlast
    // both animations; a closing that was not cancelled would have hidden the popup by then.
    Frames(5);
    Show();
    Frames(40);
    EXPECT_TRUE(popup->isShowing);
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ConfirmPopup, AnActionMayShowThePopupAgainWithAnotherAction) {
    std::vector<std::string> heard;
    popup->Show(
        [&](bool) {
            heard.push_back("first");
            // Replaces the action while the first one is still running. The popup must not drop or
            // overwrite the new action when the first returns, or the second click would go
            // unheard.
            popup->Show([&](bool) { heard.push_back("second"); }, "again", true);
        },
        "", true);
    popup->confirmBtn->Click();
    popup->confirmBtn->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(popup->contentTxt->text(), "again");
}

TEST_F(ConfirmPopup, TheNoInternetFormKeepsItsWordingAndItsYesClosesWhereThereAreNoSettings) {
    popup->contentTxt->SetText("No connection. Check your Wi-Fi.");
    for (bool hasSettings : {true, false}) {
        // A new recorder for each pass, so its count starts at 0.
        auto launcher = std::make_shared<eng::RecordingLauncher>();
        launcher->hasWiFiSettings = hasSettings;
        eng::DeviceServices::SetLauncher(launcher);
        // Shown again and again, as the retries do, it keeps the scene's wording.
        for (int shown = 0; shown < 2; ++shown) {
            popup->ShowNoInternet();
            Frames(25);
            EXPECT_EQ(popup->contentTxt->text(), "No connection. Check your Wi-Fi.");
        }
        popup->confirmBtn->Click();
        Frames(25);
        // The launcher is asked in both passes; its having no settings to open is what makes yes
        // close the popup.
        EXPECT_EQ(launcher->wifiSettingsOpened, 1);
        EXPECT_EQ(Up(), hasSettings) << "yes closes the popup only where nothing opened";
        EXPECT_EQ(popup->isShowing, hasSettings);
        eng::DeviceServices::SetLauncher(nullptr);
        // The pass with settings leaves the popup up, so it is closed here for the next one.
        popup->Hide();
        Frames(25);
    }
}

}  // namespace
