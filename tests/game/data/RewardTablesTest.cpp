// The shipped daily calendar and online milestones load without a fault
// against the shipped database, and a copy broken by hand fails naming the
// file and the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/data/DailyRewardData.h"
#include "game/data/OnlineRewardsData.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/RewardTables.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Adds the shipped asset folders and places a live GameDatabase in the scene. The tests call
// RewardTables::KnownToDatabase() without passing a database, so the instance has to exist before
// they run.
class ShippedRewardTables : public EngineTest {
public:
    void SetUp() override {
        // The base set-up comes first because the lines after it already use rt.
        EngineTest::SetUp();
        // The test's own folder first (for broken copies), then the shipped assets.
        rt->AddGeneratedAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
        ASSERT_NE(tpl, nullptr);
        ASSERT_NE(eng::Instantiate(tpl)->GetComponent<GameDatabase>(), nullptr);
    }
    // Reads the shipped table as raw JSON so that a test can edit it before loading. Exceptions
    // are switched off for the parse: a missing or malformed file gives a discarded value, and the
    // first lookup by key on that value throws.
    static Json Shipped(const std::string& name) {
        std::ifstream in(fs::path(GameApp::AssetsDir()) / "Resources" / (name + ".json"));
        return Json::parse(in, nullptr, false);
    }
    // Matches any part of a message, so a test can pin the entry and the reason without repeating
    // the whole text.
    static bool Names(const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    }
};

TEST_F(ShippedRewardTables, LoadWithoutAFaultWithDayOneAndTheFirstMilestoneFree) {
    const auto* calendar = eng::Resources::Load<DailyRewardData>("DailyRewardData");
    const auto* milestones = eng::Resources::Load<OnlineRewardsData>("OnlineRewardsData");
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(milestones, nullptr);
    const RewardTableCheck::KnownNames known = RewardTables::KnownToDatabase();
    // Comparing with an empty list instead of testing empty() makes a failure print the faults
    // that were found.
    EXPECT_EQ(RewardTableCheck::CheckDays(*calendar, known), std::vector<std::string>());
    EXPECT_EQ(RewardTableCheck::CheckMilestones(*milestones, known), std::vector<std::string>());
    // This has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(calendar->data.size(), 7u);
    EXPECT_TRUE(calendar->data.front().isFree);
    ASSERT_FALSE(milestones->data.empty());
    EXPECT_TRUE(milestones->data.front().isFree);
}

TEST_F(ShippedRewardTables, ABrokenCopyFailsNamingTheFileAndTheEntry) {
    Json days = Shipped("DailyRewardData");
    Json& list = days["fields"]["data"];
    // Erasing index 2 moves day 4 into its place, so the check meets day 4 where it expects day 3.
    // Indices 0 and 1 do not move, which lets the next edits still hit days 1 and 2.
    list.erase(list.begin() + 2);  // day 3
    // The whole slot is replaced, so the item name is the part under test: the database holds no
    // such item.
    list[0]["slots"][0] = {{"type", "EQUIPMENT"}, {"text", "Golden Spoon"}, {"icon", {{"asset", "UI/Gold"}}}};
    // One more than 2147483647, the largest signed 32-bit value.
    list[1]["slots"][0]["text"] = "2147483648";
    // The broken copies get names of their own, so they do not shadow the shipped tables, and the
    // faults must quote these names.
    WriteAsset("Resources/BrokenDaily.json", days.dump());
    Json online = Shipped("OnlineRewardsData");
    // The two faults sit in different milestones, so each message can be tied to its own index.
    online["fields"]["data"][1]["time"] = -5;
    // The picture does not exist, so the reference loads as an empty icon and is reported as
    // unset, not as a wrong path.
    online["fields"]["data"][2]["slots"][0]["icon"] = {{"asset", "UI/NoSuchPicture"}};
    WriteAsset("Resources/BrokenOnline.json", online.dump());

    const auto* calendar = eng::Resources::Load<DailyRewardData>("BrokenDaily");
    const auto* milestones = eng::Resources::Load<OnlineRewardsData>("BrokenOnline");
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(milestones, nullptr);
    const RewardTableCheck::KnownNames known = RewardTables::KnownToDatabase();
    const std::vector<std::string> dayFaults = RewardTableCheck::CheckDays(*calendar, known);
    EXPECT_TRUE(
        Names(dayFaults, "Resources/BrokenDaily.json (data[2], day 4): day 4 stands where day 3 belongs"))
        << ::testing::PrintToString(dayFaults);
    EXPECT_TRUE(
        Names(dayFaults,
              "Resources/BrokenDaily.json (data[0], day 1) slots[0]: no item is named \"Golden Spoon\""));
    EXPECT_TRUE(Names(dayFaults, "(data[1], day 2) slots[0]: the amount \"2147483648\""));
    const std::vector<std::string> onlineFaults = RewardTableCheck::CheckMilestones(*milestones, known);
    EXPECT_TRUE(
        Names(onlineFaults, "Resources/BrokenOnline.json (data[1]): the wait of -5 minutes is negative"))
        << ::testing::PrintToString(onlineFaults);
    EXPECT_TRUE(Names(onlineFaults, "Resources/BrokenOnline.json (data[2]) slots[0]: icon is unset"));
    // At load the faults are logged.
    EXPECT_FALSE(RewardTables::LogFaults(*calendar));
    EXPECT_TRUE(Names(log.Lines(eng::LogLevel::Error), "day 4 stands where day 3 belongs"));
}

TEST(RewardAmounts, OnlyPositiveWholeNumbersWithin32BitsPass) {
    // Both lookups accept any name, so no fault can come from an unknown item and the count below
    // depends on the amount and the icon.
    const RewardTableCheck::KnownNames known{[](const std::string&) { return true; },
                                             [](const std::string&) { return true; }};
    // The text must be a number from its first to its last character: "12a", " 5" and "1.5" all
    // begin with something a lenient parser would take, yet they are refused. The limits are tried
    // on both sides, with 1 against 0 and 2147483647 against 2147483648.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"1", true},    {"2147483647", true}, {"0", false},  {"-3", false}, {"2147483648", false},
                 {"12a", false}, {"", false},          {" 5", false}, {"1.5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<RewardData> rewards{RewardData(RewardType::GEM, c.text, nullptr)};
        std::vector<std::string> faults = RewardTableCheck::CheckRewards(rewards, "t", known);
        // The icon is unset in every case; only the amount differs.
        EXPECT_EQ(faults.size(), c.ok ? 1u : 2u);
    }
}

}  // namespace
