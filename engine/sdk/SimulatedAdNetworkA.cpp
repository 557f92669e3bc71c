/*
 * Plays an ad network whose loads, shows and payments follow a profile, its scripts and a seeded
 * random generator. A load draws its result at the call and delivers it later through Raise,
 * creating the ad object only then. Showing a full-screen ad raises its events and opens an
 * SdkScreens test ad, whose taps come back as further events; a native ad instead turns registered
 * game objects into tap targets. Ads and loaders hold the network weakly and the events hold them
 * weakly, so an event whose target is gone does nothing. The profile and the generator are used
 * under the lock.
 */
#include "engine/sdk/SimulatedAdNetworkA.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/sdk/SdkScreens.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

namespace {

using FormatA = SimulatedAdNetworkA::Format;

std::string UnitOf(const std::string& unit) {
    return " unit=" + unit;
}

// This network's codes.
constexpr int kInternalErrorA = 0;
// Error turns these codes into messages, so a code added here needs a case there too, or it reads
// as a bare "Error 5".
constexpr int kAlreadyShownA = 1;
constexpr int kDisplayFailedA = 4;

// Taps on a registered part of a native ad count as clicks on the ad.
class SdkAdClickTarget final : public Behaviour, public PointerClickHandler {
    ENG_TYPE(SdkAdClickTarget, Behaviour)
public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEventData&) override {
        if (onClick) onClick();
    }
};

// A picture drawn here: a warm disc on a soft square, or the small blue
// corner mark of the ad's choices.
Texture* Picture(bool icon) {
    auto image = std::make_shared<RgbaImage>();
    const int size = icon ? 64 : 24;
    image->width = size;
    image->height = size;
    image->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -0.5..0.5 around the middle: with size 64, x = 0 gives
            // 0.5 / 64 - 0.5 = -0.492 and x = 63 gives 0.492, so the picture is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            // The disc's radius is 0.38 of the side, about 24 of 64 pixels. The mark fills one
            // side of a diagonal that passes just before the centre: the pixel at 0, 0 sums to
            // -0.96 and stays clear, the one in the opposite corner sums to 0.96 and is coloured.
            const bool inside = icon ? std::sqrt(dx * dx + dy * dy) < 0.38f : dx + dy > -0.1f;
            uint8_t* p = &image->pixels[(static_cast<size_t>(y) * size + x) * 4];
            const uint8_t on[4] = {245, 150, 60, 255};
            const uint8_t off[4] = {252, 236, 205, 255};
            const uint8_t mark[4] = {70, 140, 200, 255};
            const uint8_t clear[4] = {0, 0, 0, 0};
            const uint8_t* c = icon ? (inside ? on : off) : (inside ? mark : clear);
            for (int i = 0; i < 4; ++i) p[i] = c[i];
        }
    return Texture::Create(std::move(image));
}

