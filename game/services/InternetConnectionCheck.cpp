#include "game/services/InternetConnectionCheck.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/net/NetServices.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameManager.h"

void InternetConnectionCheck::Start() {
    InvokeRepeating("ConnectionCheck", 0, countdown, [this] { ConnectionCheck(); });
}

void InternetConnectionCheck::Update() {
    cooldownShowPopop -= eng::Time::deltaTime();
}

double InternetConnectionCheck::ProbeTimeoutSeconds() const {
    return std::min(3.0, countdown * 0.5);
}

void InternetConnectionCheck::ConnectionCheck() {
    if (!eng::NetServices::Reachability().IsReachable()) {
        hasConnection = false;
        OnOffline();
        return;
    }
    // Only when the timers run faster than the time-out (a raised time scale)
    // can the last probe still be out; its answer stands for this one.
    if (probe.Valid() && !probe.Done()) return;
    StartCoroutine(Probe());
}

eng::Routine InternetConnectionCheck::Probe() {
    const double timeout = ProbeTimeoutSeconds();
    eng::HttpRequest request = eng::NetServices::Http().Get(uri, {.timeoutSeconds = timeout});
    probe = request;
    const double deadline = eng::Time::unscaledTime() + timeout;
    auto answered = [request, deadline] { return request.Done() || eng::Time::unscaledTime() >= deadline; };
    co_await eng::Until(answered);
    if (!request.Done()) request.Abort();
    if (request.Result() == eng::HttpResult::Success) {
        hasConnection = true;
        OnOnline();
    } else {
        hasConnection = false;
        OnOffline();
    }
    // `probe` is left as is: a done request lets the next tick probe, and a
    // newer probe started meanwhile keeps its handle.
}

void InternetConnectionCheck::OnOnline() {
    GameManager* game = GameManager::Instance.Get();
    if (game == nullptr || !popupShowing) return;
    popupShowing = false;
    game->HideInternetPopup();
    cooldownShowPopop = 10;
}

void InternetConnectionCheck::OnOffline() {
    GameManager* game = GameManager::Instance.Get();
    if (game == nullptr || popupShowing || cooldownShowPopop >= 0) return;
    const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    if (settings == nullptr || !settings->require_internet) return;
    game->ShowNoInternetPopup();
    popupShowing = true;
}
