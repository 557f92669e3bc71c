// The stat panel over a started game manager and a local player whose level
// and weapon the test sets: the plus buttons against the typed amount, the
// mastery bonus shown behind its own stat, the refunds by gems and by five
// rewarded videos with their cooldown and saved progress, and the HUD's stat
// button with its badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/ui/InputField.h"
#include "game/entities/Equipment.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerLevel.h"
#include "game/ui/hud/StatButton.h"
#include "game/ui/panels/RewardPanelsFixture.h"
#include "game/ui/panels/UIStatPanel.h"

namespace {

// The hero is wired by hand under an inactive object, so its stats hold what a test writes into
// them. Saved stats, refund progress and gems go through the real loader and game data, which lets
// a test compare the panel, the level and the saved file after one tap.
class StatPanelTest : public RewardPanelsTest {
public:
    void SetUp() override {
        RewardPanelsTest::SetUp();
        Launch();
    }
    void TearDown() override {
        // The static pointer outlives the scene, so it is cleared before the base fixture tears
        // down the objects it points into.
        Player::localPlayer = nullptr;
        RewardPanelsTest::TearDown();
    }

    // The player (never started: the test sets its level and stats), the panel
    // and the stat button, then the game manager's start.
    void Launch() {
        eng::GameObject* heroObject = Child("Hero", root);
        // Inactive before the components are added, so that adding them does not start them. That
        // is why the links between player, level and equipment are set by hand below.
        heroObject->SetActive(false);
        hero = heroObject->AddComponent<Player>();
        level = heroObject->AddComponent<PlayerLevel>();
        gear = heroObject->AddComponent<Equipment>();
        hero->level = level;
        hero->equipment = gear;
        gear->entity = hero;
        // Both weapons are worn from the start with their own mastery level, so a test can switch
        // between them by changing weaponTypeInUse alone.
        for (ItemType type : {ItemType::FIGHTING, ItemType::SWORD}) {
            eng::GameObject* weaponObject = Child(eng::Format("{0}", type), heroObject);
            Weapon* weapon = weaponObject->AddComponent<Weapon>();
            weapon->masteryLevel = weaponObject->AddComponent<Level>();
            weapon->masteryLevel->current = 1;
            gear->Wear(type, weapon);
        }
        level->current = 1;
        // Four stats at 1 are the floor a refund returns to. At level 1 they leave 0 points to
        // spend, at level 2 they leave 3.
        level->baseMeleeLevel = level->baseSwordLevel = level->baseFruitLevel = level->baseDefenseLevel = 1;
        Player::localPlayer = hero;

        eng::GameObject* panelObject = Child("StatPanel", root);
        // Kept hidden while its fields are filled; Show is what activates it, with everything it
        // reads already in place.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<UIStatPanel>();
        panel->frame = Child("Frame", panelObject)->transform();
        // The list holds the addresses of the panel's fields, so the assignment through the
        // pointer fills the panel itself and not a copy.
        for (auto* button :
             {&panel->defensePlusBtn, &panel->meleePlusBtn, &panel->swordPlusBtn, &panel->fruitPlusBtn,
              &panel->refundVideoBtn, &panel->refundGemBtn, &panel->closeBtn})
            *button = Child("Button", panelObject)->AddComponent<eng::Button>();
        for (auto* text :
             {&panel->defenseLevelTxt, &panel->meleeLevelTxt, &panel->swordLevelTxt, &panel->fruitLevelTxt,
              &panel->availablePointTxt, &panel->refundVideoPriceTxt, &panel->refundGemPriceTxt})
            *text = LabelUnder("Label", panelObject);
        panel->adsIcon = Child("Ads", panelObject)->AddComponent<eng::Image>();
        panel->gemIcon = Child("Gem", panelObject)->AddComponent<eng::Image>();
        eng::GameObject* fieldObject = Child("Amount", panelObject);
        field = fieldObject->AddComponent<eng::InputField>();
        field->textComponent = LabelUnder("Text", fieldObject);
        panel->plusAmountTxt = field;
        // Counts how often the close action is raised, which tells one close from two when Close
        // is called again during the animation.
        panel->onCloseAction.AddListener([this] { ++closes; });
        game->statPanel = panelObject;

        eng::GameObject* buttonObject = Child("StatButton", root);
        statButton = buttonObject->AddComponent<StatButton>();
        statButton->notifyIcon = Child("Badge", buttonObject);
        statButton->button = buttonObject->AddComponent<eng::Button>();
        // Comes last, because the game manager must already find the local player, the panel and
        // the stat button in place.
        Start();
    }
    // Plays a restart: the scene is destroyed and built anew while the saved files stay. The
    // fixture's pointers are replaced by Launch, so a pointer a test copied earlier is dead
    // afterwards. Launch also puts the base stats back to 1, and a test that had spent points must
    // set them again.
    void Relaunch() {
        Player::localPlayer = nullptr;
        eng::DestroyImmediate(root);
        Frame();
        BuildScene();
        Launch();
    }
    // Level `current` with every base stat at 1, the panel shown.
    void ShowAtLevel(int current) {
        // Set ahead of Show so that the panel loads its points and buttons from the new level.
        level->current = current;
        panel->Show();
        Frame();
    }
    void Type(const std::string& text) { field->SetText(text); }
    // The order is defense, melee, sword, fruit, taken from the buttons as they are now.
    std::vector<bool> PlusEnabled() const {
        std::vector<bool> out;
        for (const eng::Button* b : {panel->defensePlusBtn.Get(), panel->meleePlusBtn.Get(),
                                     panel->swordPlusBtn.Get(), panel->fruitPlusBtn.Get()})
            out.push_back(b->interactable());
        return out;
    }
    // Compares all four, so AllPlus(false) demands that the four are disabled together. It is
    // stricter than the negation of AllPlus(true), which one disabled button would satisfy.
    bool AllPlus(bool enabled) const { return PlusEnabled() == std::vector<bool>(4, enabled); }
    // Starts at 4 and grows by one for a spent point, so 6 means two points spent and 4 means
    // fully refunded.
    int BaseSum() const {
        return level->baseMeleeLevel + level->baseSwordLevel + level->baseFruitLevel +
               level->baseDefenseLevel;
    }
    // Spends on the level directly, past the panel, hence the LoadData that makes the refund
    // buttons notice. At level 2 this leaves 1 of the 3 points and a base sum of 6.
    void SpendTwoPoints() {
        level->PlusMelee(1);
        level->PlusDefense(1);
        panel->LoadData();
    }
    std::string VideoLabel() const { return panel->refundVideoPriceTxt->parsedText(); }
    // The click asks for the ad; the two frames give the answer time to reach the panel before the
    // test looks at it.
    void WatchVideo() {
        panel->refundVideoBtn->Click();
        Frames(2);
    }
    // Steps of one whole second, so Seconds(20) runs 20 frames. Good enough for cooldowns and
    // finished animations, too coarse to look inside an animation.
    void Seconds(int seconds) { Frames(seconds, 1.0f); }

