/*
 * Pins down how GeneralJson carries C++ objects to and from JSON text. An object names its fields
 * in a Visit template, and both directions go through those names: Populate lays a text over an
 * existing object, Write and ToDictionary turn an object into text or a JSON value, and ReadAs
 * reads one bare value. Populate keeps two kinds of trouble apart: text that does not parse
 * returns false with a fault, while a member that does not fit its field is logged, skipped and
 * still returns true.
 */
#include <map>
#include <vector>

#include "StorageFixture.h"
#include "engine/core/Enum.h"
#include "engine/storage/GeneralJson.h"

namespace {

using eng::GeneralJson;

struct Banner {
    int height = 50;
    bool adaptive = true;
    template <class V>
    void Visit(V& v) {
        v("height", height);
        v("adaptive", adaptive);
    }
};

// A settings object of the shapes the settings asset holds.
struct Settings {
    // The tests compare against these defaults as literals, for example 20 for the countdown and
    // {1, 2, 3} for the levels, so a change here must be carried into their expectations.
    int inter_ad_countdown = 20;
    float banner_ad_capping_time = 30;
    bool open_ad_active = false;
    std::string target_version = "1.0.11";
    std::string defaultLanguage = "en";
    std::vector<int> levels = {1, 2, 3};
    std::map<std::string, int> caps = {{"gold", 3}, {"gem", 1}};
    Banner banner;
    template <class V>
    void Visit(V& v) {
        v("inter_ad_countdown", inter_ad_countdown);
        v("banner_ad_capping_time", banner_ad_capping_time);
        v("open_ad_active", open_ad_active);
        v("target_version", target_version);
        v("defaultLanguage", defaultLanguage);
        v("levels", levels);
        v("caps", caps);
        v("banner", banner);
    }
};

// Calm is 0 and Brisk is 1, so the 7 in the hostile table below matches neither.
enum class Pace { Calm, Brisk };
ENG_ENUM(Pace, Calm, Brisk)

// The settings with an enumeration too, for hostile overlays.
struct PacedSettings : Settings {
    Pace pace = Pace::Calm;
    template <class V>
    void Visit(V& v) {
        // This Visit hides the one it inherits, so the base fields reach a visitor only through
        // this call; without it just "pace" would be read or written.
        Settings::Visit(v);
        v("pace", pace);
    }
};

class GeneralJsonTest : public StorageTest {};

TEST_F(GeneralJsonTest, OverlayOfOneMemberChangesThatFieldAndLeavesTheOthers) {
    Settings s;
    s.inter_ad_countdown = 45;  // a value that differs from the defaults stays too
    ASSERT_TRUE(GeneralJson::Populate(R"({"defaultLanguage":"es"})", s));
    EXPECT_EQ(s.defaultLanguage, "es");
    EXPECT_EQ(s.inter_ad_countdown, 45);
    EXPECT_EQ(s.banner_ad_capping_time, 30);
    EXPECT_EQ(s.target_version, "1.0.11");
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.banner.height, 50);
}

TEST_F(GeneralJsonTest, ListAndObjectMembersReplaceTheFieldWhileUnknownMembersAreIgnored) {
    Settings s;
    // False differs from the default, and the overlay below does not mention "adaptive". The true
    // found afterwards can therefore only come from a freshly made Banner.
    s.banner.adaptive = false;
    ASSERT_TRUE(GeneralJson::Populate(
        R"({"levels":[9],"caps":{"spin":2},"banner":{"height":90},"no_such_field":1,"open_ad_active":true})",
        s));
    EXPECT_EQ(s.levels, std::vector<int>{9});
    // The default entries "gold" and "gem" are gone: a map is replaced as a whole, not merged key
    // by key.
    EXPECT_EQ(s.caps, (std::map<std::string, int>{{"spin", 2}}));
    EXPECT_EQ(s.banner.height, 90);
    EXPECT_TRUE(s.banner.adaptive) << "an object member replaces the record, it does not merge into it";
    EXPECT_TRUE(s.open_ad_active);
}

TEST_F(GeneralJsonTest, AMemberOfTheWrongTypeIsLoggedAndKeepsTheField) {
    Settings s;
    // Both members are valid JSON of the wrong kind, a text for an int and an object for a list,
    // so the call still succeeds and the trouble shows only in the log.
    ASSERT_TRUE(GeneralJson::Populate(R"({"inter_ad_countdown":"soon","levels":{"a":1}})", s));
    EXPECT_EQ(s.inter_ad_countdown, 20);
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Logged(eng::LogLevel::Error, "member \"inter_ad_countdown\" does not fit"));
}

