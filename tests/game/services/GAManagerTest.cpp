/*
 * Replaces the device's analytics service with a recorder and checks what the game's event calls
 * pass on to it. Events go from the static logging calls to the recorder only once the Firebase
 * manager reports that it is initialized. One test reaches that state by running frames, the other
 * sets the flag directly to look at names, order and value formats.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/DeviceServices.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GAManager.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Firebase::FirebaseManager;
using Orvik::Firebase::Analytics::GAManager;

class Analytics : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The test shares ownership of the recorder with the device services, so it can read the
        // events after the game code has sent them.
        sent = std::make_shared<eng::RecordingAnalytics>();
        eng::DeviceServices::SetAnalytics(sent);
    }
    void TearDown() override {
        // The service is global, so the recorder is taken out again before the engine shuts down
        // and cannot leak into the next test.
        eng::DeviceServices::SetAnalytics(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<eng::RecordingAnalytics> sent;
};

TEST_F(Analytics, EventsBeforeTheServiceIsReadyAreDropped) {
    // Sent before the manager is first asked for. It must not turn up later either: the single
    // event expected below shows that early events are not queued.
    GAManager::LogEvent("language_default", "language", "en");
    FirebaseManager::Instance();
    Frames(2);
    ASSERT_TRUE(FirebaseManager::Instance()->isInitialized);
    GAManager::LogEvent("language_selected", "language", "pt");

    auto events = sent->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "language_selected");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "pt");
}

TEST_F(Analytics, CheckpointNamesArePaddedAndParameterListsKeepTheirOrder) {
    FirebaseManager::Instance()->isInitialized = true;
    GAManager::Checkpoint(7);
    // Both numbers are padded to at least two digits and never cut: 7 alone becomes 00_07, while 3
    // and 125 become 03_125.
    GAManager::Checkpoint(3, 125);
    GAManager::LogEvent("earn_virtual_currency",
                        std::vector<std::pair<std::string, std::string>>{
                            {"virtual_currency_name", "gold"}, {"value", "40"}, {"source", "quest_reward"}});
    GAManager::SetUserProperty("user_sound_on", true);

    auto events = sent->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "checkpoint_00_07");
    EXPECT_EQ(events[1].name, "checkpoint_03_125");
    ASSERT_EQ(events[2].parameters.size(), 3u);
    EXPECT_EQ(events[2].parameters[0].name, "virtual_currency_name");
    EXPECT_EQ(events[2].parameters[2].name, "source");
    ASSERT_EQ(sent->UserProperties().size(), 1u);
    // A boolean property is sent as text with a capital letter, so reports that filter on the
    // value depend on this exact spelling.
    EXPECT_EQ(sent->UserProperties()[0].second, "True");
}

}  // namespace