    Player* hero = nullptr;
    PlayerLevel* level = nullptr;
    Equipment* gear = nullptr;
    UIStatPanel* panel = nullptr;
    eng::InputField* field = nullptr;
    StatButton* statButton = nullptr;
    int closes = 0;
};

TEST(StatPanelAmount, OnlyWholeNumbersParseAndLongOnesSaturate) {
    struct Case {
        const char* text;
        // Empty means that the text is no whole number, which has to stay apart from a parsed 0:
        // the panel disables its buttons for 0 but leaves them alone for unreadable text.
        std::optional<int64_t> parsed;
    };
    // Surrounding spaces and a plus sign are accepted, while a fraction or a trailing letter
    // rejects the whole text. Values beyond 32 bits stop at the nearest limit, so 99999999999
    // becomes 2147483647 instead of wrapping. Negative numbers parse; turning them down is left to
    // the panel.
    const Case cases[] = {
        {"3", 3},
        {" 12 ", 12},
        {"+4", 4},
        {"0", 0},
        {"-5", -5},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483648LL},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"2.5", std::nullopt},
        {"7x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UIStatPanel::ParseAmount(c.text), c.parsed) << c.text;
}

TEST_F(StatPanelTest, AtLevelOneWithEveryStatAtOneNothingCanBeSpentOrRefunded) {
    ShowAtLevel(1);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(field->text(), "1");
    EXPECT_TRUE(AllPlus(false));
    EXPECT_FALSE(panel->refundGemBtn->interactable());
    EXPECT_FALSE(panel->refundVideoBtn->interactable());
    // The icon is a separate image, so it has to take on the button's disabled colour itself to
    // look dimmed with it.
    EXPECT_EQ(panel->gemIcon->color(), panel->refundGemBtn->colors.disabledColor);
    const std::string points = panel->availablePointTxt->parsedText();
    // Compares the last three characters only, which keeps the test free of the label's wording.
    EXPECT_EQ(points.substr(points.size() - 3), ": 0") << points;
    EXPECT_EQ(panel->refundGemPriceTxt->text(), "25");
    EXPECT_EQ(VideoLabel(), "0/5");
}

// Three points left: each row types a text after the last one.
TEST_F(StatPanelTest, ThePlusButtonsFollowTheTypedAmountAndOnlyAWholeNumberOfAtLeastOneIsTaken) {
    ShowAtLevel(2);
    ASSERT_EQ(level->availablePoint(), 3);
    EXPECT_TRUE(AllPlus(true));
    struct Case {
        const char* typed;
        bool enabled;
        int32_t amount;
    };
    // The rows depend on their order. 5 is more than the 3 points, so the buttons go off although
    // the amount is taken; 3 fits exactly. Unreadable text changes nothing: after 3 the buttons
    // stay on, and after -5 they stay off even though the kept amount of 2 could be paid. 0 and -5
    // switch the buttons off and leave the former amount.
    const Case cases[] = {
        {"5", false, 5}, {"3", true, 3},   {"abc", true, 3},  {"0", false, 3},
        {"2", true, 2},  {"-5", false, 2}, {"abc", false, 2}, {"4", false, 4},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_TRUE(AllPlus(c.enabled)) << c.typed;
        EXPECT_EQ(panel->plusAmount, c.amount) << c.typed;
    }
    // A typed amount below one spends nothing, even asked for directly.
    Type("-5");
    // The direct call goes round the button's disabled state, so the panel's own check has to
    // hold; the click then covers the button.
    panel->PlusMelee();
    panel->meleePlusBtn->Click();
    EXPECT_EQ(level->baseMeleeLevel, 1);
    EXPECT_EQ(level->availablePoint(), 3);
}

TEST_F(StatPanelTest, ThreeTypedSpendsAllThreeAtOneTapAndSavesTheStat) {
    ShowAtLevel(2);
    Type("3");
    panel->swordPlusBtn->Click();
    // 1 + 3 = 4 in a single tap, and the same 4 must already be in the saved file. The three
    // points are gone, so the buttons go off at once.
    EXPECT_EQ(level->baseSwordLevel, 4);
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::SWORD), 4);
    EXPECT_EQ(level->availablePoint(), 0);
    EXPECT_TRUE(AllPlus(false));
    // The trailing space stands before the place of the mastery bonus and remains when there is
    // none.
    EXPECT_EQ(panel->swordLevelTxt->parsedText(), "Lv.4 ");
    EXPECT_TRUE(panel->refundGemBtn->interactable());
    EXPECT_EQ(panel->gemIcon->color(), glm::vec4(1));
    // A new Show takes one point a tap again.
    level->current = 3;
    panel->Close();
    // Lets the closing animation end, so that the next Show starts from a hidden panel.
    Seconds(1);
    panel->Show();
    EXPECT_EQ(panel->plusAmount, 1);
    EXPECT_EQ(field->text(), "1");
    panel->defensePlusBtn->Click();
    EXPECT_EQ(level->baseDefenseLevel, 2);
}