// A single-use ad: its unit and format are fixed when it is made, and shown and destroyed only go
// from false to true. It must be owned by a shared_ptr, as Show gives the events a weak pointer to
// it.
class SimFullScreenAd final : public AdNetworkA::FullScreenAd,
                              public std::enable_shared_from_this<SimFullScreenAd> {
public:
    SimFullScreenAd(std::weak_ptr<SimulatedAdNetworkA> network, std::string unit, FormatA format)
        : network(std::move(network)), unit(std::move(unit)), format(format) {}

    const std::string& adUnitId() const override { return unit; }
    bool CanShowAd() const override { return !shown && !destroyed; }

    void Show() override {
        auto net = network.lock();
        if (!net) return;
        net->Journal("Show" + UnitOf(unit));
        std::weak_ptr<SimFullScreenAd> self = weak_from_this();
        // An ad that was shown or destroyed comes here, and both cases raise the failure with the
        // same code.
        if (!CanShowAd()) {
            net->Raise("OnAdFullScreenContentFailed" + UnitOf(unit), 0, [self](SimulatedAdNetworkA& n) {
                if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Invoke(n.Error(kAlreadyShownA));
            });
            return;
        }
        // Set before the outcome is drawn, so a display failure uses up the ad too and a second
        // Show gets the already-shown code.
        shown = true;
        if (net->DrawShow(format) == ShowOutcome::DisplayFailure) {
            net->Raise("OnAdFullScreenContentFailed" + UnitOf(unit), 0, [self](SimulatedAdNetworkA& n) {
                if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Invoke(n.Error(kDisplayFailedA));
            });
            return;
        }
        // The screen settings and the payment are read once here, so a later SetProfile does not
        // change a show under way.
        const FullScreenProfile screen = net->Screen();
        const AdNetworkA::AdValue paid = net->Paid(format);
        std::weak_ptr<SimulatedAdNetworkA> weakNet = network;
        // Wraps an event so that it reaches the ad only if the network is alive when it is raised
        // and the ad when it is delivered. Both are held weakly because the screen's click and
        // close handlers keep copies of this, which must not prolong the life of either.
        auto later = [weakNet, self](std::string what, std::function<void(SimFullScreenAd&)> fn) {
            if (auto n = weakNet.lock())
                n->Raise(std::move(what), 0, [self, fn](SimulatedAdNetworkA&) {
                    if (auto ad = self.lock()) fn(*ad);
                });
        };
        SdkScreens::TestAd ad;
        ad.format = format == FormatA::AppOpen ? "App open" : "Interstitial";
        ad.countdownSeconds = screen.countdownSeconds;
        ad.viewerCloseAfterSeconds = screen.viewerCloseAfterSeconds;
        ad.pausesGame = screen.pausesGame;
        // Copied because the handlers may run after this ad object is gone.
        const std::string u = unit;
        ad.onClick = [later, u] {
            later("OnAdClicked" + UnitOf(u), [](SimFullScreenAd& a) { a.OnAdClicked.Invoke(); });
        };
        ad.onClosed = [later, u] {
            later("OnAdFullScreenContentClosed" + UnitOf(u),
                  [](SimFullScreenAd& a) { a.OnAdFullScreenContentClosed.Invoke(); });
        };
        // Opened, paid and impression are raised in this order, all without delay, before the
        // screen is asked for; clicked and closed follow from what the viewer does.
        later("OnAdFullScreenContentOpened" + UnitOf(u),
              [](SimFullScreenAd& a) { a.OnAdFullScreenContentOpened.Invoke(); });
        later("OnAdPaid" + UnitOf(u) + " micros=" + std::to_string(paid.valueMicros),
              [paid](SimFullScreenAd& a) { a.OnAdPaid.Invoke(paid); });
        later("OnAdImpressionRecorded" + UnitOf(u),
              [](SimFullScreenAd& a) { a.OnAdImpressionRecorded.Invoke(); });
        // SdkScreens works on the main thread only, whichever thread called Show, so the network
        // carries the opening over. The lambda is mutable because it moves the ad out of its own
        // capture.
        net->OnMainNow("open the test ad" + UnitOf(u),
                       [ad = std::move(ad)]() mutable { SdkScreens::ShowTestAd(std::move(ad)); });
    }

    void Destroy() override {
        if (auto net = network.lock()) net->Journal("Destroy" + UnitOf(unit));
        destroyed = true;
    }

private:
    std::weak_ptr<SimulatedAdNetworkA> network;
    std::string unit;
    FormatA format;
    std::atomic<bool> shown{false};
    std::atomic<bool> destroyed{false};
};

class SimNativeAd final : public AdNetworkA::NativeAd, public std::enable_shared_from_this<SimNativeAd> {
public:
    SimNativeAd(std::weak_ptr<SimulatedAdNetworkA> network, std::string unit,
                std::weak_ptr<AdNetworkA::NativeAdLoader> loader)
        : network(std::move(network)), unit(std::move(unit)), loader(std::move(loader)) {}

    Texture* GetIconTexture() override {
        if (!icon) icon = Picture(true);
        return icon.Get();
    }
    Texture* GetAdChoicesLogoTexture() override {
        if (!choices) choices = Picture(false);
        return choices.Get();
    }
    std::string GetHeadlineText() const override { return "Harbour Tales"; }
    std::string GetCallToActionText() const override { return "Install"; }
    std::string GetAdvertiserText() const override { return "Simulated Studio"; }
    std::string GetBodyText() const override {
        return "Sail between sunny islands in a game that is only an example.";
    }
    std::string GetStore() const override { return "Test Store"; }
    std::string GetPrice() const override { return "Free"; }
    double GetStarRating() const override {
        auto net = network.lock();
        // Read from the profile on each call, so a changed profile shows up at once; 0 once the
        // network is gone.
        return net ? net->StarRating() : 0;
    }

