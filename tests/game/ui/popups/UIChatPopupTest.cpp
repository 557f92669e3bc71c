// The chat popup over a one-language pack whose lines are the text ids
// `quest` (50 letters), `day` (a short line) and `away` (a line with a
// colour tag).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"
#include "game/ui/popups/UIChatPopup.h"
#include "game/ui/popups/UISettingPopup.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// 26 letters and then 24 more, a to x. The typing test counts on exactly 50.
const std::string kFiftyLetters = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx";

class ChatPopupTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // A new folder keeps saves of other tests, such as a chosen language, out of this one.
        UseFreshDataFolder(TempDir() / "data");
        eng::DeviceServices::SetInfo(std::make_shared<eng::FixedDeviceInfo>());
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
        // The text ids are the keys of the pack, so a line shown by the popup has passed through
        // the language manager's lookup.
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"vesion": "1",
            "countryLanguages": {"en": {"countryFont": {"asset": "Resources/Fonts/NotoSans"},
              "countryTmps": {"quest": ")" + kFiftyLetters +
                                                      R"(", "day": "Hello",
                              "away": "<color=red>Hi</color> there"}}}}})");
        auto* settings = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        settings->languageDropdown =
            eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->uiSetting = settings;

        eng::GameObject* root = eng::GameObject::Create("Chat");
        // Inactive while it is wired, so the popup wakes with its fields filled when it is first
        // shown.
        root->SetActive(false);
        popup = root->AddComponent<UIChatPopup>();
        popup->frame = Under(root, "Frame")->transform();
        popup->contentTxt = Under(root, "Content")->AddComponent<eng::Label>();
        popup->nameTxt = Under(root, "Name")->AddComponent<eng::Label>();
        next = Under(root, "Next")->AddComponent<eng::Button>();
        popup->nextBtn = next;
        popup->otherNextBtn = Under(root, "OtherNext")->AddComponent<eng::Button>();
        close = Under(root, "Close")->AddComponent<eng::Button>();
        popup->closeBtn = close;
        Frame();
    }
    void TearDown() override {
        // The runtime goes first, while the device and storage services are still set; after that
        // they can be cleared with nothing left running on them.
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        EngineTest::TearDown();
    }

    static eng::GameObject* Under(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* child = eng::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The callback keeps only the counter's address, so the counter has to live as long as the
    // dialog can still close.
    void Show(std::vector<LanguageantIndex> lines, int* closes) {
        popup->Show(std::move(lines), "Old Tom", [closes] { ++*closes; });
    }
    bool Open() const { return popup->gameObject()->activeSelf(); }
    // The label's text holds the whole line with its tags from the start; the visible text is the
    // part typed so far, which is what the player sees.
    std::string Shown() const { return popup->contentTxt->visibleText(); }
    // Past the frame's 0.35 s pop, when the first line starts.
    void PastOpening() { Frames(24); }
    // 24 frames of 1/64 s make 0.375 s, enough for the closing animation as well.
    void PastClosing() { Frames(24); }

    UIChatPopup* popup = nullptr;
    eng::Button* next = nullptr;
    eng::Button* close = nullptr;
};

// The number of taps is the expected result: two when the lines are left to finish, four when one
// tap completes a line and another moves on.
struct ChatTapCase {
    const char* name;
    bool tapWhileTyping;
    int taps;
};

class ChatTaps : public ChatPopupTest, public ::testing::WithParamInterface<ChatTapCase> {};

