/*
 * Checks a dictionary that is stored as two parallel JSON lists, "keys" and "values", and keeps
 * its pairs in insertion order. Save and Load call the JSON codec directly, and Pairs flattens the
 * result so that content and order are compared together.
 */
#include <gtest/gtest.h>

#include "game/framework/SerializableDictionary.h"

namespace {

using Dict = Orvik::Utilities::SerializableDictionary<std::string, int>;

eng::Json Save(const Dict& d) {
    eng::SerialContext ctx;
    return eng::JsonCodec<Dict>::Write(d, ctx);
}

Dict Load(const std::string& text) {
    Dict d;
    eng::SerialContext ctx;
    // Reading is expected to succeed even for lists that disagree; such damage is reported through
    // the log and not through the result.
    EXPECT_TRUE(eng::JsonCodec<Dict>::Read(eng::Json::parse(text), d, ctx));
    return d;
}

std::vector<std::pair<std::string, int>> Pairs(const Dict& d) {
    return {d.begin(), d.end()};
}

TEST(SerializableDictionary, SavedAndLoadedKeepsPairsInInsertionOrder) {
    Dict d;
    d.Add("zeta", 1);
    d.Add("alpha", 2);
    d["mid"] = 3;
    eng::Json j = Save(d);
    // The keys are added out of alphabetical order, so a container that sorts them would fail
    // here.
    EXPECT_EQ(j["keys"], eng::Json::parse(R"(["zeta", "alpha", "mid"])"));
    EXPECT_EQ(Pairs(Load(j.dump())), Pairs(d));
}

TEST(SerializableDictionary, StoredListsThatDisagreeKeepTheCommonPairsAndLog) {
    struct Case {
        const char* json;
        std::vector<std::pair<std::string, int>> pairs;
        std::vector<std::string> errors;
    };
    // With three keys and two values, "c" has no partner and is dropped. A repeated "a" keeps its
    // first value, 1. A missing "values" list gives an empty dictionary and no error.
    const Case cases[] = {
        {R"({"keys": ["a", "b", "c"], "values": [1, 2]})",
         {{"a", 1}, {"b", 2}},
         {"Tried to deserialize a SerializableDictionary, but the amount of keys (3) does not match the "
          "number of "
          "values (2) which indicates that something went wrong"}},
        {R"({"keys": [], "values": []})", {}, {}},
        {R"({"keys": ["a", "b"]})", {}, {}},
        {R"({"keys": ["a", "a"], "values": [1, 2]})",
         {{"a", 1}},
         {"SerializableDictionary: the key \"a\" is listed more than once; the first entry is kept"}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier errors out of the comparison.
        eng::LogCapture log;
        Dict d = Load(c.json);
        EXPECT_EQ(Pairs(d), c.pairs) << c.json;
        EXPECT_EQ(log.Lines(eng::LogLevel::Error), c.errors) << c.json;
    }
}

TEST(SerializableDictionary, MadeFromPairsFillsBothListsAndTheDictionary) {
    Dict d({{"x", 7}, {"y", 8}});
    EXPECT_EQ(d.keys, (std::vector<std::string>{"x", "y"}));
    int v = 0;
    EXPECT_TRUE(d.TryGetValue("y", v));
    EXPECT_EQ(v, 8);
    EXPECT_TRUE(d.Remove("x"));
    EXPECT_FALSE(d.ContainsKey("x"));
    // Add refuses a key that is already present.
    EXPECT_THROW(d.Add("y", 1), std::invalid_argument);
}

}  // namespace
