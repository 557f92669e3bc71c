// The loading screen on small scenes of its own: which island it loads and
// after how long a bar, the slow bar while the network time or the consent is
// missing, the forced-update gate, the moment the island load starts and is
// let activate, and the hand-over that leaves only play behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/net/NetServices.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/LoadingPanel.h"
#include "game/online/ConsentFlow.h"
#include "game/persistence/FileSaver.h"
#include "game/services/RecordingHttp.h"
#include "game/services/WorldTimeAPI.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// CONSENT is a placeholder that Boot replaces with true or false; until then the text is not valid
// JSON. Gameplay starts inactive and carries the persisting component, so finding it active after
// the loading scene is gone proves the hand-over.
constexpr const char* kLoadingScene = R"({"objects": [
  {"id": 1, "name": "LoadingCamera", "components": [{"type": "Camera"}]},
  {"id": 2, "name": "Gameplay", "active": false,
   "components": [{"type": "Orvik.Utilities.PersistAcrossScenes"}],
   "children": [{"id": 3, "name": "Inside"}]},
  {"id": 4, "name": "UpdatePopup", "active": false,
   "components": [{"type": "UIConfirmPopup", "id": 5, "fields": {"confirmBtn": {"ref": 7}, "cancelBtn": {"ref": 9}}}],
   "children": [{"id": 6, "name": "Yes", "components": [{"type": "Button", "id": 7}]},
                {"id": 8, "name": "Cancel", "components": [{"type": "Button", "id": 9}]}]},
  {"id": 10, "name": "Loading",
   "components": [{"type": "LoadingPanel", "fields": {"updatePopup": {"ref": 5}, "loadingbar": {"ref": 12},
                   "loadingTxt": {"ref": 14}, "dontDestroyGamePlayObject": {"ref": 2}, "uiLoadingCamera": {"ref": 1}}}],
   "children": [{"id": 11, "name": "Bar", "components": [{"type": "Slider", "id": 12}]},
                {"id": 13, "name": "Label", "components": [{"type": "Label", "id": 14}]}]},
  {"id": 15, "name": "Clock", "components": [{"type": "WorldTimeAPI", "fields": {"API_URL": "http://time.test/api/ip"}}]},
  {"id": 16, "name": "Consent", "components": [{"type": "Orvik.UMP.ConsentFlow", "fields": {"completeOnStart": CONSENT}}]}
]})";

// MapRoot starts inactive and is reached through the Map's mapObject, so a test can tell an island
// that was handed over from one that was merely loaded.
std::string IslandScene() {
    return R"({"objects": [{"id": 1, "name": "Island", "components": [{"type": "Map", "fields": {"mapObject": {"ref": 3}}}],
               "children": [{"id": 2, "name": "MapRoot", "active": false, "components": [{"type": "Transform", "id": 3}]}]}]})";
}

