/*
 * Checks what NotificationManager asks of the platform: its channel, the notices planned on first
 * play, and the single reminder kept for each kind of claim. An in-memory platform records the
 * notices and a fixed clock makes each fire time exact. The texts come from two written assets:
 * the scheduler's data names text ids, and the language manager turns them into words. The id of
 * each reminder goes into the save store under its kind, and a later push or cancel uses it to
 * find the notice again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Services.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"
#include "game/services/NotificationManager.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// One text per notice kind, named after its text id; seven calendar entries
// and two come-back entries.
std::string NoticePack() {
    std::string tmps;
    // The text is the id with "T:" in front, so the title of a scheduled notice shows which id was
    // looked up. The first entry gets no comma before it.
    auto add = [&](const std::string& id) {
        tmps += (tmps.empty() ? "\"" : ", \"") + id + "\": \"T:" + id + "\"";
    };
    for (int i = 1; i <= 6; ++i) {
        add("daily_reward_noti_title_" + std::to_string(i));
        add("daily_reward_noti_text_" + std::to_string(i));
    }
    for (int i = 1; i <= 2; ++i) {
        add("daily_noti_title_" + std::to_string(i));
        add("daily_noti_text_" + std::to_string(i));
    }
    for (const char* kind :
         {"wooden_chess", "golden_chess", "wooden_spinner", "golden_spinner", "free_gem", "free_gold"}) {
        add(std::string(kind) + "_noti_title");
        add(std::string(kind) + "_noti_text");
    }
    // English is the only language here, so the texts do not depend on which language the device
    // reports.
    return R"({"type": "LanguageData", "fields": {"countryLanguages": {"en": {"countryTmps": {)" + tmps +
           "}}}}}";
}

std::string Entry(const std::string& title, const std::string& text) {
    return R"({"titleLanguageIndex": ")" + title + R"(", "textLanguageIndex": ")" + text + "\"}";
}

std::string Texts() {
    std::string calendar;
    for (int day = 1; day <= 7; ++day) {
        // The calendar has seven days but six pairs of texts, so day 7 uses pair 1 again.
        const std::string n = std::to_string(day == 7 ? 1 : day);
        calendar += (calendar.empty() ? "" : ", ") +
                    Entry("daily_reward_noti_title_" + n, "daily_reward_noti_text_" + n);
    }
    // A list of one leaves nothing to pick from, so the title of a reminder can be checked
    // exactly. The daily list has two entries, and its test accepts either.
    auto one = [](const std::string& kind) {
        return "[" + Entry(kind + "_noti_title", kind + "_noti_text") + "]";
    };
    return R"({"type": "OfflineNotificationData", "fields": {"dailyRewardNotificationData": [)" + calendar +
           R"(], "dailyNotificationData": [)" + Entry("daily_noti_title_1", "daily_noti_text_1") + ", " +
           Entry("daily_noti_title_2", "daily_noti_text_2") + R"(], "woodenChessNotificationData": )" +
           one("wooden_chess") + R"(, "goldenChessNotificationData": )" + one("golden_chess") +
           R"(, "woodenSpinnerNotificationData": )" + one("wooden_spinner") +
           R"(, "goldenSpinnerNotificationData": )" + one("golden_spinner") +
           R"(, "freeGemNotificationData": )" + one("free_gem") + R"(, "freeGoldNotificationData": )" +
           one("free_gold") + "}}";
}

// The platform's notices in memory: ids from 1, cancelled ones removed.
class NotificationBook final : public eng::LocalNotifications {
public:
    void RegisterChannel(const eng::NotificationChannel& channel) override { channels.push_back(channel); }
    int Schedule(const eng::LocalNotification& notification) override {
        // Notices are kept in the order scheduled, so the last one is the newest. Ids are not used
        // again after a cancel, which lets a test tell a replacement from the notice it replaced.
        scheduled.push_back({nextId, notification});
        return nextId++;
    }
    void Cancel(int id) override {
        // An id that is not in the book removes nothing.
        std::erase_if(scheduled, [id](const auto& s) { return s.id == id; });
    }
    void RequestPermission() override { permission = eng::NotificationPermission::Granted; }
    eng::NotificationPermission Permission() override { return permission; }
    // Returns a copy, so a test can hold the list while more notices are scheduled or cancelled.
    std::vector<eng::ScheduledNotification> Scheduled() override { return scheduled; }
    std::vector<eng::NotificationChannel> Channels() override { return channels; }

private:
    int nextId = 1;
    std::vector<eng::ScheduledNotification> scheduled;
    std::vector<eng::NotificationChannel> channels;
    eng::NotificationPermission permission = eng::NotificationPermission::NotRequested;
};

// A fresh data folder, the platform's notices in memory, a device clock at
// 15:00 on 1 May, the language manager with the pack, and the scheduler
// with its texts, both started.
class LocalNotices : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        // The clock, the platform, the pack and the texts are in place before the frame at the
        // end, in which the scheduler registers its channel and asks for permission.
        eng::Services::SetDeviceClock(device);
        eng::DeviceServices::SetNotifications(platform);
        WriteAsset("Resources/LanguageData.json", NoticePack());
        WriteAsset("Resources/Notifications.json", Texts());

        eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        manager = eng::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        manager->data = eng::Resources::Load<OfflineNotificationData>("Notifications");
        // A fatal failure here skips the test body, so no test runs with a scheduler that has no
        // texts.
        ASSERT_TRUE(manager->data);
        Frame();
    }
    void TearDown() override {
        // The runtime is destroyed while the clock and the platform are still set; only then are
        // the services cleared for the next test.
        rt.reset();
        eng::DeviceServices::SetNotifications(nullptr);
        eng::Services::SetDeviceClock(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        EngineTest::TearDown();
    }

    int SavedId(const std::string& kind) {
        // The book's ids start at 1, so -1 can only mean that nothing is saved for this kind.
        return eng::StorageServices::Saves().Load<int32_t>(NotificationManager::IdKey(kind), -1);
    }
    std::vector<int> ScheduledIds() {
        std::vector<int> ids;
        for (const auto& s : platform->Scheduled()) ids.push_back(s.id);
        return ids;
    }

    std::shared_ptr<eng::FixedDeviceClock> device =
        std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2026, 5, 1, 15, 0, 0));
    std::shared_ptr<NotificationBook> platform = std::make_shared<NotificationBook>();
    NotificationManager* manager = nullptr;
};

TEST_F(LocalNotices, StartRegistersTheDefaultChannelAndAsksForPermission) {
    eng::NotificationChannel expected;
    expected.id = "channel_id";
    expected.name = "Default Channel";
    expected.description = "Generic notifications";
    expected.importance = 3;
    // The whole list is compared, so a second channel or a repeated registration fails as well.
    EXPECT_EQ(platform->Channels(), std::vector<eng::NotificationChannel>{expected});
    EXPECT_EQ(platform->Permission(), eng::NotificationPermission::Granted);
    EXPECT_EQ(NotificationManager::Instance.Get(), manager);
}

TEST_F(LocalNotices, FirstPlaySchedulesTheCalendarAtMidnightsAndAYearOfDailyReminders) {
    manager->OnFirstTimePlayGame();
    const auto scheduled = platform->Scheduled();
    // Fatal on a wrong count, because the loops below index the list. The calendar takes places 0
    // to 6 and the daily reminders places 7 to 371.
    ASSERT_EQ(scheduled.size(), 7u + 365u);
    for (int day = 0; day < 7; ++day) {
        const eng::LocalNotification& n = scheduled[static_cast<size_t>(day)].notification;
        const std::string id = std::to_string(day == 6 ? 1 : day + 1);
        // Without a time the date means midnight: day 0 fires at 00:00 on 2 May and day 6 at 00:00
        // on 8 May, the latter with text pair 1.
        EXPECT_EQ(n.fireTime, eng::DateTime(2026, 5, 2 + day)) << day;
        EXPECT_EQ(n.title, "T:daily_reward_noti_title_" + id) << day;
        EXPECT_EQ(n.text, "T:daily_reward_noti_text_" + id) << day;
    }
    for (int day = 1; day <= 365; ++day) {
        // Day 1 is at place 7 and fires on 2 May at 15:00, the hour of the first play. Day 365 is
        // at place 371 and fires on 1 May 2027, as no leap day falls in between.
        const eng::LocalNotification& n = scheduled[static_cast<size_t>(6 + day)].notification;
        EXPECT_EQ(n.fireTime, eng::DateTime(2026, 5, 1, 15, 0, 0).AddDays(day)) << day;
        EXPECT_TRUE(n.title == "T:daily_noti_title_1" || n.title == "T:daily_noti_title_2") << n.title;
    }
    EXPECT_EQ(scheduled.back().notification.fireTime, eng::DateTime(2027, 5, 1, 15, 0, 0));
    for (const auto& s : scheduled) {
        EXPECT_EQ(s.notification.channelId, "channel_id");
        // The expected parts are float divisions compared for equality, so they have to be written
        // as the same division and not as rounded decimals.
        EXPECT_EQ(s.notification.color,
                  (eng::NotificationColor{112 / 255.0f, 115 / 255.0f, 132 / 255.0f, 1}));
    }
}

TEST_F(LocalNotices, AReminderFiresWhenTheClaimIsFreeAndSavesItsIdByKind) {
    // Moved after the scheduler has started, so the times below also show that the clock is read
    // at each push and not once at start.
    device->Set(eng::DateTime(2026, 5, 1, 10, 0, 0));
    struct Case {
        const char* kind;
        std::function<void()> push;
        eng::DateTime fires;
        const char* title;
    };
    // The delay is in minutes, with a few seconds added: 3 for gems and gold, 5 for chests and
    // spinners. For gems, 10:00:00 plus 60 minutes plus 3 seconds gives 11:00:03. A delay of 1440
    // crosses into the next day, and a delay of 0 still fires 5 seconds later, not at once.
    const Case cases[] = {
        {"GEM", [&] { manager->PushFreeCurrencyNotification(Currency::GEM, 60); },
         eng::DateTime(2026, 5, 1, 11, 0, 3), "T:free_gem_noti_title"},
        {"GOLD", [&] { manager->PushFreeCurrencyNotification(Currency::GOLD, 5); },
         eng::DateTime(2026, 5, 1, 10, 5, 3), "T:free_gold_noti_title"},
        {"WOODEN", [&] { manager->PushFreeClaimChestNotification(ChessType::WOODEN, 30); },
         eng::DateTime(2026, 5, 1, 10, 30, 5), "T:wooden_chess_noti_title"},
        {"GOLDEN", [&] { manager->PushFreeClaimChestNotification(ChessType::GOLDEN, 1440); },
         eng::DateTime(2026, 5, 2, 10, 0, 5), "T:golden_chess_noti_title"},
        {"WOODEN_SPINNER",
         [&] { manager->PushFreeClaimSpinTimeNotification(SpinnerType::WOODEN_SPINNER, 0); },
         eng::DateTime(2026, 5, 1, 10, 0, 5), "T:wooden_spinner_noti_title"},
        {"GOLDEN_SPINNER",
         [&] { manager->PushFreeClaimSpinTimeNotification(SpinnerType::GOLDEN_SPINNER, 90); },
         eng::DateTime(2026, 5, 1, 11, 30, 5), "T:golden_spinner_noti_title"},
    };
    for (const Case& c : cases) {
        c.push();
        const auto scheduled = platform->Scheduled();
        ASSERT_FALSE(scheduled.empty()) << c.kind;
        // The newest notice belongs to the push just made. The six kinds have separate keys, so
        // none replaces another and all six remain at the end.
        const auto& last = scheduled.back();
        EXPECT_EQ(last.notification.fireTime, c.fires) << c.kind;
        EXPECT_EQ(last.notification.title, c.title) << c.kind;
        EXPECT_EQ(last.notification.channelId, "channel_id") << c.kind;
        EXPECT_EQ(SavedId(c.kind), last.id) << c.kind;
    }
    EXPECT_EQ(platform->Scheduled().size(), 6u);
    EXPECT_EQ(NotificationManager::IdKey("GEM"), "notification_GEM_id");
}

TEST_F(LocalNotices, CancelRemovesTheSavedReminderAndForgetsItsId) {
    // Cancelling a kind that has nothing saved is allowed: it removes no notice and leaves no key
    // behind.
    manager->CancelNotification("WOODEN");
    EXPECT_TRUE(platform->Scheduled().empty());
    EXPECT_FALSE(eng::StorageServices::Saves().Exists("notification_WOODEN_id"));

    manager->PushFreeClaimChestNotification(ChessType::WOODEN, 30);
    manager->PushFreeCurrencyNotification(Currency::GEM, 30);
    const int gem = SavedId("GEM");
    manager->CancelNotification("WOODEN");
    // The chest reminder got id 1 and the gem reminder id 2, so only 2 may remain. Cancelling one
    // kind must not touch another.
    EXPECT_EQ(ScheduledIds(), std::vector<int>{gem});
    EXPECT_EQ(SavedId("WOODEN"), -1);
}

TEST_F(LocalNotices, PushingAReminderAgainReplacesTheOneBefore) {
    manager->PushFreeCurrencyNotification(Currency::GEM, 30);
    manager->PushFreeClaimChestNotification(ChessType::WOODEN, 30);
    const int first = SavedId("WOODEN");
    manager->PushFreeClaimChestNotification(ChessType::WOODEN, 60);
    const int second = SavedId("WOODEN");
    EXPECT_NE(first, second);
    // The gem reminder has id 1, the first chest reminder 2 and its replacement 3, which leaves 1
    // and 3. Without the cancel on a repeated push, the player would get both chest notices.
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{SavedId("GEM"), second}));

    // The saved id still names it after a restart of the store.
    eng::StorageServices::SetSaves(nullptr);
    // With the store dropped, the id has to come from the data folder, as it would after the game
    // is started again.
    manager->CancelNotification("WOODEN");
    EXPECT_EQ(ScheduledIds(), std::vector<int>{SavedId("GEM")});
}

TEST_F(LocalNotices, AKindWithoutTextsSchedulesNothing) {
    // Emptied in the loaded data, after start. The push must then stop before it schedules or
    // saves an id, and leave a log line naming the kind.
    manager->data->freeGoldNotificationData.clear();
    manager->PushFreeCurrencyNotification(Currency::GOLD, 5);
    EXPECT_TRUE(platform->Scheduled().empty());
    EXPECT_EQ(SavedId("GOLD"), -1);
    EXPECT_TRUE(log.Contains("No notification texts for GOLD"));
}

}  // namespace
