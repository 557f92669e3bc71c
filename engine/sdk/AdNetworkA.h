// Ad network A, as the game's adapter reaches it: app-open, interstitial and
// native ads. It is initialised once (the completion gets an initialisation
// status with its map of mediated adapters, or none); a load of an app-open
// ad or an interstitial completes with an ad or none and an error or none;
// the ad is then held by the caller, who asks whether it can still show,
// shows and destroys it, and hears its events. Native ads come through one
// loader per request and bring their textures, texts and star rating; the
// caller registers its widgets as the ad's parts, and each registration may
// be refused. Every callback arrives on the service's thread, or on the
// main thread while the raise-events-on-main-thread switch is on.
// Reached through DeviceServices::AdsA(); the desktop's is a simulation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace eng {

class GameObject;
class Texture;

class AdNetworkA {
public:
    // Every request is new and empty; it carries nothing yet.
    struct AdRequest {};

    enum class AdapterState { NotReady, Ready };
    struct AdapterStatus {
        AdapterState initializationState = AdapterState::NotReady;
        std::string description;
        int latency = 0;  // milliseconds the adapter took
    };
    // The mediated adapters by class name (in name order), when the status carries them.
    struct InitializationStatus {
        std::optional<std::map<std::string, AdapterStatus>> adapterStatusMap;
    };

    // An error of a load or of showing an ad.
    struct AdError {
        int code = 0;
        std::string message;
        std::string domain;
        // The whole error as text.
        std::string ToString() const;
    };
    // A load's error: an ad error, with the reply's information.
    struct LoadAdError : AdError {
        std::string responseInfo;
    };

    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    // What an impression paid: micro-units of the currency.
    struct AdValue {
        int64_t valueMicros = 0;
        std::string currencyCode;
        Precision precision = Precision::Unknown;
    };

    // A loaded app-open ad or interstitial, held by the caller.
    class FullScreenAd {
    public:
        virtual ~FullScreenAd() = default;
        virtual const std::string& adUnitId() const = 0;
        // False once it has been shown or destroyed.
        virtual bool CanShowAd() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;

        Event<AdValue> OnAdPaid;
        Event<> OnAdImpressionRecorded;
        Event<> OnAdClicked;
        Event<> OnAdFullScreenContentOpened;
        Event<> OnAdFullScreenContentClosed;
        Event<AdError> OnAdFullScreenContentFailed;
    };

    // A loaded native ad: its assets and the widgets registered as its parts.
    class NativeAd {
    public:
        virtual ~NativeAd() = default;
        // Textures are made on the main thread, at the first ask.
        virtual Texture* GetIconTexture() = 0;
        virtual Texture* GetAdChoicesLogoTexture() = 0;
        virtual std::string GetHeadlineText() const = 0;
        virtual std::string GetCallToActionText() const = 0;
        virtual std::string GetAdvertiserText() const = 0;
        virtual std::string GetBodyText() const = 0;
        virtual std::string GetStore() const = 0;
        virtual std::string GetPrice() const = 0;
        // 0 when the ad has none.
        virtual double GetStarRating() const = 0;
        // Each true when the part was taken.
        virtual bool RegisterIconImageGameObject(GameObject* object) = 0;
        virtual bool RegisterHeadlineTextGameObject(GameObject* object) = 0;
        virtual bool RegisterAdChoicesLogoObject(GameObject* object) = 0;
        virtual bool RegisterCallToActionGameObject(GameObject* object) = 0;
        virtual bool RegisterAdvertiserTextGameObject(GameObject* object) = 0;
        virtual bool RegisterBodyTextGameObject(GameObject* object) = 0;
        virtual bool RegisterStoreGameObject(GameObject* object) = 0;
        virtual bool RegisterPriceGameObject(GameObject* object) = 0;
        // How many of the objects were taken as the ad's images.
        virtual int RegisterImageGameObjects(const std::vector<GameObject*>& objects) = 0;
        virtual void Destroy() = 0;

        Event<AdValue> OnPaidEvent;
    };

    // One native request: build it, join its events, then load.
    class NativeAdLoader {
    public:
        virtual ~NativeAdLoader() = default;
        virtual const std::string& adUnitId() const = 0;
        virtual void LoadAd(const AdRequest& request) = 0;

        Event<LoadAdError> OnAdFailedToLoad;
        Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
        Event<> OnNativeAdClicked;
    };

    using InitializationCallback = std::function<void(std::optional<InitializationStatus>)>;
    using AppOpenLoadCallback =
        std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;
    using InterstitialLoadCallback = AppOpenLoadCallback;

    virtual ~AdNetworkA() = default;

    virtual void SetRaiseAdEventsOnMainThread(bool onMain) = 0;
    virtual void SetIosAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(InitializationCallback done) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               AppOpenLoadCallback done) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    InterstitialLoadCallback done) = 0;
    // A loader for native ads only.
    virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

ENG_ENUM(AdNetworkA::AdapterState, NotReady, Ready)
ENG_ENUM(AdNetworkA::Precision, Unknown, Estimated, PublisherProvided, Precise)

}  // namespace eng
