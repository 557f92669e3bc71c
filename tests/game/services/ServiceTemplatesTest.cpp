/*
 * Loads the templates the game ships, makes a copy of each and checks the values and references
 * that its component needs. No test steps a frame, so the fields are seen as the templates set
 * them and not as a running service leaves them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/services/InternetConnectionCheck.h"
#include "game/services/NotificationManager.h"
#include "game/services/WorldTimeAPI.h"
#include "support/EngineFixture.h"

namespace {

// The shipped templates of the clock, the connectivity check and the
// notification scheduler, read from the game's own assets.
class ServiceTemplates : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Replaces the assets folder the base fixture set up, so the tests here read the game's
        // own files.
        rt->SetAssetsDir(GameApp::AssetsDir());
    }
    // Gives null both when the template cannot be loaded and when its copy lacks the component, so
    // one check in the test covers both. The copy belongs to the runtime.
    template <class T>
    T* Made(const std::string& path) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(path);
        if (tpl == nullptr) return nullptr;
        return eng::Instantiate(tpl)->GetComponent<T>();
    }
};

TEST_F(ServiceTemplates, TheClockAsksAnHttpsServiceAndHoldsItsHiddenPopup) {
    auto* api = Made<WorldTimeAPI>("templates/WorldTimeAPI");
    ASSERT_NE(api, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(api->API_URL.rfind("https://", 0), 0u);
    // The ending "/api/ip" has 7 characters. An address shorter than that would make substr throw.
    EXPECT_EQ(api->API_URL.substr(api->API_URL.size() - 7), "/api/ip");
    UIConfirmPopup* popup = api->noInternetPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->frame);
    EXPECT_TRUE(popup->confirmBtn);
    EXPECT_TRUE(popup->closeBtn);
    EXPECT_TRUE(popup->contentTxt);
    // The popup's parent is the copy's own transform, which shows that the reference leads to the
    // popup made with this copy and not to the one in the template.
    EXPECT_EQ(popup->gameObject()->transform()->parent(), api->transform());
}

TEST_F(ServiceTemplates, TheConnectivityCheckProbesAnHttpsAddressEveryFiveSeconds) {
    auto* check = Made<InternetConnectionCheck>("templates/InternetConnectionCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->uri.rfind("https://", 0), 0u);
    EXPECT_EQ(check->countdown, 5);
}

TEST_F(ServiceTemplates, TheSchedulerHasTextsForEveryKindOfNotice) {
    auto* manager = Made<NotificationManager>("templates/NotificationManager");
    ASSERT_NE(manager, nullptr);
    const OfflineNotificationData* texts = manager->data.Get();
    ASSERT_NE(texts, nullptr);
    // An empty list would make the scheduler skip that kind with only a log line, so each list
    // needs at least one entry.
    for (const auto* list : {&texts->dailyRewardNotificationData, &texts->dailyNotificationData,
                             &texts->woodenChessNotificationData, &texts->goldenChessNotificationData,
                             &texts->woodenSpinnerNotificationData, &texts->goldenSpinnerNotificationData,
                             &texts->freeGemNotificationData, &texts->freeGoldNotificationData})
        EXPECT_FALSE(list->empty());
}

}  // namespace
