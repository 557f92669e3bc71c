// The popup after the player's death: the opening pop and countdown (from
// Show or from the death handler's activation), the refusal and the time-out
// reviving at 80 % in the village with the defeat popup, the ad button that
// stops the countdown at once, and the defeat popup's close and wardrobe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/entities/FighterFixture.h"
#include "game/gameplay/GameManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/popups/UIDefeatPopup.h"
#include "game/ui/popups/UIRevivePopup.h"

namespace {

// Records each revival the popup asks for.
class RevivedPlayer : public Player {
    ENG_TYPE(RevivedPlayer, Player)
public:
    template <class V>
    void Visit(V& v) {
        // No fields of its own to visit, so the base class's visit is enough.
        Player::Visit(v);
    }
    struct Call {
        float health, mana;
        bool inPlace;
    };
    // The base revival is not called: the hero's state stays as it was, and the tests judge a
    // revival by the recorded arguments alone.
    void Revive(float healthPercentage, float manaPercentage, bool inPlace) override {
        calls.push_back({healthPercentage, manaPercentage, inPlace});
    }
    std::vector<Call> calls;
};

class RevivePopupTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        // The recorder is shared: the device services receive it for logging while the fixture
        // keeps a pointer to count the events afterwards.
        sent = std::make_shared<eng::RecordingAnalytics>();
        eng::DeviceServices::SetAnalytics(sent);
        // Set by hand, as the test does not go through the service's own start-up.
        Orvik::Firebase::FirebaseManager::Instance()->isInitialized = true;
        hero = static_cast<RevivedPlayer*>(Make<RevivedPlayer>("Hero").entity);
        Player::localPlayer = hero;
        // Kept inactive: the popups only read its panel references.
        eng::GameObject* manager = eng::GameObject::Create("GameManager");
        manager->SetActive(false);
        game = manager->AddComponent<GameManager>();
        // Assigned directly because the manager's object stays inactive in these tests.
        GameManager::Instance = game;

        eng::GameObject* defeatGo = eng::GameObject::Create("DefeatPopup");
        // Deactivated before the component is added, so the frame and buttons are all in place by
        // the time a test first shows it.
        defeatGo->SetActive(false);
        defeat = defeatGo->AddComponent<UIDefeatPopup>();
        defeat->frame = Child(defeatGo, "Frame")->transform();
        defeat->closeBtn = Child(defeatGo, "Close")->AddComponent<eng::Button>();
        defeat->skinBtn = Child(defeatGo, "Skin")->AddComponent<eng::Button>();
        wardrobe = eng::GameObject::Create("SkinPanel");
        wardrobe->SetActive(false);
        game->skinPanel = wardrobe;
        game->defeatPopup = defeatGo;

        eng::GameObject* go = eng::GameObject::Create("RevivePopup");
        // Activation alone opens this popup and starts its countdown, so the object must stay
        // inactive until every reference below is set.
        go->SetActive(false);
        popup = go->AddComponent<UIRevivePopup>();
        popup->frame = Child(go, "Frame")->transform();
        popup->countdownSlider = Child(go, "Countdown")->AddComponent<eng::Image>();
        popup->reviveBtn = Child(go, "Revive")->AddComponent<eng::Button>();
        popup->noThanksBtn = Child(go, "NoThanks")->AddComponent<eng::Button>();
        game->revivePopup = go;
        Frame();
    }
    void TearDown() override {
        // The static instance and the recorder outlive a single test, so both are cleared here
        // before the base fixture tears down.
        GameManager::Instance = nullptr;
        eng::DeviceServices::SetAnalytics(nullptr);
        FighterTest::TearDown();
    }
    int Logged(const std::string& name) const {
        int n = 0;
        // Counts exact name matches, so a test can tell an event sent once from one sent twice or
        // not at all.
        for (const eng::AnalyticsEvent& e : sent->Events()) n += e.name == name ? 1 : 0;
        return n;
    }
    // Rounds down to whole frames, so a wait may end up to a frame short; the scale and fill
    // checks allow for that with their tolerances.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame)); }
    float FrameScale() const { return popup->frame->localScale().x; }
    float Fill() const { return popup->countdownSlider->fillAmount(); }

    std::shared_ptr<eng::RecordingAnalytics> sent;
    RevivedPlayer* hero = nullptr;
    GameManager* game = nullptr;
    UIRevivePopup* popup = nullptr;
    UIDefeatPopup* defeat = nullptr;
    eng::GameObject* wardrobe = nullptr;
};

TEST_F(RevivePopupTest, ShowPopsTheFrameOpenAndCountsDownFromTheReviveTime) {
    popup->Show();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->isDead);
    // The full time and the zero scale are checked before any frame runs, so Show itself must set
    // them.
    EXPECT_FLOAT_EQ(popup->remainTime, 5);
    EXPECT_FLOAT_EQ(FrameScale(), 0);
    EXPECT_EQ(Logged("show_revive_popup"), 1);
    Seconds(0.2f);
    // The pop overshoots to 1.1 at 0.2 s and settles at 1 by 0.35 s.
    EXPECT_NEAR(FrameScale(), 1.1f, 0.02f);
    Seconds(0.15f);
    EXPECT_NEAR(FrameScale(), 1.0f, 0.02f);
    // The waits add up to 0.2 + 0.15 + 2.15 = 2.5 s, half of the 5 s countdown, hence the fill of
    // 0.5.
    Seconds(2.5f - 0.35f);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f) << "half the countdown left";
    EXPECT_TRUE(hero->calls.empty());
}