// Sets up a world in which nothing delays the bar: the time request succeeds and Boot completes
// the consent unless told otherwise. A test changes the answer, save, settings or device info
// first and then calls Boot, which loads the scene and fills `panel`.
class LoadingPanelTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        eng::DeviceServices::SetInfo(info);
        eng::DeviceServices::SetLauncher(launcher);
        eng::NetServices::SetHttp(http);
        // A good answer by default, since a missing network time slows the bar.
        Answer(eng::HttpResult::Success, R"({"datetime": "2026-03-05T12:00:00.000+00:00"})");
        WriteSettings("");
        WriteAsset("scenes/Island1.json", IslandScene());
        WriteAsset("scenes/Island2.json", IslandScene());
        eng::SceneManager::SetBuildList({"Loading", "Island1", "Island2"});
    }
    void TearDown() override {
        // The runtime goes first, while the services its objects may use are still in place. The
        // WorldTimeAPI values are static and outlive it, so they are cleared by hand; otherwise
        // the next test would start with the time already loaded.
        rt.reset();
        WorldTimeAPI::Instance = nullptr;
        WorldTimeAPI::IsTimeLoaded = false;
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        WorldTimeAPI::_baseRealtime = 0;
        eng::DeviceServices::SetInfo(nullptr);
        eng::DeviceServices::SetLauncher(nullptr);
        eng::NetServices::SetHttp(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    void WriteSettings(const std::string& fields) {
        WriteAsset("Resources/GameSettings.json",
                   R"({"type": "Orvik.GameSettings", "fields": {)" + fields + "}}");
    }
    // A result other than Success carries status 0 and an error text. The answer is stored as the
    // canned response, so it has to be set before the request it is meant for.
    void Answer(eng::HttpResult result, const std::string& body) {
        eng::HttpResponse response;
        response.result = result;
        response.status = result == eng::HttpResult::Success ? 200 : 0;
        response.body = body;
        if (result != eng::HttpResult::Success) response.error = "unreachable";
        http->canned = response;
    }
    void Boot(bool consentCompletes = true) {
        std::string scene = kLoadingScene;
        // 7 is the length of the word CONSENT.
        scene.replace(scene.find("CONSENT"), 7, consentCompletes ? "true" : "false");
        WriteAsset("scenes/Loading.json", scene);
        eng::SceneManager::LoadScene("Loading");
        panel = eng::FindObjectOfType<LoadingPanel>();
        ASSERT_NE(panel, nullptr);
    }
    bool IslandIn(const std::string& name) const {
        const eng::Scene scene = eng::SceneManager::GetSceneByName(name);
        return scene.IsValid() && scene.isLoaded();
    }
    bool LoadingSceneGone() const { return !eng::SceneManager::GetSceneByName("Loading").IsValid(); }
    // Seconds of frames until the island is in and the loading scene gone; -1 past `most`.
    double SecondsUntilPlay(const std::string& island, double most) {
        // Measured in engine time from this call and not from Boot, so frames run earlier must be
        // taken off by the test.
        const double start = eng::Time::time();
        while (eng::Time::time() - start < most) {
            Frame();
            // Both conditions are needed: for a while the island can be loaded while the loading
            // scene is still there.
            if (IslandIn(island) && LoadingSceneGone()) return eng::Time::time() - start;
        }
        return -1;
    }
    static eng::GameObject* Named(const std::string& name) {
        // Inactive objects are searched too, because Gameplay and MapRoot start out inactive. The
        // first match wins, and null means that no such object exists.
        for (eng::Transform* tf : eng::FindObjectsOfType<eng::Transform>(true))
            if (tf->gameObject()->name() == name) return tf->gameObject();
        return nullptr;
    }

    // The tests keep their own hold on these services, so they can change the version or the
    // answer, or read the opened URLs, after handing them to the engine.
    std::shared_ptr<eng::FixedDeviceInfo> info = std::make_shared<eng::FixedDeviceInfo>();
    std::shared_ptr<eng::RecordingLauncher> launcher = std::make_shared<eng::RecordingLauncher>();
    std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, LoadsTheSavedIslandAfterABarOfItsLoadingTime) {
    struct Case {
        std::optional<SceneData> saved;
        const char* island;
        double seconds;
    };
    // With nothing saved the first island loads with a bar of 5 s. Atlantis is not in the build
    // list, so the island is replaced, but its saved time of 3 s still applies.
    const Case cases[] = {
        {std::nullopt, "Island1", 5},
        {SceneData{"Island2", 2}, "Island2", 2},
        {SceneData{"Atlantis", 3}, "Island1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.island + std::string(" after ") + std::to_string(c.seconds));
        // The framework has already called SetUp once, so each case tears down first and then gets
        // an empty data folder and cleared statics.
        TearDown();
        SetUp();
        if (c.saved) FileSaver::SaveSceneData(&*c.saved);
        Boot();
        const double took = SecondsUntilPlay(c.island, 60);
        // The bar runs out after the loading time; activation and the
        // hand-over take a few frames more.
        EXPECT_GT(took, c.seconds);
        // 0.2 s is about 12 frames at 64 a second, room for the activation and hand-over.
        EXPECT_LT(took, c.seconds + 0.2);
        EXPECT_TRUE(Named("Gameplay")->activeSelf());
        EXPECT_TRUE(Named("MapRoot")->activeSelf());
        EXPECT_EQ(Named("LoadingCamera"), nullptr) << "unloaded with its scene";
        EXPECT_EQ(eng::FindObjectOfType<LoadingPanel>(), nullptr);
    }
}

// Bar and percent are the elapsed time divided by the loading time, so zero needs its own answer:
// a full bar, 100 percent and a counter that has stopped.
TEST_F(LoadingPanelTest, ALoadingTimeOfZeroFillsTheBarAtOnce) {
    const SceneData saved{"Island2", 0.0f};
    FileSaver::SaveSceneData(&saved);
    Boot();
    Frame();
    ASSERT_TRUE(panel->isCounting || panel->inited);
    EXPECT_FLOAT_EQ(panel->loadingbar->value(), 1);
    EXPECT_EQ(panel->percent, 100);
    EXPECT_FALSE(panel->isCounting);
    EXPECT_GT(SecondsUntilPlay("Island2", 2), 0);
}

// A saved loading time play cannot use (below 0, or one that would keep
// every later launch on the loading screen) is refused with a line naming
// the key, and the default bar of 5 s runs.
TEST_F(LoadingPanelTest, ASavedLoadingTimeOutOfRangeIsRefusedForTheDefault) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // 31 is just past the upper limit, and 3e38 is close to the largest float.
    const Case cases[] = {{-3.0f, "-3"}, {31.0f, "31"}, {1e6f, "1e+06"}, {1e30f, "1e+30"}, {3e38f, "3e+38"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        const SceneData saved{"Island2", c.seconds};
        FileSaver::SaveSceneData(&saved);
        // Cleared after SetUp, so the error line found below can only come from this boot.
        log.Clear();
        Boot();
        Frame();
        EXPECT_EQ(panel->sceneData.loadingTime, 5);
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, std::string("Save key \"SceneData\": loadingTime ") +
                                                             c.shown + " is not within 0 to 30; 5 is used"))
            << ::testing::PrintToString(log.Lines(eng::LogLevel::Error));
        // One frame has already run, so up to 1/64 s of the 5 s bar is gone before the measuring
        // starts; the lower bound allows for it.
        const double took = SecondsUntilPlay("Island2", 10);
        EXPECT_GT(took, 5 - 1.0 / 64);
        EXPECT_LT(took, 5.2);
    }
}

