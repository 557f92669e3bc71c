// The retention day: whole calendar days from the first launch to the
// network clock's date, never negative, with the first launch kept from
// the very first start.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/storage/StorageServices.h"
#include "game/online/LogFirebaseManager.h"
#include "game/persistence/FileLoader.h"
#include "game/services/WorldTimeAPI.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

TEST(RetentionDay, CountsCalendarDaysAndNeverFallsBelowZero) {
    using D = eng::DateTime;
    struct Case {
        D first, now;
        int32_t day;
    };
    const Case cases[] = {
        {D(2026, 1, 28, 9, 0, 0), D(2026, 1, 28, 23, 59, 59), 0},
        {D(2026, 1, 28, 23, 0, 0), D(2026, 1, 29, 0, 30, 0), 1},  // an hour and a half, a day on
        {D(2026, 1, 28, 9, 0, 0), D(2026, 2, 3, 8, 0, 0), 6},     // across the month's end
        {D(2025, 12, 31, 9, 0, 0), D(2026, 1, 1, 9, 0, 0), 1},
        {D(2026, 1, 28, 9, 0, 0), D(2026, 2, 28, 9, 0, 0), 31},
        {D(2026, 1, 28, 9, 0, 0), D(2026, 1, 20, 9, 0, 0), 0},  // the network's date is earlier
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFirebaseManager::DaysBetween(c.first, c.now), c.day)
            << c.first.ToString() << " to " << c.now.ToString();
}

class RetentionDayLogger : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        eng::Services::SetDeviceClock(device);
    }
    void TearDown() override {
        rt.reset();
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        eng::Services::SetDeviceClock(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }
    // A new launch on the same data folder with the device's clock at `now`.
    LogFirebaseManager* Launch(eng::DateTime now) {
        rt.reset();
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        UseFreshDataFolder(TempDir() / "data");
        device->Set(now);
        WorldTimeAPI::_currentDateTime = now;
        WorldTimeAPI::_baseRealtime = eng::Time::realtimeSinceStartup();
        auto* logger = eng::GameObject::Create("LogFirebaseManager")->AddComponent<LogFirebaseManager>();
        Frame();
        return logger;
    }

    std::shared_ptr<eng::FixedDeviceClock> device =
        std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2026, 1, 28, 9, 0, 0));
};

TEST_F(RetentionDayLogger, TheFirstStartIsSavedAtOnceAndKeptByLaterLaunches) {
    LogFirebaseManager* first = Launch(eng::DateTime(2026, 1, 28, 9, 0, 0));
    EXPECT_EQ(LogFirebaseManager::Instance.Get(), first);
    EXPECT_TRUE(FileLoader::HasLogFirebaseData());
    EXPECT_EQ(first->WhatIsDay(), 0);

    LogFirebaseManager* later = Launch(eng::DateTime(2026, 2, 3, 20, 0, 0));
    EXPECT_EQ(later->data.loginAppFirstTime, eng::DateTime(2026, 1, 28, 9, 0, 0));
    EXPECT_EQ(later->WhatIsDay(), 6);
    // A second logger leaves the first in place.
    auto* extra = eng::GameObject::Create("Extra")->AddComponent<LogFirebaseManager>();
    EXPECT_NE(LogFirebaseManager::Instance.Get(), extra);
}

}  // namespace