// A tap while a line types completes it; a tap on a whole line moves on, and
// after the last line closes.
TEST_P(ChatTaps, ATwoLineDialogClosesAfterItsTaps) {
    int closes = 0;
    Show({LanguageantIndex::day, LanguageantIndex::quest}, &closes);
    PastOpening();
    ASSERT_TRUE(popup->Typing());
    int taps = 0;
    // The limit of ten ends the loop if the popup fails to close, so the test fails on its count
    // instead of hanging.
    while (Open() && taps < 10) {
        // Up to 200 frames are about 3 s, more than the 2 s the fifty letters need.
        if (!GetParam().tapWhileTyping)
            for (int i = 0; i < 200 && popup->Typing(); ++i) Frame();
        next->onClick.Invoke();
        ++taps;
        Frames(2);
        // A new line is typing, or the popup is gone: go on at once. Otherwise the tap has
        // completed a line or begun the closing, and the wait lets a closing end before Open is
        // asked again.
        if (popup->Typing() || !Open()) continue;
        PastClosing();
    }
    EXPECT_EQ(taps, GetParam().taps);
    EXPECT_FALSE(Open());
    EXPECT_EQ(closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ChatTaps,
                         ::testing::Values(ChatTapCase{"EachLineLetFinish", false, 2},
                                           ChatTapCase{"EachLineTappedWhileTyping", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatPopupTest, FiftyLettersTypeOutInTwoSecondsAndATagIsNeverShownCut) {
    int closes = 0;
    Show({LanguageantIndex::quest, LanguageantIndex::away}, &closes);
    PastOpening();
    EXPECT_EQ(popup->nameTxt->text(), "Old Tom");
    // 50 letters in 2 s are 25 a second, so about half the line is visible here. The tolerance of
    // 2 covers the frames between the end of the opening and this count.
    Frames(64);  // 1 s
    EXPECT_TRUE(popup->Typing());
    EXPECT_NEAR(static_cast<double>(Shown().size()), 25.0, 2.0);
    // 126 frames are 1.97 s and 130 are 2.03 s, so the end of the line is caught between the two
    // checks.
    Frames(62);
    EXPECT_TRUE(popup->Typing()) << "just under 2 s";
    Frames(4);
    EXPECT_FALSE(popup->Typing());
    EXPECT_EQ(Shown(), kFiftyLetters);

    next->onClick.Invoke();
    // Looks at the label in each frame of typing. The text stays whole while the visible part
    // grows, and no piece of a tag may turn up in it.
    for (int i = 0; i < 40 && popup->Typing(); ++i) {
        Frame();
        EXPECT_EQ(popup->contentTxt->text(), "<color=red>Hi</color> there");
        EXPECT_EQ(Shown().find('<'), std::string::npos) << Shown();
    }
    EXPECT_EQ(Shown(), "Hi there");
}

TEST_F(ChatPopupTest, ADialogWithNoLinesClosesOnTheNextAfterOpening) {
    int closes = 0;
    Show({}, &closes);
    // No tap is made: with no line to type, the popup begins to close by itself once it has
    // opened, and the second wait covers that closing.
    PastOpening();
    PastClosing();
    EXPECT_FALSE(Open());
    EXPECT_EQ(closes, 1);
}

// Closed in the middle of a line and shown again at once, the popup starts
// the new dialog's first line; nothing of the old line types on.
TEST_F(ChatPopupTest, AReopenAfterACloseMidLineShowsTheNewDialogsFirstLine) {
    int firstCloses = 0, secondCloses = 0;
    Show({LanguageantIndex::quest}, &firstCloses);
    PastOpening();
    // About 0.3 s into a line that takes 2 s, so the close surely cuts it.
    Frames(20);
    ASSERT_TRUE(popup->Typing());
    close->onClick.Invoke();
    // Three frames leave the closing animation unfinished when the next dialog arrives.
    Frames(3);
    Show({LanguageantIndex::day}, &secondCloses);
    EXPECT_EQ(firstCloses, 1) << "the cut close still ends its dialog";
    EXPECT_EQ(Shown(), "");
    PastOpening();
    // Five letters at 25 a second take 0.2 s, and 20 frames are a little over 0.3 s.
    Frames(20);
    EXPECT_EQ(popup->contentTxt->text(), "Hello");
    EXPECT_EQ(Shown(), "Hello");
    // The animation that was cut off must not hide the popup later, under the new dialog.
    EXPECT_TRUE(Open());

    // Closed to the end, then shown again: the new dialog starts empty.
    close->onClick.Invoke();
    PastClosing();
    EXPECT_EQ(secondCloses, 1);
    Show({LanguageantIndex::quest}, &secondCloses);
    EXPECT_EQ(Shown(), "");
    // 4 frames are about 0.06 s of the 0.35 s opening, during which the content has to stay blank.
    Frames(4);
    EXPECT_EQ(Shown(), "") << "no line before the frame has opened";
}

}  // namespace