// An island that cannot load (a damaged scene file) falls back to the first
// island with a line, instead of handing over to an empty world.
TEST_F(LoadingPanelTest, AnIslandThatCannotLoadFallsBackToTheFirstIsland) {
    // Island2 stays in the build list, so its name is accepted and the failure shows only when the
    // load is tried, unlike an unknown name.
    WriteAsset("scenes/Island2.json", "{}");
    const SceneData saved{"Island2", 1};
    FileSaver::SaveSceneData(&saved);
    Boot();
    // SecondsUntilPlay gives -1 when the time runs out, so any value above 0 means that play was
    // reached.
    EXPECT_GT(SecondsUntilPlay("Island1", 10), 0);
    EXPECT_TRUE(Named("MapRoot")->activeSelf());
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "LoadingPanel: the island Island2 could not be loaded; loading Island1"));
}

TEST_F(LoadingPanelTest, WithoutNetworkTheBarCrawlsAndPlayStartsAfterTwentyLoadingTimes) {
    Answer(eng::HttpResult::ConnectionError, "");
    // 0.5 s at one twentieth of the speed takes 10 s, so after the first 5 s the bar stands at one
    // half and about 5 s remain.
    const SceneData saved{"Island1", 0.5f};
    FileSaver::SaveSceneData(&saved);
    Boot();
    Frames(64 * 5);
    EXPECT_NEAR(panel->loadingbar->value(), 0.5, 0.02) << "one twentieth of the speed";
    const double took = SecondsUntilPlay("Island1", 30);
    EXPECT_GT(took, 10 - 5);
    EXPECT_LT(took, 10 - 5 + 0.3);
    EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded);
}

TEST_F(LoadingPanelTest, PendingConsentKeepsTheBarSlowUntilItCompletes) {
    // The network time is there, so the consent alone holds the bar back: one second of frames
    // counts as 1/20 = 0.05 s.
    Boot(false);
    Frames(64);
    EXPECT_NEAR(panel->countTimeFakeLoading, 0.05, 0.01);
    Orvik::UMP::ConsentFlow::Instance()->Complete();
    log.Clear();
    // The completion is picked up within some frames and not at once, so the speed is measured
    // only after callAPICompleted is set.
    Frames(20);
    EXPECT_TRUE(panel->callAPICompleted);
    EXPECT_TRUE(log.Contains("ConsentFlow:WaitConsentFlowComplete: completed"));
    const float before = panel->countTimeFakeLoading;
    Frames(64);
    EXPECT_NEAR(panel->countTimeFakeLoading - before, 1, 0.01) << "full speed";
}

TEST_F(LoadingPanelTest, TheIslandLoadStartsAtElevenPercentAndActivatesOnlyOnAFullBar) {
    // Spreads the load over several frames, so that loading and activation can be told apart.
    eng::SceneManager::SetLoadFrames(3);
    Boot();
    int startedAt = -1;
    bool activatedEarly = false;
    for (int i = 0; i < 64 * 6 && !LoadingSceneGone(); ++i) {
        // Noted before the frame, so the frame in which the load appears can be recognised. Each
        // frame adds 1/320 of the 5 s bar, about 0.31 percent, so the whole percent cannot jump
        // over 11.
        const bool wasLoading = panel->asyncLoad != nullptr;
        Frame();
        // The panel went with its scene, so it must not be read any more.
        if (LoadingSceneGone()) break;
        if (!wasLoading && panel->asyncLoad != nullptr) startedAt = panel->percent;
        // The counter has to be past the loading time before the island may be in; equal still
        // counts as too early.
        if (IslandIn("Island1") && panel->countTimeFakeLoading <= panel->sceneData.loadingTime)
            activatedEarly = true;
    }
    EXPECT_EQ(startedAt, 11);
    EXPECT_FALSE(activatedEarly);
    EXPECT_TRUE(LoadingSceneGone());
}

