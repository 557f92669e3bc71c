// The rewarded request: the short form asks for the default unit; with no
// ad layer the request is refused and the player told (no video, or no
// internet while offline); a controller that grants runs the success action
// on a later frame only.
#include <gtest/gtest.h>

#include "game/gameplay/GameManagerFixture.h"
#include "game/online/RewardedAdDouble.h"
#include "game/services/InternetConnectionCheck.h"

namespace {

class RewardedRequest : public GameManagerTest {
public:
    void SetUp() override {
        GameManagerTest::SetUp();
        eng::GameObject* offline = Child("NoInternet", root);
        noInternet = offline->AddComponent<UIConfirmPopup>();
        noInternet->closeBtn = Child("Close", offline)->AddComponent<eng::Button>();
        offline->SetActive(false);
        game->noInternetPopup = noInternet;
        Start();
    }
    // A connectivity check that has answered, kept inactive so it never probes.
    void Connection(bool online) {
        if (check == nullptr) {
            eng::GameObject* go = Child("InternetConnectionCheck", nullptr);
            go->SetActive(false);
            check = go->AddComponent<InternetConnectionCheck>();
        }
        check->hasConnection = online;
    }

    UIConfirmPopup* noInternet = nullptr;
    InternetConnectionCheck* check = nullptr;
};

TEST_F(RewardedRequest, WithoutAnAdLayerNothingIsGrantedAndThePlayerIsTold) {
    struct Case {
        const char* name;
        bool checked, online;
        bool noVideo;  // else the no-internet popup
    };
    const Case cases[] = {
        {"online", true, true, true},
        {"offline", true, false, false},
        {"no check has answered", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.checked) Connection(c.online);
        int granted = 0;
        EXPECT_FALSE(
            MyAdsController::Instance()->ShowRewardedAd("Watch Ads To Get Chest", [&] { ++granted; }));
        Frames(3);
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(noVideo->gameObject()->activeSelf(), c.noVideo);
        EXPECT_EQ(noInternet->gameObject()->activeSelf(), !c.noVideo);
        noVideo->Hide();
        noInternet->Hide();
        Frames(30);
    }
}

TEST_F(RewardedRequest, ADoubleRefusesOrGrantsOnALaterFrameOnTheDefaultUnit) {
    // The double stands in for the scene's controller, as the first instance.
    eng::DestroyImmediate(MyAdsController::Instance()->gameObject());
    auto* ads = Child("Ads", nullptr)->AddComponent<RewardedAdDouble>();
    ads->DefaultRewardedAdUnitId = "rewarded-unit";
    ASSERT_EQ(MyAdsController::Instance(), ads);

    int granted = 0, shown = 0;
    ads->answer = RewardedAdDouble::Answer::Refuse;
    EXPECT_FALSE(ads->ShowRewardedAd("Watch Ads Claim Skin", [&] { ++granted; }));
    Frames(3);
    EXPECT_EQ(granted, 0);

    ads->answer = RewardedAdDouble::Answer::Grant;
    EXPECT_TRUE(ads->ShowRewardedAd(
        "Claim Online Reward", [&] { ++granted; }, [&] { ++shown; }));
    EXPECT_EQ(granted, 0) << "not in the asking frame";
    Frames(3);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(ads->requests.size(), 2u);
    EXPECT_EQ(ads->requests[1].placement, "Claim Online Reward");
    EXPECT_EQ(ads->requests[1].unitId, "rewarded-unit");
    EXPECT_FALSE(noVideo->gameObject()->activeSelf()) << "the double tells nobody";
}

}  // namespace