TEST_F(GeneralJsonTest, OnAParseFaultTheMembersReadBeforeItStaySetAndTheFaultIsReturned) {
    struct Case {
        const char* text;
        int countdown;
        std::string language;
        std::vector<int> levels;
    };
    // A field changes only once its whole value has been read. In the second row the list breaks
    // off after 8, so levels stays {1, 2, 3}; in the third it is closed and becomes {7, 8}, while
    // "defaultLanguage" has a name but no value and stays "en". In the fourth the first object
    // counts and the one trailing it does not. A list at the top level and an empty text set
    // nothing, which leaves the countdown at 20.
    const Case cases[] = {
        {R"({"inter_ad_countdown": 5, "defaultLanguage": "es", "open_ad_active": tr)", 5, "es", {1, 2, 3}},
        {R"({"inter_ad_countdown": 5, "levels": [7, 8)", 5, "en", {1, 2, 3}},
        {R"({"inter_ad_countdown": 5, "levels": [7, 8], "defaultLanguage")", 5, "en", {7, 8}},
        {R"({"inter_ad_countdown": 5} {"defaultLanguage": "es"})", 5, "en", {1, 2, 3}},
        {R"([{"inter_ad_countdown": 5}])", 20, "en", {1, 2, 3}},
        {"", 20, "en", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Settings s;
        std::string error;
        EXPECT_FALSE(GeneralJson::Populate(c.text, s, &error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        EXPECT_EQ(s.inter_ad_countdown, c.countdown) << c.text;
        EXPECT_EQ(s.defaultLanguage, c.language) << c.text;
        EXPECT_EQ(s.levels, c.levels) << c.text;
        // Only the first row names this member, and its value is cut off at "tr", so false is
        // right for every row.
        EXPECT_FALSE(s.open_ad_active) << c.text;
    }
}

TEST_F(GeneralJsonTest, WriteGivesOneMemberPerFieldThatReadsBackWhole) {
    Settings s;
    s.inter_ad_countdown = 7;
    s.defaultLanguage = "kr";
    s.banner.height = 120;
    // An empty list has to be written as such: were the member left out, reading back would give
    // the default {1, 2, 3}.
    s.levels = {};
    const std::string text = GeneralJson::Write(s);
    eng::Json json = eng::Json::parse(text);
    std::vector<std::string> members;
    for (auto& [name, value] : json.items()) members.push_back(name);
    // The names come out in alphabetical order, not in the order in which Visit gives them.
    EXPECT_EQ(members,
              (std::vector<std::string>{"banner", "banner_ad_capping_time", "caps", "defaultLanguage",
                                        "inter_ad_countdown", "levels", "open_ad_active", "target_version"}));
    Settings back;
    ASSERT_TRUE(GeneralJson::Populate(text, back));
    // Settings has no equality operator, so the two objects are compared through their written
    // text.
    EXPECT_EQ(GeneralJson::Write(back), text);
    EXPECT_NE(GeneralJson::Write(s, true).find('\n'), std::string::npos);
}

TEST_F(GeneralJsonTest, DictionaryGivesObjectValuesAsTheirText) {
    const eng::Json d = GeneralJson::ToDictionary(Settings{});
    // The nested record and the map arrive as strings holding compact JSON, whereas the list below
    // stays a JSON array and plain values keep their own type.
    EXPECT_EQ(d["banner"], R"({"adaptive":true,"height":50})");
    EXPECT_EQ(d["caps"], R"({"gem":1,"gold":3})");
    EXPECT_EQ(d["levels"], eng::Json::array({1, 2, 3}));
    EXPECT_EQ(d["inter_ad_countdown"], 20);
    EXPECT_EQ(d["open_ad_active"], false);
}

TEST_F(GeneralJsonTest, ReadAsTurnsAValuesTextIntoTheFieldsType) {
    std::vector<int> levels = {1};
    EXPECT_TRUE(GeneralJson::ReadAs("[4, 5]", levels));
    EXPECT_EQ(levels, (std::vector<int>{4, 5}));
    // Both values differ from Banner's defaults, so a member missing from the text shows whether
    // the old record was kept or a new one made.
    Banner banner{10, false};
    EXPECT_TRUE(GeneralJson::ReadAs(R"({"height": 70})", banner));
    EXPECT_EQ(banner.height, 70);
    EXPECT_TRUE(banner.adaptive) << "a record is made anew";
    int n = 3;
    std::string error;
    // Here the text parses but does not fit an int; the next call fails in the parsing itself.
    // Unlike Populate, ReadAs returns false for both, and the target keeps its value.
    EXPECT_FALSE(GeneralJson::ReadAs("\"x\"", n, &error));
    EXPECT_FALSE(GeneralJson::ReadAs("[1", levels, &error));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(levels, (std::vector<int>{4, 5}));
}

// Each hostile overlay is refused with its fault, or read with a line for
// every member it cannot take; either way the fields keep their values.
TEST_F(GeneralJsonTest, HostileOverlaysAreReportedAndLeaveTheFieldsAsTheyWere) {
    struct Case {
        const char* name;
        std::string text;
        // The result expected from Populate: true when the text parses to its end, even if every
        // member in it is refused.
        bool whole;
        std::vector<std::string> said;  // parts of the returned fault, or of error lines when whole
    };
    // The numbers sit just or far outside their fields: 2147483648 is one past the largest 32-bit
    // int, and 1e300 fits a double but not a float, which ends near 3.4e38. The row with a zero
    // byte gives its length, 25, because a string built from a bare literal would stop at that
    // byte. An empty part in the last column is found in any text, so those rows ask only for some
    // fault.
    const Case cases[] = {
        {"NestedDeep", R"({"levels": )" + std::string(100000, '['), false, {"nested more than 256 deep"}},
        {"HugeNumber",
         R"({"banner_ad_capping_time": 1e300})",
         true,
         {R"(member "banner_ad_capping_time" has 1e+300, out of the field's range)"}},
        {"NaNText",
         R"({"banner_ad_capping_time": "NaN"})",
         true,
         {R"(member "banner_ad_capping_time" does not fit the field's type)"}},
        {"IntegerPastItsRange",
         R"({"inter_ad_countdown": 2147483648})",
         true,
         {R"(member "inter_ad_countdown" has 2147483648, out of the field's range)"}},
        {"EnumeratorOutOfRange",
         R"({"pace": 7})",
         true,
         {R"(member "pace" has 7, not one of its enumerators)"}},
        {"EnumeratorNameUnknown",
         R"({"pace": "Frantic"})",
         true,
         {R"(member "pace" has "Frantic", not one of its enumerators)"}},
        {"WrongTypes",
         R"({"levels": {"a": 1}, "caps": [1], "target_version": 5, "open_ad_active": "yes"})",
         true,
         {R"(member "levels" does not fit)", R"(member "caps" does not fit)",
          R"(member "target_version" does not fit)", R"(member "open_ad_active" does not fit)"}},
        {"HugeString",
         R"({"inter_ad_countdown": ")" + std::string(100u << 20, 'x') + R"("})",
         true,
         {R"(member "inter_ad_countdown" does not fit the field's type)"}},
        {"Truncated", R"({"defaultLanguage": "e)", false, {""}},
        {"InvalidUtf8", "{\"defaultLanguage\": \"e\xff\"}", false, {"UTF-8"}},
        {"NulBytes", std::string("{\"defaultLanguage\": \"e\0\"}", 25), false, {""}},
    };
    const std::string defaults = GeneralJson::Write(PacedSettings{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged for an earlier row could satisfy the search for this one.
        log.Clear();
        PacedSettings s;
        std::string error;
        EXPECT_EQ(GeneralJson::Populate(c.text, s, &error), c.whole);
        EXPECT_EQ(error.empty(), c.whole) << error;
        for (const std::string& part : c.said) {
            if (c.whole)
                EXPECT_TRUE(Logged(eng::LogLevel::Error, part)) << part;
            else
                EXPECT_NE(error.find(part), std::string::npos) << error;
        }
        // Comparing the whole written text covers every visited field at once, including those the
        // row does not name.
        EXPECT_EQ(GeneralJson::Write(s), defaults);
        // The bound matters most for the row with a 100 MiB string: the log line must not quote
        // the refused value in full.
        for (const std::string& line : log.Lines(eng::LogLevel::Error)) EXPECT_LT(line.size(), 300u);
    }
}

}  // namespace