TEST_F(StatPanelTest, TheMasteryBonusOfTheWeaponInUseShowsBehindItsOwnStatOnly) {
    struct Case {
        ItemType inUse;
        int mastery;
        const char* melee;
        const char* sword;
    };
    // The numbers fit one bonus point for three mastery levels, rounded down: 7 gives 2, 2 gives
    // none and 9 gives 3. With the sword in use the bonus moves to the sword label and the melee
    // label goes without.
    const Case cases[] = {
        {ItemType::FIGHTING, 7, "Lv.1 (+2)", "Lv.1 "},
        {ItemType::FIGHTING, 2, "Lv.1 ", "Lv.1 "},
        {ItemType::SWORD, 9, "Lv.1 ", "Lv.1 (+3)"},
    };
    for (const Case& c : cases) {
        gear->weaponTypeInUse = c.inUse;
        gear->weaponInUse()->masteryLevel->current = c.mastery;
        // Showing again is what reloads the labels; changing the weapon or its mastery does not do
        // it in this test.
        panel->Show();
        EXPECT_EQ(panel->meleeLevelTxt->parsedText(), c.melee) << c.mastery;
        EXPECT_EQ(panel->swordLevelTxt->parsedText(), c.sword) << c.mastery;
        EXPECT_EQ(panel->fruitLevelTxt->parsedText(), "Lv.1 ");
        EXPECT_EQ(panel->defenseLevelTxt->parsedText(), "Lv.1");
        // Shown only: the stats themselves are untouched.
        EXPECT_EQ(level->meleeLevel(), 1);
        EXPECT_EQ(level->swordLevel(), 1);
    }
}

