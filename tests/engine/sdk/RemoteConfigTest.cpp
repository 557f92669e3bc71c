/*
 * Checks simulated remote config: how a fetch ends, which source a value is read from, how text
 * converts to other types, and how pushed updates arrive. A fetched or pushed value takes effect
 * only after ActivateAsync; until then a reading falls back to the default, and a key found
 * nowhere is static. Make fixes the fetch latency, and the tests step frames to reach it. Plain
 * continuations and update listeners run on the service's thread, so code that needs the main
 * thread has to ask for it.
 */
#include "engine/sdk/SimulatedRemoteConfig.h"
#include "support/SdkFixture.h"

namespace {

using eng::RemoteConfigService;
using eng::SimulatedRemoteConfig;
using eng::TaskStatus;
using Source = RemoteConfigService::ValueSource;

class RemoteConfig : public SdkTest {
public:
    // Replaces the caller's latency. 0.2 s is 12.8 frames, so a fetch is still open after 12
    // frames and done after 14.
    std::shared_ptr<SimulatedRemoteConfig> Make(eng::RemoteConfigProfile p = {}) {
        p.fetchLatencySeconds = {0.2, 0.2};
        return std::make_shared<SimulatedRemoteConfig>(p, eng::SdkThreadMode::LockstepWorker, 9);
    }
};

TEST_F(RemoteConfig, AFetchEndsAsTheProfileSaysAndItsContinuationRunsOnTheServiceThread) {
    struct Case {
        TaskStatus task;
        RemoteConfigService::LastFetchStatus status;
        RemoteConfigService::FetchFailureReason reason;
    };
    using S = RemoteConfigService::LastFetchStatus;
    using R = RemoteConfigService::FetchFailureReason;
    // The task's end and the recorded fetch status are set separately: the cancelled fetch here
    // leaves the status at Pending, and the two faulted ones differ only in their reason.
    for (Case c : {Case{TaskStatus::Completed, S::Success, R::Invalid},
                   Case{TaskStatus::Faulted, S::Failure, R::Error},
                   Case{TaskStatus::Faulted, S::Failure, R::Throttled},
                   Case{TaskStatus::Canceled, S::Pending, R::Invalid}}) {
        SCOPED_TRACE(eng::EnumName(c.task) + " " + eng::EnumName(c.status) + " " + eng::EnumName(c.reason));
        eng::RemoteConfigProfile p;
        p.fetchTask = c.task;
        p.lastFetchStatus = c.status;
        p.failureReason = c.reason;
        p.throttleSeconds = 3600;
        auto rc = Make(p);
        std::optional<TaskStatus> ended;
        // Starts as true, so that false at the end proves the continuation ran, and ran off the
        // main thread.
        bool onMain = true;
        rc->FetchAsync(eng::TimeSpan::Zero()).ContinueWith([&](const eng::ServiceTask<>& t) {
            ended = t.Status();
            onMain = OnMain();
        });
        Frames(12);
        EXPECT_FALSE(ended.has_value()) << "not before its latency";
        Frames(2);
        EXPECT_EQ(ended, c.task);
        EXPECT_FALSE(onMain);
        const RemoteConfigService::ConfigInfo info = rc->Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        // The throttle's end is measured from the fetch time, and the profile's 3600 s show up in
        // each case, the successful one included.
        EXPECT_EQ((info.throttledEndTime - info.fetchTime).TotalSeconds(), 3600);
    }
}

TEST_F(RemoteConfig, ValuesAreRemoteOnceActivatedDefaultWhereOnlyADefaultHasThemElseStatic) {
    eng::RemoteConfigProfile p;
    // Two keys are both on the server and among the defaults, while open_ad_active has only a
    // default; together with "missing" this covers all three sources.
    p.serverValues = {{"inter_ad_countdown", "45"}, {"native_ads_id", "unit-from-server"}};
    auto rc = Make(p);
    rc->SetDefaultsAsync({{"inter_ad_countdown", 20}, {"open_ad_active", false}, {"native_ads_id", "unit"}});
    rc->FetchAsync(eng::TimeSpan::Zero());
    Frames(20);
    EXPECT_EQ(rc->GetValue("inter_ad_countdown").Source(), Source::DefaultValue) << "fetched is not active";
    bool activated = false, onMain = false;
    rc->ActivateAsync().ContinueWithOnMainThread([&](const eng::ServiceTask<bool>& t) {
        // The result is read only once the task is known to have succeeded.
        activated = t.IsCompletedSuccessfully() && t.Result();
        onMain = OnMain();
    });
    Frames(3);
    EXPECT_TRUE(activated);
    EXPECT_TRUE(onMain);
    const auto value = rc->GetValue("inter_ad_countdown");
    EXPECT_EQ(value.Source(), Source::RemoteValue);
    EXPECT_EQ(value.LongValue().value, 45);
    EXPECT_EQ(rc->GetValue("open_ad_active").Source(), Source::DefaultValue);
    // A default given as a bool reads back as text.
    EXPECT_EQ(rc->GetValue("open_ad_active").StringValue(), "false");
    EXPECT_EQ(rc->GetValue("missing").Source(), Source::StaticValue);
    // Keys joins server values and defaults, names a key held by both once, and returns them
    // sorted.
    EXPECT_EQ(rc->Keys(),
              (std::vector<std::string>{"inter_ad_countdown", "native_ads_id", "open_ad_active"}));
}

TEST_F(RemoteConfig, AReadingOfTextOfAnotherTypeSaysSo) {
    // An empty optional means that the text must be refused for that type.
    struct Case {
        std::string text;
        std::optional<double> real;
        std::optional<int64_t> whole;
        std::optional<bool> flag;
    };
    // Whole numbers are judged by their text, not their value: "1e3" reads as 1000.0 but is not
    // whole. The 20-digit number is beyond the int64_t limit of 9223372036854775807, yet still
    // fits a double. A leading space, hexadecimal and "inf", which strtod would take, are refused.
    const Case cases[] = {{"12", 12.0, 12, std::nullopt},
                          {"-3.5", -3.5, std::nullopt, std::nullopt},
                          {"1e3", 1000.0, std::nullopt, std::nullopt},
                          {"true", std::nullopt, std::nullopt, true},
                          {"abc", std::nullopt, std::nullopt, std::nullopt},
                          {"", std::nullopt, std::nullopt, std::nullopt},
                          {" 5", std::nullopt, std::nullopt, std::nullopt},
                          {"0x10", std::nullopt, std::nullopt, std::nullopt},
                          {"inf", std::nullopt, std::nullopt, std::nullopt},
                          {"yes", std::nullopt, std::nullopt, std::nullopt},
                          {"99999999999999999999", 1e20, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const RemoteConfigService::ConfigValue v(c.text, Source::RemoteValue);
        EXPECT_EQ(v.DoubleValue().value, c.real);
        EXPECT_EQ(v.LongValue().value, c.whole);
        EXPECT_EQ(v.BooleanValue().value, c.flag);
        // The error quotes the text as it was given, so a stray space or an empty value can be
        // seen in the message.
        if (!c.whole) {
            EXPECT_EQ(v.LongValue().error, "\"" + c.text + "\" is not a whole number");
        }
        if (!c.flag) {
            EXPECT_EQ(v.BooleanValue().error, "\"" + c.text + "\" is not true or false");
        }
    }
}

TEST_F(RemoteConfig, PushedUpdatesReachTheListenerWithTheirKeysOrTheirError) {
    auto rc = Make();
    std::vector<std::string> heard;
    bool worker = false;
    rc->OnConfigUpdateListener.AddListener(
        [&](RemoteConfigService* sender, const RemoteConfigService::ConfigUpdate& u) {
            EXPECT_EQ(sender, rc.get());
            std::string keys;
            for (const std::string& k : u.updatedKeys) keys += k + ";";
            heard.push_back(eng::EnumName(u.error) + " " + keys);
            worker = !OnMain();
        });
    // Sent with rating_app_level first but heard with native_ads_id first, so the listener gets
    // the keys sorted. The error that follows brings no keys, hence the bare "StreamError " with
    // its trailing space.
    rc->PushUpdate({{"rating_app_level", "7"}, {"native_ads_id", "n2"}});
    rc->PushError(RemoteConfigService::ConfigUpdateError::StreamError);
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"None native_ads_id;rating_app_level;", "StreamError "}));
    EXPECT_TRUE(worker);
    // No fetch was made in this test: pushed values wait like fetched ones, and activating them is
    // enough to make them remote.
    rc->ActivateAsync();
    Frames(2);
    EXPECT_EQ(rc->GetValue("rating_app_level").Source(), Source::RemoteValue);
}

}  // namespace
