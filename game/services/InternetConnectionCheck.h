// Probes the connection every `countdown` seconds for the whole game. The ad
// controller reads `hasConnection`; when the settings require a connection it
// holds the game manager's no-internet popup up while offline.
#pragma once

#include <string>

#include "engine/net/HttpRequest.h"
#include "game/framework/SingletonManager.h"

class InternetConnectionCheck : public Orvik::Utilities::SingletonManager<InternetConnectionCheck> {
    ENG_TYPE(InternetConnectionCheck, Orvik::Utilities::SingletonManager<InternetConnectionCheck>)
public:
    float countdown = 5;
    std::string uri = "https://www.gstatic.com/generate_204";
    bool hasConnection = false;
    // This component has the no-internet popup up.
    bool popupShowing = false;
    // Holds the popup back after a recovery; falls by the frame time.
    float cooldownShowPopop = 0;

    template <class V>
    void Visit(V& v) {
        SingletonManager::Visit(v);
        v("countdown", countdown);
        v("uri", uri);
        v("hasConnection", hasConnection);
        v("popupShowing", popupShowing);
        v("cooldownShowPopop", cooldownShowPopop);
    }

    // Arms the probes only; this manager reports no start status.
    void Start() override;
    void Update() override;

    // One probe.
    void ConnectionCheck();
    // Shorter than the period, so a stalled target never piles probes up.
    double ProbeTimeoutSeconds() const;

private:
    eng::Routine Probe();
    void OnOnline();
    void OnOffline();

    eng::HttpRequest probe;
};