TEST_F(RevivePopupTest, TheDeathHandlersActivationOpensItAsShowDoes) {
    // Show is not called here: switching the object on has to set the same state and log the same
    // single event.
    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(popup->isDead);
    EXPECT_FLOAT_EQ(popup->remainTime, 5);
    EXPECT_EQ(Logged("show_revive_popup"), 1);
    Seconds(0.35f);
    EXPECT_NEAR(FrameScale(), 1.0f, 0.02f);
}

TEST_F(RevivePopupTest, RefusingOrLettingTheCountdownRunOutRevivesInTheVillageWithTheDefeatPopup) {
    struct Case {
        const char* how;
        bool tap;
    };
    // Both ways out run on the same objects, so the calls, the events and the defeat popup are
    // reset first; otherwise the second case could pass on what the first one left behind.
    for (const Case& c : {Case{"no thanks", true}, Case{"time out", false}}) {
        SCOPED_TRACE(c.how);
        hero->calls.clear();
        sent->Clear();
        defeat->gameObject()->SetActive(false);
        popup->Show();
        Seconds(1);
        if (c.tap)
            popup->noThanksBtn->onClick.Invoke();
        else
            Seconds(4.1f);
        // A fatal check, because the lines below index the first call.
        ASSERT_EQ(hero->calls.size(), 1u);
        EXPECT_FLOAT_EQ(hero->calls[0].health, 0.8f);
        EXPECT_FLOAT_EQ(hero->calls[0].mana, 0.8f);
        EXPECT_FALSE(hero->calls[0].inPlace);
        EXPECT_FALSE(popup->isDead);
        EXPECT_TRUE(defeat->gameObject()->activeSelf());
        EXPECT_EQ(Logged("continue_play_without_reviving"), 1);
        Seconds(0.4f);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed after its pop";
        // Longer than a whole countdown, so one still running after the refusal would show up as a
        // second revival.
        Seconds(6);
        EXPECT_EQ(hero->calls.size(), 1u) << "revived once";
    }
}

TEST_F(RevivePopupTest, TheAdButtonStopsTheCountdownAtOnceAndWithoutAnAdTheRefusalsRevivalFollows) {
    popup->Show();
    // Half a second is left on the countdown, so a tap that failed to stop it would soon bring a
    // second revival.
    Seconds(4.5f);
    popup->reviveBtn->onClick.Invoke();
    EXPECT_FALSE(popup->isDead);
    // No ad layer yet: the request is refused, so the player comes back as on a refusal.
    ASSERT_EQ(hero->calls.size(), 1u);
    // Not in place means the village, the same outcome as a refusal; the event counts around the
    // wait confirm that it is logged as one.
    EXPECT_FALSE(hero->calls[0].inPlace);
    EXPECT_EQ(Logged("continue_play_with_reviving"), 0);
    Seconds(6);
    EXPECT_EQ(hero->calls.size(), 1u) << "the countdown never reaches the refusal";
    EXPECT_EQ(Logged("continue_play_without_reviving"), 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RevivePopupTest, EveryShowRestartsTheCountdown) {
    popup->Show();
    Seconds(3);
    popup->Show();
    EXPECT_FLOAT_EQ(popup->remainTime, 5);
    // Seven seconds have passed since the first Show but only four since the second. A countdown
    // that kept running would have revived the hero by now.
    Seconds(4);
    EXPECT_TRUE(hero->calls.empty());
    EXPECT_TRUE(popup->isDead);
}

TEST_F(RevivePopupTest, TheDefeatPopupRestsAtItsScaleClosesAndOpensTheWardrobeAtOnce) {
    defeat->Show();
    Seconds(0.2f);
    // This popup rests at 0.9 instead of 1, and its overshoot scales along: 0.9 * 1.1 = 0.99.
    EXPECT_NEAR(defeat->frame->localScale().x, 0.99f, 0.02f);
    Seconds(0.15f);
    EXPECT_NEAR(defeat->frame->localScale().x, 0.9f, 0.02f);
    defeat->closeBtn->onClick.Invoke();
    Seconds(0.4f);
    EXPECT_FALSE(defeat->gameObject()->activeSelf());

    defeat->Show();
    defeat->skinBtn->onClick.Invoke();
    // No frame runs between the tap and these checks, so the wardrobe button has to hide the popup
    // without the closing pop that the close button plays.
    EXPECT_FALSE(defeat->gameObject()->activeSelf());
    EXPECT_TRUE(wardrobe->activeSelf());
}

}  // namespace
