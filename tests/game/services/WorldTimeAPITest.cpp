/*
 * Checks how WorldTimeAPI obtains and keeps the current time. A host coroutine runs the fetch,
 * RecordingHttp takes the request to a loopback server or answers with a canned body, and the
 * result lands in WorldTimeAPI's statics, from which GetCurrentDateTime and Today count on. Two
 * kinds of time run side by side: frames drive timeouts and retries, while the real clock and the
 * device clock move only when a test advances them. The statics outlive the runtime and must be
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingHttp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/SystemLauncher.h"
#include "engine/net/LoopbackServer.h"
#include "engine/net/NetServices.h"
#include "game/framework/GameSettings.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/popups/UIConfirmPopup.h"
#include "support/EngineFixture.h"

namespace {

const eng::DateTime kDeviceNow(2026, 1, 2, 3, 4, 5);
// The loopback service's reply carries this time. It lies two seconds before midnight, so a small
// advance is enough to test the change of day.
const eng::DateTime kServiceTime(2024, 3, 5, 23, 59, 58);

// Stands in for the loading screen: runs the fetch and waits for it.
class WorldTimeFetchHost : public eng::Behaviour {
    ENG_TYPE(WorldTimeFetchHost, eng::Behaviour)
public:
    // The flag goes up when the awaited fetch has ended, with or without a usable reply. Run never
    // lowers it, so a test that fetches again must clear it first.
    eng::Routine Run(WorldTimeAPI* api) {
        co_await api->GetRealDateTimeFromAPI();
        finished = true;
    }
    bool finished = false;
};

// A world-time service on loopback, the real clock moved by hand from 1000 s,
// a fixed device clock, and the clock's object with its no-internet popup.
class NetworkClock : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The runtime made by the base fixture is dropped so that the new one starts on the manual
        // clock. Set(1000) comes before it, which makes the time since application start begin at
        // zero.
        rt.reset();
        clock->Set(1000);
        eng::Services::SetClock(clock);
        eng::Services::SetDeviceClock(device);
        eng::NetServices::SetHttp(http);
        eng::DeviceServices::SetLauncher(launcher);
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        // Written before the first use of GameSettings::Instance(), which RequireInternet relies
        // on.
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
        ResetClock();

        auto* popupObject = eng::GameObject::Create("NoInternetPopup");
        popup = popupObject->AddComponent<UIConfirmPopup>();
        auto* frame = eng::GameObject::Create("Frame");
        frame->transform()->SetParent(popupObject->transform(), false);
        popup->frame = frame->transform();
        auto* close = eng::GameObject::Create("Close");
        close->transform()->SetParent(frame->transform(), false);
        popup->closeBtn = close->AddComponent<eng::Button>();
        auto* yes = eng::GameObject::Create("Yes");
        yes->transform()->SetParent(frame->transform(), false);
        popup->confirmBtn = yes->AddComponent<eng::Button>();
        // The popup begins hidden, so isShowing turns true only if the clock object opens it.
        popupObject->SetActive(false);

        api = eng::GameObject::Create("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
        api->noInternetPopup = popup;
        // Each attempt reads the address anew, so a test may redirect the fetch later, even while
        // it waits to retry.
        api->API_URL = server.Url("/api/ip");
        host = eng::GameObject::Create("Loading")->AddComponent<WorldTimeFetchHost>();
    }
    void TearDown() override {
        // The world goes first, so no object or coroutine is left running when the clocks and the
        // HTTP service are taken away.
        rt.reset();
        ResetClock();
        eng::NetServices::SetHttp(nullptr);
        eng::DeviceServices::SetLauncher(nullptr);
        eng::Services::SetClock(nullptr);
        eng::Services::SetDeviceClock(nullptr);
        EngineTest::TearDown();
    }
    // Puts the clock back to the state before a fetch, in which the device clock answers.
    static void ResetClock() {
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        WorldTimeAPI::_baseRealtime = 0;
        WorldTimeAPI::IsTimeLoaded = false;
    }

    // Only starts the fetch. The outcome shows after AnsweredFrame, or after enough frames for the
    // timeout.
    void Fetch() { host->StartCoroutine(host->Run(api)); }
    // One frame once the service has answered everything sent so far.
    void AnsweredFrame() {
        // The wait covers the real network exchange, and the frame after it lets the coroutine
        // resume with the answer. A failed ASSERT leaves just this helper, and the test itself
        // goes on.
        ASSERT_TRUE(http->WaitAnswered());
        Frame();
    }
    void RequireInternet(bool on) { Orvik::GameSettings::Instance()->require_internet = on; }
    // Nothing listens on a closed port, so the connection is refused at once and the fetch meets a
    // network error instead of an HTTP status.
    static std::string Refused() {
        return "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/api/ip";
    }

    LoopbackServer server;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    std::shared_ptr<eng::FixedDeviceClock> device = std::make_shared<eng::FixedDeviceClock>(kDeviceNow);
    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
    std::shared_ptr<eng::RecordingLauncher> launcher = std::make_shared<eng::RecordingLauncher>();
    UIConfirmPopup* popup = nullptr;
    WorldTimeAPI* api = nullptr;
    WorldTimeFetchHost* host = nullptr;
};

TEST_F(NetworkClock, AReplyGivesTheWrittenTimeAndNowRunsOnFromTheFetch) {
    // Sets the moment of the fetch apart from the application start. Counting from the start would
    // add these 4 s and give 00:00:02 of the next day.
    clock->Advance(4);
    Fetch();
    AnsweredFrame();

    ASSERT_TRUE(host->finished);
    EXPECT_TRUE(WorldTimeAPI::IsTimeLoaded);
    EXPECT_EQ(WorldTimeAPI::_currentDateTime, kServiceTime);
    EXPECT_EQ(http->urls, std::vector<std::string>{server.Url("/api/ip")});
    EXPECT_EQ(http->timeouts.front(), 3.0);
    EXPECT_TRUE(log.Contains("#TestTime getting real datetime..."));
    EXPECT_TRUE(log.Contains("#TestTime Success."));
    EXPECT_FALSE(popup->isShowing);

    // Counted from the fetch, not from the application start four seconds before it.
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kServiceTime);
    clock->Advance(1);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), eng::DateTime(2024, 3, 5, 23, 59, 59));
    EXPECT_EQ(WorldTimeAPI::Today(), eng::DateTime(2024, 3, 5));
    // Two seconds after 23:59:58 it is midnight, so Today moves to March 6.
    clock->Advance(1);
    EXPECT_EQ(WorldTimeAPI::Today(), eng::DateTime(2024, 3, 6));
    clock->Advance(8);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kServiceTime.AddSeconds(10));
    // The device's own clock plays no part once fetched.
    device->Advance(eng::TimeSpan::FromDays(3));
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kServiceTime.AddSeconds(10));
}

TEST_F(NetworkClock, UntilABaseIsSetTheDeviceClockAnswers) {
    // Moving the real clock has no effect yet, since there is no base to count from.
    clock->Advance(61);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kDeviceNow);
    // 03:04:05 plus 22 hours is 01:04:05 on the following day.
    device->Advance(eng::TimeSpan::FromHours(22));
    EXPECT_EQ(WorldTimeAPI::Today(), eng::DateTime(2026, 1, 3));
    EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded);
}

TEST_F(NetworkClock, NetworkErrorsShowThePopupAndRetryEveryThreeSecondsUntilASuccessHidesIt) {
    api->API_URL = Refused();
    Fetch();
    AnsweredFrame();
    EXPECT_TRUE(log.Contains("#TestTime Error: Cannot connect to destination host"));
    EXPECT_TRUE(popup->isShowing);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kDeviceNow);
    EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded);

    // The wait between attempts is 3 s, or 192 frames. After 188 no second request has gone out,
    // and 8 more carry it past the mark.
    Frames(188);
    EXPECT_EQ(http->requests.size(), 1u);
    Frames(8);
    ASSERT_EQ(http->requests.size(), 2u);
    AnsweredFrame();
    EXPECT_TRUE(popup->isShowing);
    EXPECT_FALSE(host->finished);

    // The coroutine is still waiting to retry and picks up the new address on its third attempt.
    api->API_URL = server.Url("/api/ip");
    Frames(200);
    ASSERT_EQ(http->requests.size(), 3u);
    AnsweredFrame();
    EXPECT_TRUE(host->finished);
    EXPECT_TRUE(WorldTimeAPI::IsTimeLoaded);
    // The real clock has not moved since the start, so the end of the cooldown is 0 + 3.
    EXPECT_FLOAT_EQ(api->cooldownEnd, 3);
    Frames(30);  // the closing animation
    EXPECT_FALSE(popup->isShowing);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // Within 3 s of that success a failure keeps the popup down.
    host->finished = false;
    // No time has passed on the real clock since the success, so this failure falls inside the
    // cooldown.
    api->API_URL = Refused();
    Fetch();
    AnsweredFrame();
    EXPECT_FALSE(popup->isShowing);
}

TEST_F(NetworkClock, ThePopupCanBeClosedOnlyWhenPlayDoesNotRequireTheInternet) {
    // The popup stays open between the rounds, so the second one also shows that the close button
    // is updated on a popup already in view.
    for (bool required : {false, true}) {
        RequireInternet(required);
        api->ShowNoInternetPopup();
        EXPECT_TRUE(popup->isShowing) << required;
        EXPECT_EQ(popup->closeBtn->gameObject()->activeSelf(), !required) << required;
    }
    // Yes opens the Wi-Fi settings and leaves the popup up.
    popup->confirmBtn->Click();
    EXPECT_EQ(launcher->wifiSettingsOpened, 1);
    EXPECT_TRUE(popup->isShowing);
}

// An answer that arrives but cannot be used ends the fetch without popup or retry. The device time
// becomes the base, yet IsTimeLoaded stays false.
TEST_F(NetworkClock, AnErrorStatusOrAnUnreadableReplyTakesTheDeviceClockAtOnce) {
    struct Case {
        const char* label;
        std::string path;  // on the loopback service, or empty for the canned body
        std::string body;
    };
    std::string deep;
    // Opens 100,000 levels and closes none, which a parser that recursed without a limit could not
    // get through.
    for (int i = 0; i < 100000; ++i) deep += R"({"datetime": [)";
    const std::string unreadable = "#TestTime Error: The reply holds no readable datetime";
    // The body with a NUL byte is built with its explicit length of 35, because a plain C string
    // would end at that byte.
    const Case cases[] = {
        {"status 500", "/fail", ""},
        {"not JSON", "/big", ""},
        {"no datetime", "", R"({"utc_offset":"+07:00"})"},
        {"datetime not text", "", R"({"datetime":5})"},
        {"no date at the start", "", R"({"datetime":"on 2024-03-05T23:59:58"})"},
        {"no such day", "", R"({"datetime":"2024-02-30T10:00:00"})"},
        {"an array", "", R"([{"datetime":"2024-03-05T23:59:58"}])"},
        {"nested 100,000 deep", "", deep},
        {"truncated", "", R"({"datetime":"2024-03-05T23:5)"},
        {"invalid UTF-8", "", "{\"datetime\":\"2024-03-05T23:59:58\xff\"}"},
        {"NUL bytes", "", std::string("{\"datetime\":\"2024-03-05\0T23:59:58\"}", 35)},
        {"1e300", "", R"({"datetime":1e300})"},
        {"NaN text", "", R"({"datetime":"NaN"})"},
        {"a 100 MB string", "", R"({"datetime":")" + std::string(100u << 20, '2') + "\"}"},
    };
    for (const Case& c : cases) {
        ResetClock();
        // Most cases expect the same message, so one left from the case before would satisfy the
        // check.
        log.Clear();
        host->finished = false;
        if (c.path.empty()) {
            http->canned = eng::HttpResponse{eng::HttpResult::Success, 200, c.body, "", false};
            api->API_URL = server.Url("/api/ip");
        } else {
            // A canned reply stays in force until it is reset and would answer in place of the
            // server's own path.
            http->canned.reset();
            api->API_URL = server.Url(c.path);
        }
        Fetch();
        AnsweredFrame();
        EXPECT_TRUE(host->finished) << c.label;
        EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded) << c.label;
        EXPECT_FALSE(popup->isShowing) << c.label;
        EXPECT_EQ(WorldTimeAPI::_currentDateTime, kDeviceNow) << c.label;
        clock->Advance(5);
        // The fixed device clock has not moved, so these 5 s can only have been counted on the
        // real clock from the stored base.
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kDeviceNow.AddSeconds(5)) << c.label;
        EXPECT_TRUE(log.Contains(c.path == "/fail" ? "#TestTime Error: HTTP/1.1 500 Internal Server Error"
                                                   : unreadable))
            << c.label;
    }
}

TEST_F(NetworkClock, AReplyFarFromTheDeviceClockIsNotTrusted) {
    // The device reads 2026-01-02 03:04:05; the bound is 1827 days either way,
    // 2031-01-03 and 2021-01-01 at that time of day exactly.
    struct Case {
        const char* datetime;
        bool trusted;
    };
    // Both edges count as near enough: exactly 1827 days is accepted in either direction, and one
    // day further is refused.
    for (Case c : {Case{"9999-12-31T23:59:59", false}, Case{"1970-01-01T00:00:00", false},
                   Case{"0001-01-01T00:00:00", false}, Case{"2031-01-04T03:04:05", false},
                   Case{"2020-12-31T03:04:05", false}, Case{"2031-01-03T03:04:05", true},
                   Case{"2021-01-01T03:04:05", true}, Case{"2024-03-05T23:59:58", true}}) {
        SCOPED_TRACE(c.datetime);
        ResetClock();
        log.Clear();
        host->finished = false;
        http->canned = eng::HttpResponse{eng::HttpResult::Success, 200,
                                         std::string(R"({"datetime":")") + c.datetime + R"("})", "", false};
        Fetch();
        AnsweredFrame();
        ASSERT_TRUE(host->finished);
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded, c.trusted);
        if (c.trusted) {
            EXPECT_EQ(WorldTimeAPI::_currentDateTime, *WorldTimeAPI::ParseDateTime(c.datetime));
        } else {
            EXPECT_EQ(WorldTimeAPI::_currentDateTime, kDeviceNow);
            // Dereferencing the parsed value is sound here because each listed text is a valid
            // date. Even a refused one parses and fails on distance alone.
            const std::string logged =
                "#TestTime Error: The reply's time " + WorldTimeAPI::ParseDateTime(c.datetime)->ToString() +
                " is more than 1827 days from the device clock " + kDeviceNow.ToString();
            EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning, logged));
        }
    }
}

TEST_F(NetworkClock, AStalledServerNeverHoldsTheCallerPastTheTimeOut) {
    api->API_URL = server.Url("/stall");
    Fetch();
    // The timeout of 3 s equals 192 frames. At 190 the request is still open, and at 194 it has
    // been given up.
    Frames(190);
    EXPECT_EQ(http->InFlight(), 1);
    EXPECT_FALSE(popup->isShowing);
    Frames(4);
    EXPECT_EQ(http->InFlight(), 0);
    EXPECT_TRUE(log.Contains("#TestTime Error: Request timeout"));
    EXPECT_TRUE(popup->isShowing);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), kDeviceNow);
}

TEST_F(NetworkClock, ALaterCopyDestroysItsObject) {
    auto* copy = eng::GameObject::Create("WorldTimeAPI (2)")->AddComponent<WorldTimeAPI>();
    // The reference is taken before the frame that destroys the copy and reads false afterwards,
    // whereas the raw pointer may no longer be used.
    eng::Ref<eng::GameObject> copyObject = copy->gameObject();
    Frame();
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(WorldTimeAPI::Instance.Get(), api);
}

// Needs no runtime, since ParseDateTime is static and works on the text alone. The zone is dropped
// and not applied: 23:59:58+07:00 stays 23:59:58. A space may stand in for the T, but a date
// without a time is refused.
TEST(WorldTimeReply, DateAndTimeAreReadWithoutFractionsOrZone) {
    struct Case {
        const char* text;
        std::optional<eng::DateTime> expected;
    };
    const Case cases[] = {
        {"2024-03-05T23:59:58.123456+07:00", eng::DateTime(2024, 3, 5, 23, 59, 58)},
        {"2024-12-31T00:00:01-05:00", eng::DateTime(2024, 12, 31, 0, 0, 1)},
        {"2024-03-05 06:07:08", eng::DateTime(2024, 3, 5, 6, 7, 8)},
        {"2024-03-05", std::nullopt},
        {"T23:59:58 2024-03-05", std::nullopt},
        {"2024-13-05T00:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldTimeAPI::ParseDateTime(c.text), c.expected) << c.text;
}

}  // namespace
