// Health and mana: the setter's clamping and events, the maxima from the
// levels and bonuses, and regeneration.
#include <gtest/gtest.h>

#include "game/entities/FighterFixture.h"

namespace {

// Adds nothing to the shared fighter fixture; it gives these tests a suite name of their own.
class BarsTest : public FighterTest {};

TEST_F(BarsTest, RegenerationIsARoundedShareOfTheMaximumAndAtLeastOne) {
    struct Case {
        int max;
        float rate;
        int perSecond;
    };
    // Exact halves go to the even neighbour: 250 x 0.01 = 2.5 gives 2, while 350 x 0.01 = 3.5
    // gives 4. A rate of zero or below still restores 1 per second.
    const Case cases[] = {{100, 0.01f, 1},   {250, 0.01f, 2}, {350, 0.01f, 4},
                          {1000, 0.01f, 10}, {1000, 0, 1},    {1000, -0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " at " + std::to_string(c.rate));
        Parts p = Make<Monster>("Goblin");
        p.mana->baseMana.baseValue = c.max;
        p.mana->baseRecoveryRate = c.rate;
        Frame();
        p.mana->SetCurrent(1);
        rt->RunFor(1.0, kFrame);
        EXPECT_EQ(p.mana->current(), 1 + c.perSecond);
        // The second second adds the same rounded amount. With 2.5 per second the total gain is 2
        // + 2 = 4, not 5, so the lost half is not carried over.
        rt->RunFor(1.0, kFrame);
        EXPECT_EQ(p.mana->current(), 1 + 2 * c.perSecond);
        // Takes this fighter out of play before the next case makes another one.
        p.entity->gameObject()->SetActive(false);
    }
}

TEST_F(BarsTest, ADeadFighterDoesNotRegenerate) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    p.mana->SetCurrent(10);
    // Mana is set first and is far from full, so it would rise within three seconds if death did
    // not stop it.
    p.health->SetCurrent(0);
    rt->RunFor(3.0, kFrame);
    EXPECT_EQ(p.mana->current(), 10);
    EXPECT_EQ(p.health->current(), 0);
}

TEST_F(BarsTest, TheSetterClampsAndRaisesEmptyOnceOnTheStepToZero) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    p.health->SetCurrent(5);
    std::vector<std::string> events;
    // The listeners are added after the first change to 5, so the list holds just what the calls
    // below raise.
    p.health->onChange.AddListener([&] { events.push_back("change"); });
    p.health->onEmpty.AddListener([&] { events.push_back("empty"); });
    p.health->SetCurrent(-20);
    EXPECT_EQ(p.health->_current, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "empty"}));
    // Health is already 0, so neither event may be raised again.
    p.health->SetCurrent(0);
    EXPECT_EQ(events.size(), 2u);
    p.health->SetCurrent(500);
    EXPECT_EQ(p.health->current(), 100);
}

TEST_F(BarsTest, AFallingMaximumCapsTheReadingUntilTheNextChange) {
    Parts p = Make<Monster>("Goblin");
    p.equipment->healthBonus = 20;
    Frame();
    ASSERT_EQ(p.health->current(), 120);
    p.equipment->healthBonus = 0;
    // Lowering the bonus does not touch the stored value. The cap from 120 to 100 is applied on
    // reading, which is why the fraction is 1 and not 1.2.
    EXPECT_EQ(p.health->_current, 120);
    EXPECT_EQ(p.health->current(), 100);
    EXPECT_EQ(p.health->Percent(), 1);
    EXPECT_TRUE(p.health->IsFull());
}

TEST_F(BarsTest, MaximaFollowTheStatLevelsAndTheBonuses) {
    Parts p = Make<Monster>("Goblin", {}, 2, 0);
    Frame();
    EXPECT_EQ(p.health->max(), 100);
    p.level->baseDefenseLevel = 3;
    p.health->baseHealth = {100, 20};
    EXPECT_EQ(p.level->healthLevel(), 11);
    // Each level above the first adds the growth value: 100 + 20 x (11 - 1) = 300.
    EXPECT_EQ(p.health->max(), 300);
    p.level->baseSwordLevel = 1;
    p.level->baseFruitLevel = 2;
    p.mana->baseMana = {50, 10};
    EXPECT_EQ(p.level->manaLevel(), 4);  // 2 + 1 + 2 x 2 - 3
    // The same rule gives 50 + 10 x (4 - 1) = 80. The equipment bonus is then added flat, making
    // 87.
    EXPECT_EQ(p.mana->max(), 80);
    p.equipment->manaBonus = 7;
    EXPECT_EQ(p.mana->max(), 87);
}

TEST_F(BarsTest, TheBarsShowTheirValueOnSliderAndLabel) {
    Parts p = Make<Monster>("Goblin");
    auto* bar = Child(p.entity->uiComponent.Get(), "Bar")->AddComponent<eng::Slider>();
    auto* text = Child(p.entity->uiComponent.Get(), "Text")->AddComponent<eng::Label>();
    p.health->slider = bar;
    p.health->currentTxt = text;
    Frame();
    p.health->SetCurrent(25);
    // The slider shows a fraction, 25 / 100, while the label shows the two whole numbers.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(text->text(), "25/100");
    p.health->ActiveUIBar(false);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

}  // namespace
