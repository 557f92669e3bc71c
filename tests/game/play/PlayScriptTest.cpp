/*
 * Turns play script text into lists of steps and checks what the parser keeps, what it turns away
 * and how a condition compares numbers. The tests hand Parse a string and a file name, then look
 * at the steps or the error it fills in, so no world or driver is needed. Load is tried only on a
 * path that cannot be opened. The PlayScript and error are fresh for every parse, so nothing
 * carries over from one script to the next.
 */
#include <gtest/gtest.h>

#include "game/play/PlayScript.h"

namespace {

using K = PlayStep::Kind;

TEST(PlayScript, ReadsEveryStepWithItsDurationsAndConditions) {
    const std::string text =
        "# first fight\n"
        "\n"
        "wait 90            # frames\n"
        "wait 1.5s\n"
        "until visible Hud/Joystick within 2m\n"
        "expect text Level contains \"Lv 1\"\n"
        "stick -1 0.5 for 2s\n"
        "stick 0 1\n"
        "release\n"
        "tap Hud/Jump\n"
        "tap-at 0.25 0.75\n"
        "drag 0.7 0.5 0.9 0.5 over 20\n"
        "policy hunt until kills >= 3 within 3m\n"
        "policy hunt for 600\n"
        "until bar Health < 0.5\n"
        "until number Gold >= 100\n"
        "shot /tmp/fight.png\n"
        "quit\n";
    PlayScript s;
    std::string error;
    ASSERT_TRUE(PlayScript::Parse(text, "first.play", s, error)) << error;
    // This has to stop the test on a mismatch, because the loop below uses the step's index in the
    // want table too.
    ASSERT_EQ(s.steps.size(), 16u);
    struct Want {
        K kind;
        int line;
        int frames;
    };
    const Want want[] = {{K::Wait, 3, 90},
                         {K::Wait, 4, 90},
                         {K::Until, 5, 7200},
                         {K::Expect, 6, 0},
                         {K::Stick, 7, 120},
                         {K::Stick, 8, 0},
                         {K::Release, 9, 0},
                         {K::Tap, 10, 0},
                         {K::TapAt, 11, 0},
                         {K::Drag, 12, 20},
                         {K::Policy, 13, 10800},
                         {K::Policy, 14, 600},
                         {K::Until, 15, PlayScript::kDefaultWaitFrames},
                         {K::Until, 16, 3600},
                         {K::Shot, 17, 0},
                         {K::Quit, 18, 0}};
    for (size_t i = 0; i < s.steps.size(); ++i) {
        EXPECT_EQ(s.steps[i].kind, want[i].kind) << i;
        EXPECT_EQ(s.steps[i].line, want[i].line) << i;
        EXPECT_EQ(s.steps[i].frames, want[i].frames) << i;
    }
    EXPECT_EQ(s.steps[2].condition->target, "Hud/Joystick");
    EXPECT_EQ(s.steps[3].condition->kind, PlayCondition::Kind::TextContains);
    EXPECT_EQ(s.steps[3].condition->text, "Lv 1");
    EXPECT_FLOAT_EQ(s.steps[4].x, -1);
    EXPECT_FLOAT_EQ(s.steps[4].y, 0.5f);
    EXPECT_EQ(s.steps[7].name, "Hud/Jump");
    EXPECT_FLOAT_EQ(s.steps[9].toX, 0.9f);
    EXPECT_EQ(s.steps[10].name, "hunt");
    // A policy that runs until a condition fails when its frames run out first, while one given a
    // plain length with "for" just ends there.
    EXPECT_TRUE(s.steps[10].failAtLimit);
    EXPECT_FALSE(s.steps[11].failAtLimit);
    EXPECT_EQ(s.steps[10].condition->kind, PlayCondition::Kind::Count);
    EXPECT_EQ(s.steps[10].condition->target, "kills");
    EXPECT_EQ(s.steps[10].condition->compare, PlayCondition::Compare::GreaterOrEqual);
    EXPECT_EQ(s.steps[10].condition->value, 3);
    EXPECT_EQ(s.steps[12].condition->kind, PlayCondition::Kind::Bar);
    EXPECT_EQ(s.steps[14].name, "/tmp/fight.png");
}

TEST(PlayScript, RefusesMalformedLinesNamingThem) {
    // Among the less plain refusals: text to match must be quoted, expect takes no time limit, a
    // hold of 0 frames is not a hold, only kills can name a weapon and then just one, and a quoted
    // word is not read as a command.
    const char* bad[] = {
        "dance",
        "wait",
        "wait -3",
        "wait 2x",
        "until",
        "until visible",
        "until visible A within",
        "until text A contains B",
        "until picture A contains B",
        "until picture A shows \"Sword\"",
        "until bar A about 3",
        "until number A >= many",
        "expect visible A within 3",
        "stick 2 0",
        "stick 0 0 for 0",
        "stick 0 0 during 3",
        "tap",
        "tap A if visible",
        "tap-at 1.5 0",
        "drag 0 0 1",
        "policy hunt",
        "policy hunt while kills > 1",
        "until deaths Combat >= 1",
        "until kills Combat Cutlass >= 1",
        "expect text A is \"open",
        "\"tap\" A",
        "quit now",
        "shot",
        "shot a.png b.png",
    };
    for (const char* line : bad) {
        PlayScript s;
        std::string error;
        const std::string text = std::string("wait 1\n") + line + "\n";
        EXPECT_FALSE(PlayScript::Parse(text, "bad.play", s, error)) << line;
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // the error begin with the file and line.
        EXPECT_EQ(error.rfind("bad.play:2: ", 0), 0u) << line << " -> " << error;
    }
}

TEST(PlayScript, ReadsTheKillsOfOneWeapon) {
    PlayScript s;
    std::string error;
    ASSERT_TRUE(
        PlayScript::Parse("until kills Cutlass >= 1\nexpect kills \"Flame Fruit\" = 0\n", "k.play", s, error))
        << error;
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].condition->kind, PlayCondition::Kind::Count);
    EXPECT_EQ(s.steps[0].condition->target, "kills");
    // The weapon goes in the condition's text while the target stays "kills". Quotes let a name
    // with a space count as one word.
    EXPECT_EQ(s.steps[0].condition->text, "Cutlass");
    EXPECT_EQ(s.steps[0].condition->value, 1);
    EXPECT_EQ(s.steps[1].condition->text, "Flame Fruit");
    EXPECT_EQ(s.steps[1].condition->compare, PlayCondition::Compare::Equal);
}

TEST(PlayScript, ComparisonsHoldAsWritten) {
    PlayCondition c;
    c.value = 2;
    struct Case {
        PlayCondition::Compare compare;
        double measured;
        bool holds;
    };
    using C = PlayCondition::Compare;
    // The measured number stands on the left and the condition's value, 2, on the right. Measuring
    // 2.5 against Equal must fail, so the number may not be cut down to a whole one first.
    for (const Case& k :
         {Case{C::Less, 1, true}, Case{C::Less, 2, false}, Case{C::LessOrEqual, 2, true},
          Case{C::Equal, 2, true}, Case{C::Equal, 2.5, false}, Case{C::GreaterOrEqual, 2, true},
          Case{C::Greater, 2, false}, Case{C::Greater, 3, true}}) {
        c.compare = k.compare;
        EXPECT_EQ(c.Holds(k.measured), k.holds) << static_cast<int>(k.compare) << " " << k.measured;
    }
}

TEST(PlayScript, AMissingFileIsAnError) {
    PlayScript s;
    std::string error;
    EXPECT_FALSE(PlayScript::Load("/nonexistent/first-fight.play", s, error));
    EXPECT_NE(error.find("/nonexistent/first-fight.play"), std::string::npos);
}

}  // namespace