    bool RegisterIconImageGameObject(GameObject* o) override { return Register("icon", o); }
    bool RegisterHeadlineTextGameObject(GameObject* o) override { return Register("headline", o); }
    bool RegisterAdChoicesLogoObject(GameObject* o) override { return Register("adChoices", o); }
    bool RegisterCallToActionGameObject(GameObject* o) override {
        // This part decides the impression: only when it is taken does Rendered start the payment.
        // After a refusal it can be registered again.
        if (!Register("callToAction", o)) return false;
        Rendered();
        return true;
    }
    bool RegisterAdvertiserTextGameObject(GameObject* o) override { return Register("advertiser", o); }
    bool RegisterBodyTextGameObject(GameObject* o) override { return Register("body", o); }
    bool RegisterStoreGameObject(GameObject* o) override { return Register("store", o); }
    bool RegisterPriceGameObject(GameObject* o) override { return Register("price", o); }
    int RegisterImageGameObjects(const std::vector<GameObject*>& objects) override {
        int taken = 0;
        // Null entries are skipped and not counted: two objects with a null between them give 2.
        for (GameObject* o : objects)
            if (o != nullptr) {
                Clickable(o);
                ++taken;
            }
        if (auto net = network.lock())
            net->Journal("RegisterImageGameObjects" + UnitOf(unit) + " taken=" + std::to_string(taken));
        return taken;
    }
    void Destroy() override {
        if (auto net = network.lock()) net->Journal("DestroyNative" + UnitOf(unit));
        destroyed = true;
    }

private:
    bool Register(const std::string& part, GameObject* object) {
        auto net = network.lock();
        // Needs an object, a living network, an ad not destroyed and a part the profile does not
        // refuse. Refusals are journalled as well, as long as the network lives.
        const bool taken = object != nullptr && net && !destroyed && !net->Refuses(part);
        if (net) net->Journal("Register " + part + UnitOf(unit) + (taken ? " taken" : " refused"));
        if (taken) Clickable(object);
        return taken;
    }
    void Clickable(GameObject* object) {
        // An object that already has a target keeps it and gets a new handler, so registering it
        // again, for another part or a later ad, does not make one tap count twice.
        auto* target = object->GetComponent<SdkAdClickTarget>();
        if (target == nullptr) target = object->AddComponent<SdkAdClickTarget>();
        std::weak_ptr<SimulatedAdNetworkA> n = network;
        std::weak_ptr<AdNetworkA::NativeAdLoader> l = loader;
        const std::string u = unit;
        target->onClick = [n, l, u] {
            if (auto net = n.lock())
                net->Raise("OnNativeAdClicked" + UnitOf(u), 0, [l](SimulatedAdNetworkA&) {
                    // Clicks on a native ad are reported on the loader that made it, not on the
                    // ad; with the loader gone, no listener is told.
                    if (auto loaderNow = l.lock()) loaderNow->OnNativeAdClicked.Invoke();
                });
        };
    }
    // The first full registration counts as the impression, which pays.
    void Rendered() {
        // Registering the call to action again must not pay again.
        if (paidOnce) return;
        paidOnce = true;
        auto net = network.lock();
        if (!net) return;
        const AdNetworkA::AdValue paid = net->Paid(FormatA::Native);
        std::weak_ptr<SimNativeAd> self = weak_from_this();
        // The payment comes one second after the registration, and a Destroy within that second
        // keeps it from reaching the listeners.
        net->Raise("OnPaidEvent" + UnitOf(unit) + " micros=" + std::to_string(paid.valueMicros), 1.0,
                   [self, paid](SimulatedAdNetworkA&) {
                       if (auto ad = self.lock(); ad && !ad->destroyed) ad->OnPaidEvent.Invoke(paid);
                   });
    }

    std::weak_ptr<SimulatedAdNetworkA> network;
    std::string unit;
    std::weak_ptr<AdNetworkA::NativeAdLoader> loader;
    Ref<Texture> icon;
    Ref<Texture> choices;
    std::atomic<bool> destroyed{false};
    bool paidOnce = false;
};

class SimNativeLoader final : public AdNetworkA::NativeAdLoader,
                              public std::enable_shared_from_this<SimNativeLoader> {
public:
    SimNativeLoader(std::weak_ptr<SimulatedAdNetworkA> network, std::string unit)
        : network(std::move(network)), unit(std::move(unit)) {}

    const std::string& adUnitId() const override { return unit; }

    void LoadAd(const AdNetworkA::AdRequest&) override {
        auto net = network.lock();
        if (!net) return;
        net->Journal("LoadNativeAd" + UnitOf(unit));
        const LoadStep step = net->DrawLoad(FormatA::Native);
        std::weak_ptr<SimNativeLoader> self = weak_from_this();
        std::weak_ptr<SimulatedAdNetworkA> weakNet = network;
        const std::string u = unit;
        // An ad wins over an error here: AdAndError raises only the loaded event and its error
        // code goes unused. The remaining outcomes end in the failure event.
        if (step.outcome == LoadOutcome::Fill || step.outcome == LoadOutcome::AdAndError) {
            net->Raise(
                "OnNativeAdLoaded" + UnitOf(u), step.latencySeconds,
                [self, weakNet, u](SimulatedAdNetworkA&) {
                    if (auto loader = self.lock())
                        loader->OnNativeAdLoaded.Invoke(std::make_shared<SimNativeAd>(weakNet, u, loader));
                });
        } else {
            const int code = step.errorCode;
            net->Raise("OnAdFailedToLoad" + UnitOf(u) + " code=" + std::to_string(code), step.latencySeconds,
                       [self, code](SimulatedAdNetworkA& n) {
                           if (auto loader = self.lock()) {
                               AdNetworkA::LoadAdError error;
                               // Error returns only the base part, so it is assigned through the
                               // base class and the load's own field is set after it.
                               static_cast<AdNetworkA::AdError&>(error) = n.Error(code);
                               error.responseInfo = "simulated";
                               loader->OnAdFailedToLoad.Invoke(error);
                           }
                       });
        }
    }

private:
    std::weak_ptr<SimulatedAdNetworkA> network;
    std::string unit;
};

}  // namespace

