#include <fstream>
#include <vector>

#include "engine/core/Services.h"
#include "engine/device/DesktopNotifications.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "support/EngineFixture.h"

namespace {

using eng::DateTime;
using eng::NotificationPermission;

class NotificationsTest : public EngineTest {
public:
    // The base set-up comes first because it provides the assets path; the data folder is then
    // placed beside it, before a test builds an object that loads from there.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(eng::DataFolder::Set((assets.parent_path() / "data").string()));
    }

    static eng::NotificationChannel GameChannel() {
        return {"channel_id", "Default Channel", "Generic notifications", 3};
    }
    static eng::LocalNotification Notice(std::string title, DateTime at) {
        return {"channel_id", std::move(title), "Come back", at, {112, 115, 132, 1}};
    }
};

TEST_F(NotificationsTest, ScheduledNoticesAreKeptInTheDataFolderAndSurviveARestart) {
    eng::DesktopNotifications first;
    first.RegisterChannel(GameChannel());
    const DateTime midnight(2024, 5, 2);
    EXPECT_EQ(first.Schedule(Notice("Day 1", midnight)), 1);
    EXPECT_EQ(first.Schedule(Notice("Day 2", midnight.AddDays(1))), 2);
    EXPECT_EQ(first.Schedule(Notice("Chest", DateTime(2024, 5, 1, 11, 0, 3))), 3);
    first.Cancel(2);
    // No notice has this id; cancelling it must leave the others alone.
    first.Cancel(42);
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Info,
                       "Local notification 1 scheduled for 2024-05-02 00:00:00 on \"channel_id\": Day 1"));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "Local notification 2 cancelled"));
    EXPECT_TRUE(eng::Files::Exists(eng::DesktopNotifications::kFileName));

    // The first object still exists here, so the file has to be written as changes happen and not
    // on destruction.
    eng::DesktopNotifications restarted;
    const auto scheduled = restarted.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0], (eng::ScheduledNotification{1, Notice("Day 1", midnight)}));
    EXPECT_EQ(scheduled[1].id, 3);
    EXPECT_EQ(scheduled[1].notification.color, (eng::NotificationColor{112, 115, 132, 1}));
    EXPECT_EQ(restarted.Channels(), std::vector<eng::NotificationChannel>{GameChannel()});
    // Ids 1 to 3 were given out and 2 was cancelled, yet the next is 4, so the counter is stored
    // along with the notices.
    EXPECT_EQ(restarted.Schedule(Notice("Next", midnight)), 4) << "ids are never reused";
}

TEST_F(NotificationsTest, APendingPermissionRequestEndsWithTheAnswerAndARefusalDoesNotStopScheduling) {
    eng::DesktopNotifications n;
    EXPECT_EQ(n.Permission(), NotificationPermission::NotRequested);
    n.SetPermissionAnswer(NotificationPermission::Pending);
    n.RequestPermission();
    EXPECT_EQ(n.Permission(), NotificationPermission::Pending);
    // Changing the answer while a request is pending settles that request; no second request is
    // made.
    n.SetPermissionAnswer(NotificationPermission::Denied);
    EXPECT_EQ(n.Permission(), NotificationPermission::Denied);
    // A positive id means the notice was scheduled despite the refusal.
    EXPECT_GT(n.Schedule(Notice("Anyway", DateTime(2024, 5, 2))), 0);

    // With no answer preset, a request is granted straight away.
    eng::DesktopNotifications granted;
    granted.RequestPermission();
    EXPECT_EQ(granted.Permission(), NotificationPermission::Granted);
}

TEST_F(NotificationsTest, ANoticeOnAnUnregisteredChannelIsScheduledWithAWarning) {
    eng::DesktopNotifications n;
    EXPECT_EQ(n.Schedule(Notice("Lost", DateTime(2024, 5, 2))), 1);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(n.Scheduled().size(), 1u);
}

// A list whose ids repeat, or whose next id is not above them, is mended at
// load (logged): each notice keeps an id of its own, so cancelling one never
// cancels another.
TEST_F(NotificationsTest, RepeatedOrStaleIdsFromTheFileAreMendedAtLoad) {
    struct Case {
        const char* name;
        const char* book;
        std::vector<int> kept;
        int next;
        const char* line;  // null: nothing to mend, the lowest free id is taken at the top
    };
    // In the first case ids 1 and 2 are in use, so the stored 2 is raised to 3. In the second the
    // repeated 4 is dropped, and so is the entry with id 0, leaving one notice. In the third
    // 2147483647 is the largest 32-bit int, so no id can lie above it and the lowest free one, 2,
    // is taken.
    const Case cases[] = {
        {"Stale next id",
         R"({"nextId": 2, "scheduled": [{"id": 1}, {"id": 2}]})",
         {1, 2},
         3,
         "\"nextId\" 2 is not above every id in use; 3 is used"},
        {"Repeated id",
         R"({"nextId": 9, "scheduled": [{"id": 4}, {"id": 4}, {"id": 0}]})",
         {4},
         9,
         "a notification with the id 4, which another one has, is left out"},
        {"Ids at the top",
         R"({"nextId": 2147483647, "scheduled": [{"id": 2147483647}, {"id": 1}]})",
         {2147483647, 1},
         2,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of the previous case would otherwise satisfy or spoil the checks of this one.
        log.Clear();
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the next line loads it.
        std::ofstream(assets.parent_path() / "data" / eng::DesktopNotifications::kFileName) << c.book;
        eng::DesktopNotifications book;
        std::vector<int> ids;
        for (const auto& s : book.Scheduled()) ids.push_back(s.id);
        EXPECT_EQ(ids, c.kept);
        if (c.line)
            EXPECT_TRUE(log.ContainsAt(
                eng::LogLevel::Error,
                std::string(assets.parent_path() / "data" / eng::DesktopNotifications::kFileName) + ": " +
                    c.line));
        else
            EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        const int id = book.Schedule(Notice("New", DateTime(2024, 5, 2)));
        EXPECT_EQ(id, c.next);
        // Only the new notice may go, so the count must return to that of the kept ones.
        book.Cancel(id);
        EXPECT_EQ(book.Scheduled().size(), c.kept.size());
    }
}

}  // namespace
