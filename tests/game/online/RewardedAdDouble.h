// The game's ad controller for tests of the panels that ask for rewarded
// ads: it records each request, and refuses it or grants it on a later
// frame through the main-thread dispatcher, as the ad layer does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/framework/MainThreadDispatcher.h"
#include "game/online/MyAdsController.h"

class RewardedAdDouble : public MyAdsController {
    ENG_TYPE(RewardedAdDouble, MyAdsController)
public:
    template <class V>
    void Visit(V& v) {
        MyAdsController::Visit(v);
    }

    enum class Answer { Refuse, Grant };
    struct Request {
        std::string placement;
        std::string unitId;
    };

    Answer answer = Answer::Grant;
    std::vector<Request> requests;

    using MyAdsController::ShowRewardedAd;
    bool ShowRewardedAd(const std::string& placement, const std::string& unitId,
                        std::function<void()> success, std::function<void()> preShow) override {
        requests.push_back({placement, unitId});
        if (answer == Answer::Refuse) return false;
        Orvik::Utilities::MainThreadDispatcher::Instance();
        Orvik::Utilities::MainThreadDispatcher::RunOnMainThread([success, preShow] {
            if (preShow) preShow();
            if (success) success();
        });
        return true;
    }
};