std::string AdNetworkA::AdError::ToString() const {
    // For the error that Error makes of code 3 this reads { "Code": 3, "Message": "No fill",
    // "Domain": "simulated" }.
    return "{ \"Code\": " + std::to_string(code) + ", \"Message\": \"" + message + "\", \"Domain\": \"" +
           domain + "\" }";
}

SimulatedAdNetworkA::SimulatedAdNetworkA(const NetworkAProfile& profile, const FullScreenProfile& screen,
                                         SdkThreadMode mode, uint32_t seed)
    : SimulatedService("networkA", mode, seed), profile(profile), screen(screen) {}

void SimulatedAdNetworkA::SetProfile(const NetworkAProfile& p, const FullScreenProfile& s) {
    std::lock_guard guard(lock);
    profile = p;
    screen = s;
}

NetworkAProfile SimulatedAdNetworkA::Profile() const {
    std::lock_guard guard(lock);
    return profile;
}

FullScreenProfile SimulatedAdNetworkA::Screen() const {
    std::lock_guard guard(lock);
    return screen;
}

bool SimulatedAdNetworkA::Refuses(const std::string& part) const {
    std::lock_guard guard(lock);
    for (const std::string& p : profile.refusedParts)
        if (p == part) return true;
    return false;
}

double SimulatedAdNetworkA::StarRating() const {
    std::lock_guard guard(lock);
    return profile.starRating;
}

// The caller must hold the lock while it uses the result, which is a reference into profile. A
// format other than the two tested gets the native one.
AdFormatProfile& SimulatedAdNetworkA::FormatProfile(Format f) {
    if (f == Format::AppOpen) return profile.appOpen;
    if (f == Format::Interstitial) return profile.interstitial;
    return profile.native;
}

void SimulatedAdNetworkA::ScriptLoads(Format format, const std::vector<LoadStep>& steps) {
    std::lock_guard guard(lock);
    auto& script = FormatProfile(format).loadScript;
    script.insert(script.end(), steps.begin(), steps.end());
}

