/*
 * Checks how a visited record turns into JSON and back, and what happens to input that doesn't
 * fit. A type lists its fields once in Visit, and JsonCodec walks that list for both directions,
 * so Write and Read below share one set of names. Each helper call makes its own SerialContext,
 * whose `where` text becomes the prefix of logged lines. The tests then compare records, the JSON
 * written from them, and the lines a LogCapture collected while reading.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Serialize.h"

namespace {

// The values leave a gap between 2 and 7, so a number such as 5 is no enumerator though it lies
// inside the range. ENG_ENUM repeats the names, and the count of four checked in the enum test
// depends on that list.
enum class Status { Idle = 0, Starting = 1, Finished = 2, Shut_Down = 7 };
ENG_ENUM(Status, Idle, Starting, Finished, Shut_Down)

struct Reward {
    int amount = 0;
    std::string item;
    template <class V>
    void Visit(V& v) {
        v("amount", amount);
        v("item", item);
    }
    bool operator==(const Reward&) const = default;
};

// One field per kind the codec handles. The defaults matter: most differ from what a blanked field
// would hold (5, 1.5, "x"), so a field that was wrongly cleared shows up in a comparison.
struct Record {
    int32_t gold = 5;
    int64_t ticks = 0;
    float speed = 1.5f;
    double endTime = 0;
    bool flag = false;
    std::string label = "x";
    Status status = Status::Idle;
    std::vector<Reward> rewards;
    std::map<std::string, int> counts;
    glm::vec3 offset{0};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    template <class V>
    void Visit(V& v) {
        v("gold", gold);
        v("ticks", ticks);
        v("speed", speed);
        v("endTime", endTime);
        v("flag", flag);
        v("label", label);
        v("status", status);
        v("rewards", rewards);
        v("counts", counts);
        v("offset", offset);
        v("turn", turn);
    }
};

// The record is taken by non-const reference because Visit is non-const: the same function hands
// out fields for reading and for writing.
eng::Json Write(Record& r) {
    eng::SerialContext ctx;
    return eng::JsonCodec<Record>::Write(r, ctx);
}

bool Read(const eng::Json& j, Record& r) {
    eng::SerialContext ctx;
    // Becomes the "test: " at the start of the log lines expected below.
    ctx.where = "test";
    return eng::JsonCodec<Record>::Read(j, r, ctx);
}

TEST(Serialize, RecordRoundTripsEveryFieldKind) {
    Record a;
    a.gold = -7;
    // Far above 2^53, so a trip through a double would change the last digits and fail the exact
    // comparison.
    a.ticks = 3155378975999999999LL;
    a.speed = 0.1f;
    // JSON has no number for infinity, so it travels as the string "Infinity" and must read back
    // as the number.
    a.endTime = std::numeric_limits<double>::infinity();
    a.flag = true;
    a.label = "Đảo";
    a.status = Status::Shut_Down;
    a.rewards = {{3, "Gem"}, {0, ""}};
    a.counts = {{"KELVO_FRUIT", 2}};
    a.offset = {1, -2, 3.25f};
    a.turn = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
    eng::Json j = Write(a);
    EXPECT_EQ(j["status"], "Shut_Down");
    EXPECT_EQ(j["endTime"], "Infinity");

    Record b;
    // Going through dump and parse tests the text form too, where number types are decided anew by
    // the parser.
    ASSERT_TRUE(Read(eng::Json::parse(j.dump()), b));
    EXPECT_EQ(b.gold, a.gold);
    EXPECT_EQ(b.ticks, a.ticks);
    EXPECT_EQ(b.speed, a.speed);
    EXPECT_EQ(b.endTime, a.endTime);
    EXPECT_EQ(b.flag, a.flag);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.rewards, a.rewards);
    EXPECT_EQ(b.counts, a.counts);
    EXPECT_EQ(b.offset, a.offset);
    EXPECT_EQ(b.turn, a.turn);
}

TEST(Serialize, MissingMembersKeepValuesAndUnknownOnesAreIgnored) {
    Record r;
    eng::LogCapture log;
    ASSERT_TRUE(Read(eng::Json::parse(R"({"gold": 9, "nonsense": [1, 2]})"), r));
    EXPECT_EQ(r.gold, 9);
    EXPECT_EQ(r.label, "x");
    EXPECT_TRUE(log.Entries().empty());
}

// Each refused value is logged with its field and leaves the record's default.
TEST(Serialize, RefusedMembersAreLoggedAndLeaveTheField) {
    struct Case {
        const char* json;
        const char* line;  // what follows "test: field "
    };
    // Limits are tested just past their end: 2147483648 is one more than an int32_t holds,
    // 9223372036854775808 one more than an int64_t, and 3.5e38 is above the largest float, about
    // 3.4e38. Status 18446744073709551615 would turn into -1 if it were narrowed before the check.
    // In the offset [1, 1e39, 2] the first number is good, yet the whole vector must stay at its
    // default.
    const Case cases[] = {
        {R"({"gold": "nine"})", R"(gold" has a value of the wrong type)"},
        {R"({"gold": 1.5})", R"(gold" has 1.5, not a whole number in the field's range)"},
        {R"({"gold": 2147483648})", R"(gold" has 2147483648, out of the field's range)"},
        {R"({"ticks": 9223372036854775808})", R"(ticks" has 9223372036854775808, out of the field's range)"},
        // One past the 64-bit range reads as a double that rounds to its end.
        {R"({"ticks": -9223372036854775809})", R"(ticks" has -9.223372036854776e+18, not a whole number)"},
        {R"({"ticks": 1e300})", R"(ticks" has 1e+300, not a whole number)"},
        {R"({"speed": 1e39})", R"(speed" has 1e+39, out of the field's range)"},
        {R"({"speed": -3.5e38})", R"(speed" has -3.5e+38, out of the field's range)"},
        {R"({"speed": "NaN"})", R"(speed" has a value of the wrong type)"},
        {R"({"endTime": [1]})", R"(endTime" has a value of the wrong type)"},
        {R"({"flag": 1})", R"(flag" has a value of the wrong type)"},
        {R"({"label": 5})", R"(label" has a value of the wrong type)"},
        {R"({"status": "Sleeping"})", R"(status" has "Sleeping", not one of its enumerators)"},
        {R"({"status": 99})", R"(status" has 99, not one of its enumerators)"},
        {R"({"status": -7})", R"(status" has -7, not one of its enumerators)"},
        {R"({"status": 18446744073709551615})", R"(status" has 18446744073709551615, not one of)"},
        {R"({"offset": [1, 2]})", R"(offset" has a value of the wrong type)"},
        {R"({"offset": [1, 1e39, 2]})", R"(offset" has 1e+39, out of the field's range)"},
        {R"({"turn": [0, "x", 0]})", R"(turn" has a value of the wrong type)"},
        {R"({"turn": [0, 0, 0, 1e39]})", R"(turn" has 1e+39, out of the field's range)"},
        {R"({"rewards": {"a": 1}})", R"(rewards" has a value of the wrong type)"},
    };
    Record defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Record r;
        eng::LogCapture log;
        Read(eng::Json::parse(c.json), r);
        bool found = false;
        for (const std::string& line : log.Lines(eng::LogLevel::Error))
            found = found || line.starts_with(std::string("test: field \"") + c.line);
        EXPECT_TRUE(found) << (log.Lines(eng::LogLevel::Error).empty() ? ""
                                                                       : log.Lines(eng::LogLevel::Error)[0]);
        // Comparing the full JSON shows that the refused field kept its default and that no other
        // field was touched.
        EXPECT_EQ(Write(r), Write(defaults));
    }
}

// A list or map keeps the elements that read; what it leaves out is logged.
TEST(Serialize, ListsAndMapsKeepTheirGoodElements) {
    Record r;
    eng::LogCapture log;
    Read(eng::Json::parse(R"({"rewards": [{"amount": 1}, 7, {"amount": 3}, [], {"amount": "x"}],
                              "counts": {"a": 1, "b": "two", "c": 1e300}})"),
         r);
    // Elements 1 (the 7) and 3 (the []) aren't objects and drop out. The last one is an object
    // with a bad member, so it stays, with amount at its default 0: refusal applies to the
    // smallest part that failed.
    EXPECT_EQ(r.rewards, (std::vector<Reward>{{1, ""}, {3, ""}, {0, ""}}));
    EXPECT_EQ(r.counts, (std::map<std::string, int>{{"a", 1}}));
    for (
        const char* line : {
            // One line per list: the first element left out, and how many more.
            R"(test: field "rewards": element 1 has a value of the wrong type; it is left out, and 1 more of its elements)",
            R"(test: field "amount" has a value of the wrong type)",
            R"(test: field "counts": entry "b" has a value of the wrong type; it is left out)",
            R"(test: field "counts": entry "c" has 1e+300, not a whole number in the field's range; it is left out)",
        })
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, line)) << line;
}

// However much of one file is refused, it costs a bounded number of lines:
// one per field, at most a fixed count per file, then one line of the rest.
TEST(Serialize, RefusedValuesOfOneFileLogABoundedNumberOfLines) {
    eng::LogCapture log;
    {
        Record r;
        eng::Json rewards = eng::Json::array();
        for (int i = 0; i < 20000; ++i) rewards.push_back("x");
        Read(eng::Json{{"rewards", rewards}}, r);
    }
    // The first bad element is named and the other 19999 are counted, so one field costs one line.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error),
              std::vector<std::string>{
                  R"(test: field "rewards": element 0 has a value of the wrong type; it is left )"
                  R"(out, and 19999 more of its elements)"});
    log.Clear();
    {
        // One context serves all 100 records, which makes them count as one file. It must go out
        // of scope before the log is read, because nothing else tells it that no more values will
        // come.
        eng::SerialContext ctx;
        ctx.where = "many.json";
        std::vector<Record> records(100);
        eng::Json list = eng::Json::array();
        for (int i = 0; i < 100; ++i) list.push_back({{"status", "Unknown"}});
        for (int i = 0; i < 100; ++i)
            eng::JsonCodec<Record>::Read(list[static_cast<size_t>(i)], records[i], ctx);
    }
    const auto lines = log.Lines(eng::LogLevel::Error);
    // Each record has one refused status, giving 100 refusals: the listed ones, then a single line
    // with the remainder.
    ASSERT_EQ(lines.size(), static_cast<size_t>(eng::SerialContext::kMostReportedLines) + 1);
    EXPECT_EQ(lines.back(), "many.json: " + std::to_string(100 - eng::SerialContext::kMostReportedLines) +
                                " more refused value(s) not listed");
}

TEST(Serialize, EnumsReadByNameOrNumberAndNameBothWays) {
    Record r;
    ASSERT_TRUE(Read(eng::Json::parse(R"({"status": 2})"), r));
    EXPECT_EQ(r.status, Status::Finished);
    ASSERT_TRUE(Read(eng::Json::parse(R"({"status": 7})"), r));
    EXPECT_EQ(r.status, Status::Shut_Down);
    EXPECT_EQ(eng::EnumName(Status::Starting), "Starting");
    // A value without a name is written as its number.
    EXPECT_EQ(eng::EnumName(static_cast<Status>(5)), "5");
    EXPECT_EQ(eng::EnumParse<Status>("Shut_Down"), Status::Shut_Down);
    // Names match by exact case.
    EXPECT_FALSE(eng::EnumParse<Status>("idle").has_value());
    EXPECT_EQ(eng::EnumValues<Status>().size(), 4u);
}

TEST(Serialize, ThreeNumbersReadAsEulerDegrees) {
    Record r;
    // Three numbers are angles in degrees, while four are the quaternion itself. A yaw of 90 turns
    // +Z to +X, hence x near 1 and z near 0.
    ASSERT_TRUE(Read(eng::Json::parse(R"({"turn": [0, 90, 0]})"), r));
    glm::vec3 f = r.turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

}  // namespace