TEST_F(LoadingPanelTest, TheLabelShowsTheTranslatedWordAndThePercent) {
    Boot();
    Frames(160);
    EXPECT_EQ(panel->loadingTxt->text(), "loading " + std::to_string(panel->percent) + "%...");
    // The expected percent comes from the panel's own counter and not from the frame count, so
    // slow frames at the start do not matter. A counter of 2.5 s, for instance, gives 50.
    EXPECT_EQ(panel->percent, static_cast<int>(std::floor(panel->countTimeFakeLoading / 5 * 100)));
    while (panel->isCounting) Frame();
    const std::string last = panel->loadingTxt->text();
    // The last step can carry the counter slightly past the end, hence the room for 101.
    EXPECT_GE(panel->percent, 100);
    EXPECT_LE(panel->percent, 101);
    Frame();
    EXPECT_EQ(panel->loadingTxt->text(), last) << "the label stops with the counter";
}

TEST_F(LoadingPanelTest, AnOldVersionHoldsThePopupUpUntilTheUpdateIsNoLongerForced) {
    // Compared as text, 1.0.9 would sort after 1.0.11; compared as numbers, 9 is below 11 and the
    // update is due.
    info->appVersion = "1.0.9";
    WriteSettings(R"("target_version": "1.0.11", "force_update": true)");
    Boot();
    // Ten seconds would be enough for the whole 5 s bar, so a counter and a load that have not
    // begun show that the gate holds them.
    Frames(64 * 10);
    UIConfirmPopup* popup = panel->updatePopup.Get();
    EXPECT_TRUE(popup->isShowing);
    EXPECT_FALSE(panel->isCounting);
    EXPECT_EQ(panel->asyncLoad, nullptr);

    popup->confirmBtn->onClick.Invoke();
    EXPECT_EQ(launcher->openedUrls.size(), 1u);
    EXPECT_TRUE(popup->isShowing) << "confirm leaves it up";

    // Cancel only hides the popup for a moment: the repeated check brings it back while the update
    // is still forced.
    popup->cancelBtn->onClick.Invoke();
    EXPECT_FALSE(popup->isShowing);
    Frames(64 * 2 + 2);
    EXPECT_TRUE(popup->isShowing) << "shown again within 2 s";

    // The setting is read again while waiting, so switching it off closes the popup and lets the
    // bar start without a restart.
    Orvik::GameSettings::Instance()->force_update = false;
    Frames(64 * 2 + 32);
    EXPECT_FALSE(popup->isShowing);
    EXPECT_TRUE(panel->isCounting);
}

TEST_F(LoadingPanelTest, AnEqualOrUnreadableVersionDoesNotHoldThePopup) {
    // An equal version, a newer one and one that cannot be parsed: none of them counts as old, so
    // the player is let in.
    for (const char* installed : {"1.0.11", "1.2", "beta"}) {
        SCOPED_TRACE(installed);
        TearDown();
        SetUp();
        // Set after SetUp, which writes empty settings, and before Boot, which starts the version
        // check.
        info->appVersion = installed;
        WriteSettings(R"("target_version": "1.0.11", "force_update": true)");
        Boot();
        Frames(2);
        EXPECT_FALSE(panel->updatePopup->gameObject()->activeSelf());
        EXPECT_TRUE(panel->isCounting);
    }
}

TEST(LoadingPanelVersions, ComparesNumericallyPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Parts compare as numbers, so 01 equals 1. When the shared parts are equal, the longer
    // version is the greater: 1.0 is below 1.0.0. Empty, negative or non-numeric parts and a fifth
    // part give no order at all.
    const Case cases[] = {
        {"1.0.9", "1.0.11", -1},
        {"1.0.11", "1.0.9", 1},
        {"1.0.11", "1.0.11", 0},
        {"2", "1.9.9", 1},
        {"1.0", "1.0.0", -1},
        {"1.0.0.1", "1.0.0", 1},
        {"01.0", "1.0", 0},
        {"beta", "1.0", std::nullopt},
        {"1.0", "", std::nullopt},
        {"1..0", "1.0", std::nullopt},
        {"1.0.0.0.0", "1.0", std::nullopt},
        {"1.-1", "1.0", std::nullopt},
        {"1.0a", "1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        std::optional<int> got = LoadingPanel::CompareVersions(c.a, c.b);
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before the
        // comparison.
        if (got) *got = (*got > 0) - (*got < 0);
        EXPECT_EQ(got, c.order);
    }
    // An update is due only when it is forced, both versions can be read and the installed one is
    // lower.
    EXPECT_TRUE(LoadingPanel::MustUpdate("1.0.9", "1.0.11", true));
    EXPECT_FALSE(LoadingPanel::MustUpdate("1.0.9", "1.0.11", false));
    EXPECT_FALSE(LoadingPanel::MustUpdate("1.0.9", "next", true));
}

}  // namespace
