/*
 * Pins the Extensions helpers to exact results: whole-string integer parsing with a caller-chosen
 * error value, a 32-bit text hash, and a search for repeated keys. The tests share no state and
 * compare literal input with literal output.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/framework/Extensions.h"

namespace {

// The whole text must be one in-range number with at most one sign; otherwise the second argument
// comes back, so "12x" gives -1, not 12.
TEST(ExtensionsParse, DecimalWithBlanksOrTheErrorValue) {
    struct Case {
        const char* text;
        int32_t value;
    };
    for (Case c : {Case{"42", 42}, Case{"  42 \t", 42}, Case{"-7", -7}, Case{"+7", 7}, Case{"12x", -1},
                   Case{"", -1}, Case{" ", -1}, Case{"1 2", -1}, Case{"0x10", -1}, Case{"2147483648", -1},
                   Case{"-2147483648", INT32_MIN}, Case{"++1", -1}, Case{"+-5", -1}, Case{"-+5", -1},
                   Case{"--5", -1}, Case{"+", -1}, Case{"-", -1}, Case{"1.5", -1}})
        EXPECT_EQ(Extensions::ToInt(c.text, -1), c.value) << '"' << c.text << '"';
    // This value needs more than 32 bits; the one below is INT64_MAX + 1 and must fail, not wrap.
    EXPECT_EQ(Extensions::ToLong(" 5000000000 ", -1), 5'000'000'000LL);
    EXPECT_EQ(Extensions::ToLong("9223372036854775808", -1), -1);
    EXPECT_EQ(Extensions::ToLong("+-5", -1), -1);
}

TEST(ExtensionsHash, StableValuesOverUtf16CodeUnits) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    // Starting at 23, each code unit gives hash * 31 + unit, so "ab" is 25208; the last row wraps
    // negative.
    const Case cases[] = {
        {"", 23},
        {"a", 810},  // 23 * 31 + 97
        {"ab", 810 * 31 + 98},
        {"\xC3\xA9", 23 * 31 + 0xE9},                            // é is one code unit
        {"\xF0\x9F\x98\x80", (23 * 31 + 0xD83D) * 31 + 0xDE00},  // a surrogate pair
        {"Skin_Unlock_default", -1539838511},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::GetStableHashCode(c.text), c.hash) << c.text;
}

TEST(ExtensionsDuplicates, KeysSharedInFirstSeenOrder) {
    using Row = std::pair<std::string, int>;
    std::vector<Row> rows{{"b", 1}, {"a", 2}, {"c", 3}, {"a", 4}, {"b", 5}, {"b", 6}};
    auto keys = Extensions::FindDuplicates(rows, [](const Row& r) { return r.first; });
    // Row 0 puts b first although a repeats sooner, and three b rows yield one key.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(Extensions::FindDuplicates(std::vector<Row>{}, [](const Row& r) { return r.first; }).empty());
    EXPECT_TRUE(Extensions::HasDuplicates(std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(Extensions::HasDuplicates(std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Extensions::HasDuplicates(std::vector<int>{}));
}

}  // namespace
