/*
 * Checks the JSON form of single records and of lists of them. A record becomes an object keyed by
 * the names its Visit gives, and a list is wrapped in an object under "Items". Both readers return
 * an optional, so text that cannot be read gives an empty result and an error message instead of a
 * half-filled record.
 */
#include <gtest/gtest.h>

#include "SaveRecords.h"
#include "engine/storage/RecordJson.h"

namespace {

using eng::RecordJson;
using records::Slot;

struct LevelRow {
    int level = 0;
    int exp = 0;
    int mastery = 0;
    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("exp", exp);
        v("mastery", mastery);
    }
    bool operator==(const LevelRow&) const = default;
};

TEST(RecordJson, RecordsTravelByFieldNameAndPrettyPrintIsOptional) {
    // Nine billion does not fit in 32 bits, so this value shows that the experience travels as a
    // 64-bit number.
    const Slot slot{"Cutlass", 3, 9'000'000'000LL, true, 2};
    const std::string compact = RecordJson::ToJson(slot);
    EXPECT_EQ(compact, R"({"amount":2,"equiping":true,"itemName":"Cutlass","masteryExperience":9000000000,)"
                       R"("masteryLevel":3})");
    const std::string pretty = RecordJson::ToJson(slot, true);
    EXPECT_NE(pretty.find("\n    \"amount\": 2"), std::string::npos) << pretty;
    EXPECT_EQ(RecordJson::FromJson<Slot>(compact), slot);
    EXPECT_EQ(RecordJson::FromJson<Slot>(pretty), slot);
}

struct TimeData {
    std::string datetime = "none";
    int offset = 7;
    template <class V>
    void Visit(V& v) {
        v("datetime", datetime);
        v("offset", offset);
    }
};

TEST(RecordJson, MissingMembersKeepTheRecordsDefaultsAndUnknownOnesAreIgnored) {
    auto reply = RecordJson::FromJson<TimeData>(
        R"({"abbreviation":"+07","datetime":"2024-03-05T23:59:58.123456+07:00"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->datetime, "2024-03-05T23:59:58.123456+07:00");
    // The text has no "offset" member, so the default stays; "abbreviation" matches no field and
    // is passed over.
    EXPECT_EQ(reply->offset, 7);
}

TEST(RecordJson, ListsTravelAsItemsObjects) {
    const std::vector<LevelRow> rows = {{1, 10, 2}, {2, 25, 3}};
    const std::string text = RecordJson::ItemsToJson(rows);
    // Members are sorted by name, so "exp" comes before "level" although Visit gives them the
    // other way round.
    EXPECT_EQ(text, R"({"Items":[{"exp":10,"level":1,"mastery":2},{"exp":25,"level":2,"mastery":3}]})");
    EXPECT_EQ(RecordJson::ItemsFromJson<LevelRow>(text), rows);
    EXPECT_NE(RecordJson::ItemsToJson(rows, true).find("\n    \"Items\": ["), std::string::npos);

    // An empty list, a missing member and a null all read as a list with no rows, not as an error.
    for (const char* empty : {R"({"Items":[]})", "{}", R"({"Items":null})"}) {
        auto items = RecordJson::ItemsFromJson<LevelRow>(empty);
        ASSERT_TRUE(items) << empty;
        EXPECT_TRUE(items->empty()) << empty;
    }
}

TEST(RecordJson, TextThatIsNotARecordReachesTheCallerAsAnError) {
    const char* bad[] = {"", "{", "[1,2]", "\"text\"", "{} trailing", R"({"Items": 5})", R"({"Items": [1]})"};
    for (const char* text : bad) {
        std::string error;
        bool recordOk = RecordJson::FromJson<LevelRow>(text, &error).has_value();
        bool itemsOk = RecordJson::ItemsFromJson<LevelRow>(text, &error).has_value();
        EXPECT_FALSE(itemsOk) << text;
        EXPECT_FALSE(error.empty()) << text;
        // An "Items" member of the wrong shape is only wrong as a list.
        if (std::string_view(text).find("Items") == std::string_view::npos) {
            // The two texts with "Items" are valid objects, and LevelRow has no such field.
            // FromJson ignores the member as unknown, so nothing is asserted about the record
            // there.
            EXPECT_FALSE(recordOk) << text;
        }
    }
}

}  // namespace
