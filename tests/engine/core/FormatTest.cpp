/*
 * Pins the exact text that eng::ToText gives for bools, numbers and enums, and how eng::Format
 * fills numbered holes or leaves them alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Format.h"

namespace {

// The values skip 2, so using a value as an index into the list of names would miss ADS.
enum class Currency { GOLD = 0, GEM = 1, ADS = 3 };
ENG_ENUM(Currency, GOLD, GEM, ADS)

TEST(Format, ValuesHaveOneTextFormEverywhere) {
    EXPECT_EQ(eng::ToText(true), "True");
    EXPECT_EQ(eng::ToText(false), "False");
    EXPECT_EQ(eng::ToText(-42), "-42");
    EXPECT_EQ(eng::ToText(int64_t{6000000000}), "6000000000");
    // Widened to double first, this float would print as 0.10000000149011612.
    EXPECT_EQ(eng::ToText(0.1f), "0.1");
    EXPECT_EQ(eng::ToText(0.1), "0.1");
    EXPECT_EQ(eng::ToText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(eng::ToText(2.5e-7), "2.5e-07");
    EXPECT_EQ(eng::ToText(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(eng::ToText(Currency::ADS), "ADS");
}

TEST(Format, NumberedHolesTakeTheirArguments) {
    struct Case {
        std::string got;
        const char* want;
    };
    // D3 pads the digits and not the sign, so -5 gives "-005". A hole without an argument or a
    // closing brace stays as written.
    const Case cases[] = {
        {eng::Format("{0}/{1}", 35, 100), "35/100"},
        {eng::Format("{0} [Lv.{1}]", std::string("Bandit"), 7), "Bandit [Lv.7]"},
        {eng::Format("{1} before {0}", "a", "b"), "b before a"},
        {eng::Format("checkpoint_{0:D2}_{1:D2}", 3, 12), "checkpoint_03_12"},
        {eng::Format("{0:D3}", -5), "-005"},
        {eng::Format("{0} {1}%...", "Loading", 90), "Loading 90%..."},
        {eng::Format("{{0}} {2}", 1), "{0} {2}"},
        {eng::Format("open {0", 1), "open {0"},
        {eng::Format("{0}", true), "True"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