TEST_F(StatPanelTest, AGemRefundNeedsTwentyFiveGemsAndLogsTheSpend) {
    ShowAtLevel(2);
    SpendTwoPoints();
    // One gem short of the price of 25. The refusal must leave stats and gems as they were and log
    // nothing.
    game->gameData.gemAmount = 24;
    panel->refundGemBtn->Click();
    EXPECT_EQ(BaseSum(), 6);
    EXPECT_EQ(game->gameData.gemAmount, 24);
    EXPECT_TRUE(notice->gameObject()->activeSelf()) << "the wallet's warning";
    EXPECT_TRUE(EventsNamed("spend_virtual_currency").empty());

    game->gameData.gemAmount = 25;
    panel->refundGemBtn->Click();
    EXPECT_EQ(BaseSum(), 4);
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::MELEE), 1);
    EXPECT_EQ(game->gameData.gemAmount, 0);
    // The two refunded points join the one that was still unspent, so the level is back at its
    // full 3.
    EXPECT_EQ(level->availablePoint(), 3);
    EXPECT_TRUE(AllPlus(true));
    // With the four stats at 1 there is nothing left to refund, whatever the wallet holds.
    EXPECT_FALSE(panel->refundGemBtn->interactable());
    const std::vector<eng::AnalyticsEvent> spent = EventsNamed("spend_virtual_currency");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Param(spent[0], "virtual_currency_name"), "gem");
    EXPECT_EQ(Param(spent[0], "value"), "25");
    EXPECT_EQ(Param(spent[0], "source"), "refund_stat");
}

