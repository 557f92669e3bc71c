#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Serialize.h"

namespace {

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

eng::Json Write(Record& r) {
    eng::SerialContext ctx;
    return eng::JsonCodec<Record>::Write(r, ctx);
}

bool Read(const eng::Json& j, Record& r) {
    eng::SerialContext ctx;
    ctx.where = "test";
    return eng::JsonCodec<Record>::Read(j, r, ctx);
}

TEST(Serialize, RecordRoundTripsEveryFieldKind) {
    Record a;
    a.gold = -7;
    a.ticks = 3155378975999999999LL;
    a.speed = 0.1f;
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

TEST(Serialize, WrongTypedMembersAreLoggedAndLeaveTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    for (const Case& c :
         {Case{R"({"gold": "nine"})", "gold"}, Case{R"({"gold": 1.5})", "gold"},
          Case{R"({"flag": 1})", "flag"}, Case{R"({"status": "Sleeping"})", "status"},
          Case{R"({"offset": [1, 2]})", "offset"}, Case{R"({"rewards": {"a": 1}})", "rewards"}}) {
        Record r;
        eng::LogCapture log;
        Read(eng::Json::parse(c.json), r);
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, std::string("test: field \"") + c.field +
                                                             "\" has a value of the wrong type"))
            << c.json;
        EXPECT_EQ(r.gold, 5) << c.json;
        EXPECT_EQ(r.status, Status::Idle) << c.json;
    }
}

TEST(Serialize, EnumsReadByNameOrNumberAndNameBothWays) {
    Record r;
    ASSERT_TRUE(Read(eng::Json::parse(R"({"status": 2})"), r));
    EXPECT_EQ(r.status, Status::Finished);
    EXPECT_EQ(eng::EnumName(Status::Starting), "Starting");
    EXPECT_EQ(eng::EnumName(static_cast<Status>(5)), "5");
    EXPECT_EQ(eng::EnumParse<Status>("Shut_Down"), Status::Shut_Down);
    EXPECT_FALSE(eng::EnumParse<Status>("idle").has_value());
    EXPECT_EQ(eng::EnumValues<Status>().size(), 4u);
}

TEST(Serialize, ThreeNumbersReadAsEulerDegrees) {
    Record r;
    ASSERT_TRUE(Read(eng::Json::parse(R"({"turn": [0, 90, 0]})"), r));
    glm::vec3 f = r.turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

}  // namespace