void SimulatedAdNetworkA::ScriptShows(Format format, const std::vector<ShowOutcome>& outcomes) {
    std::lock_guard guard(lock);
    auto& script = FormatProfile(format).showScript;
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

LoadStep SimulatedAdNetworkA::DrawLoad(Format f) {
    std::lock_guard guard(lock);
    return DrawLoadStep(FormatProfile(f), random);
}

ShowOutcome SimulatedAdNetworkA::DrawShow(Format f) {
    std::lock_guard guard(lock);
    // When no outcome is drawn, the show counts as watched.
    return DrawShowStep(FormatProfile(f), random).value_or(ShowOutcome::Watched);
}

AdNetworkA::AdError SimulatedAdNetworkA::Error(int code) const {
    std::string message;
    switch (code) {
        case kInternalErrorA:
            message = "Internal error";
            break;
        case kAlreadyShownA:
            message = "The ad has already been shown";
            break;
        case 2:
            message = "Network error";
            break;
        case 3:
            message = "No fill";
            break;
        case kDisplayFailedA:
            message = "The ad could not be displayed";
            break;
        default:
            message = "Error " + std::to_string(code);
    }
    return {code, message, "simulated"};
}

AdNetworkA::AdValue SimulatedAdNetworkA::Paid(Format f) {
    std::lock_guard guard(lock);
    // The value is in millionths of the revenue's unit: 0.0125 becomes 12500. Rounding rather than
    // cutting keeps a product a hair under a whole number from losing one micro.
    return {static_cast<int64_t>(std::llround(FormatProfile(f).revenue * 1e6)), profile.currency,
            Precision::Precise};
}

void SimulatedAdNetworkA::SetRaiseAdEventsOnMainThread(bool onMain) {
    Call(std::string("SetRaiseAdEventsOnMainThread ") + (onMain ? "true" : "false"));
    onMainThread = onMain;
}

void SimulatedAdNetworkA::SetIosAppPauseOnBackground(bool pause) {
    Call(std::string("SetIosAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void SimulatedAdNetworkA::Initialize(InitializationCallback done) {
    Call("Initialize");
    InitOutcome outcome;
    double latency;
    std::map<std::string, AdapterStatus> adapters;
    {
        std::lock_guard guard(lock);
        // Only the first call goes on; a later one returns here without its callback being called.
        if (initializing) return;
        initializing = true;
        outcome = profile.initialize;
        // One draw sets both the delay of the callback and the latency reported for the adapters,
        // in milliseconds there: 0.25 s becomes 250.
        latency = random.Range(profile.initLatencySeconds.min, profile.initLatencySeconds.max);
        for (const auto& [name, state] : profile.adapters)
            adapters[name] = {state, state == AdapterState::Ready ? "Ready" : "Not ready",
                              static_cast<int>(latency * 1000)};
    }
    if (outcome == InitOutcome::Silent) return;
    // Three results can reach the callback: a status with the adapters, a status with its default
    // contents and, for any remaining outcome, no status.
    std::optional<InitializationStatus> status;
    if (outcome == InitOutcome::Succeed) status = InitializationStatus{adapters};
    if (outcome == InitOutcome::SucceedWithoutMap) status = InitializationStatus{};
    Raise(std::string("Initialize completed ") + (status ? "with a status" : "without a status"), latency,
          [done = std::move(done), status](SimulatedAdNetworkA&) {
              if (done) done(status);
          });
}

void SimulatedAdNetworkA::LoadFullScreen(Format f, const std::string& unit, AppOpenLoadCallback done) {
    const LoadStep step = DrawLoad(f);
    // The two flags are independent: Fill gives an ad alone, NoFill an error alone, AdAndError
    // both, and any other outcome neither, in which case the callback gets a null ad and no error.
    const bool withAd = step.outcome == LoadOutcome::Fill || step.outcome == LoadOutcome::AdAndError;
    const bool withError = step.outcome == LoadOutcome::NoFill || step.outcome == LoadOutcome::AdAndError;
    std::weak_ptr<SimulatedAdNetworkA> weak =
        std::static_pointer_cast<SimulatedAdNetworkA>(std::shared_ptr<SimulatedService>(shared_from_this()));
    std::string what = std::string(f == Format::AppOpen ? "AppOpenAd" : "InterstitialAd") + " loaded" +
                       UnitOf(unit) + (withAd ? " ad" : " no ad") +
                       (withError ? " error=" + std::to_string(step.errorCode) : "");
    Raise(std::move(what), step.latencySeconds,
          [weak, f, unit, withAd, withError, code = step.errorCode,
           done = std::move(done)](SimulatedAdNetworkA& n) {
              std::shared_ptr<FullScreenAd> ad;
              if (withAd) ad = std::make_shared<SimFullScreenAd>(weak, unit, f);
              std::optional<LoadAdError> error;
              if (withError) {
                  LoadAdError e;
                  static_cast<AdError&>(e) = n.Error(code);
                  e.responseInfo = "simulated";
                  error = e;
              }
              if (done) done(ad, error);
          });
}

void SimulatedAdNetworkA::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                        AppOpenLoadCallback done) {
    Call("LoadAppOpenAd" + UnitOf(adUnitId));
    LoadFullScreen(Format::AppOpen, adUnitId, std::move(done));
}

void SimulatedAdNetworkA::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                             InterstitialLoadCallback done) {
    Call("LoadInterstitialAd" + UnitOf(adUnitId));
    // Takes the same path as app open ads; only the format differs, which picks the part of the
    // profile, the journal text and the name on the screen.
    LoadFullScreen(Format::Interstitial, adUnitId, std::move(done));
}

std::shared_ptr<AdNetworkA::NativeAdLoader> SimulatedAdNetworkA::CreateNativeAdLoader(
    const std::string& adUnitId) {
    Call("CreateNativeAdLoader" + UnitOf(adUnitId));
    std::weak_ptr<SimulatedAdNetworkA> weak =
        std::static_pointer_cast<SimulatedAdNetworkA>(std::shared_ptr<SimulatedService>(shared_from_this()));
    // The caller owns the loader, and a load's result is dropped if the loader is let go before
    // delivery.
    return std::make_shared<SimNativeLoader>(weak, adUnitId);
}

}  // namespace eng