TEST_F(StatPanelTest, EachGrantedVideoLocksTheButtonForThirtySecondsCountingDown) {
    ShowAtLevel(2);
    SpendTwoPoints();
    WatchVideo();
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].placement, "Refund By Watch Video");
    EXPECT_EQ(FileLoader::LoadRefundWatchVideoProgress(), 1);
    // The two frames inside WatchVideo have used up a fraction of the first second, and the label
    // drops fractions: a little under 30 reads as 29s. Twenty seconds later a little under 10
    // reads as 9s, and ten more pass the end of the lock.
    EXPECT_EQ(VideoLabel(), "29s");
    EXPECT_FALSE(panel->refundVideoBtn->interactable());
    EXPECT_EQ(panel->adsIcon->color(), panel->refundVideoBtn->colors.disabledColor);
    Seconds(20);
    EXPECT_EQ(VideoLabel(), "9s");
    EXPECT_FALSE(panel->refundVideoBtn->interactable());
    Seconds(10);
    EXPECT_EQ(VideoLabel(), "1/5");
    EXPECT_TRUE(panel->refundVideoBtn->interactable());

    const std::vector<eng::AnalyticsEvent> calls = EventsNamed("reward_call_follow_retention");
    const std::vector<eng::AnalyticsEvent> successes = EventsNamed("reward_success_follow_retention");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(Param(calls[0], "retention_day"), "3");
    // The item is empty when the ad is called for and filled in on success, so the two events
    // cannot share one expected value.
    EXPECT_EQ(Param(calls[0], "item"), "");
    EXPECT_EQ(Param(successes[0], "item"), "Refund Stats");

    // A refused ad changes neither the progress nor the lock.
    ads->answer = RewardedAdDouble::Answer::Refuse;
    WatchVideo();
    EXPECT_EQ(VideoLabel(), "1/5");
    EXPECT_TRUE(panel->refundVideoBtn->interactable());
    EXPECT_EQ(FileLoader::LoadRefundWatchVideoProgress(), 1);
    EXPECT_EQ(BaseSum(), 6);
}

TEST_F(StatPanelTest, FourVideosSurviveARestartAndTheFifthRefunds) {
    ShowAtLevel(2);
    SpendTwoPoints();
    for (int i = 0; i < 4; ++i) {
        WatchVideo();
        // One second more than the lock of thirty, so the next click finds the button enabled.
        Seconds(31);
    }
    EXPECT_EQ(BaseSum(), 6);
    EXPECT_EQ(VideoLabel(), "4/5");

    // Puts 2 into the files, so that the 1 read back after the fifth video proves that the refund
    // wrote it.
    FileSaver::SaveLevelData(StatCategory::MELEE, 2);
    FileSaver::SaveLevelData(StatCategory::DEFENSE, 2);
    Relaunch();
    // The level component is not started here and so does not load the saved stats; the restored
    // values are set by hand.
    level->baseMeleeLevel = level->baseDefenseLevel = 2;
    ShowAtLevel(2);
    EXPECT_EQ(VideoLabel(), "4/5");
    EXPECT_TRUE(panel->refundVideoBtn->interactable()) << "the lock is not saved";
    WatchVideo();
    // 2 + 2 + 1 + 1 = 6 falls to 4 with the fifth video, and the saved progress begins again at 0.
    EXPECT_EQ(BaseSum(), 4);
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::DEFENSE), 1);
    EXPECT_EQ(FileLoader::LoadRefundWatchVideoProgress(), 0);
    // Outlasts the cooldown, so the label shows the count again. The button stays off for another
    // reason now: the stats are at their floor.
    Seconds(31);
    EXPECT_EQ(VideoLabel(), "0/5");
    EXPECT_FALSE(panel->refundVideoBtn->interactable()) << "nothing left to refund";
}

TEST_F(StatPanelTest, ClosingRaisesTheCloseActionOnceWhenItStarts) {
    ShowAtLevel(1);
    Seconds(1);
    panel->closeBtn->Click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "still shrinking";
    // A second Close while the panel is still shrinking must not raise the action again.
    panel->Close();
    EXPECT_EQ(closes, 1);
    Seconds(1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(StatPanelTest, TheStatButtonShowsItsBadgeWhilePointsAreLeftAndOpensThePanel) {
    // Waits five frames before looking, since the badge follows the points with a delay and not in
    // the moment they change.
    const auto badge = [this] {
        Frames(5);
        return statButton->notifyIcon->activeSelf();
    };
    level->current = 1;
    EXPECT_FALSE(badge());
    level->current = 2;
    EXPECT_TRUE(badge());
    Player::localPlayer = nullptr;
    // The button holds its own reference to the player, so clearing the static one alone would
    // leave it something to read.
    statButton->player = nullptr;
    EXPECT_FALSE(badge()) << "no local player yet";
    Player::localPlayer = hero;
    statButton->button->Click();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(level->availablePoint(), 3);
    EXPECT_TRUE(AllPlus(true));
}

}  // namespace
