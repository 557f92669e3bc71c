// The service hub's slots of the outside services (declared in
// DeviceServices.h): each holds the desktop's simulation until a test or
// SdkDesktop::Install puts in another.
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SdkProfile.h"
#include "engine/sdk/SimulatedAdNetworkA.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedRemoteConfig.h"

namespace eng {

namespace {

// Built on the first call and shared by the five factories below, so the defaults all read one
// default-constructed profile that stays unchanged for the life of the program.
const SdkProfile& Defaults() {
    static const SdkProfile profile;
    return profile;
}

// Makes a new simulation on each call rather than handing out a shared one, so falling back to the
// default also leaves behind the state of the one before. The last argument is the seed, 0.
std::shared_ptr<AdNetworkA> DefaultAdsA() {
    return std::make_shared<SimulatedAdNetworkA>(Defaults().networkA, Defaults().fullScreen,
                                                 Defaults().threads.networkA, 0);
}
std::shared_ptr<AdNetworkB> DefaultAdsB() {
    return std::make_shared<SimulatedAdNetworkB>(Defaults().networkB, Defaults().fullScreen,
                                                 Defaults().threads.networkB, 0);
}
std::shared_ptr<ConsentService> DefaultConsent() {
    return std::make_shared<SimulatedConsent>(Defaults().consent, Defaults().threads.consent, 0);
}
std::shared_ptr<RemoteConfigService> DefaultRemoteConfig() {
    return std::make_shared<SimulatedRemoteConfig>(Defaults().remoteConfig, Defaults().threads.remoteConfig,
                                                   0);
}
std::shared_ptr<AttributionService> DefaultAttribution() {
    return std::make_shared<SimulatedAttribution>(Defaults().threads.attribution, 0);
}

// Each pair of Service and Make has its own static here, made on first use. A getter and its
// setter must therefore name the same factory, or the setter would fill a variable the getter does
// not read.
template <class Service, std::shared_ptr<Service> (*Make)()>
std::shared_ptr<Service>& Slot() {
    static std::shared_ptr<Service> service = Make();
    return service;
}

template <class Service, std::shared_ptr<Service> (*Make)()>
void Put(std::shared_ptr<Service> service) {
    // A null service puts in a fresh default, so a slot is not left empty and the getters can
    // dereference it without a check.
    Slot<Service, Make>() = service ? std::move(service) : Make();
}

}  // namespace

AdNetworkA& DeviceServices::AdsA() {
    // The caller gets a reference and no share in the ownership, so it stays good only while the
    // slot or another owner holds that service.
    return *Slot<AdNetworkA, DefaultAdsA>();
}
void DeviceServices::SetAdsA(std::shared_ptr<AdNetworkA> network) {
    Put<AdNetworkA, DefaultAdsA>(std::move(network));
}

AdNetworkB& DeviceServices::AdsB() {
    return *Slot<AdNetworkB, DefaultAdsB>();
}
void DeviceServices::SetAdsB(std::shared_ptr<AdNetworkB> network) {
    Put<AdNetworkB, DefaultAdsB>(std::move(network));
}

ConsentService& DeviceServices::Consent() {
    return *Slot<ConsentService, DefaultConsent>();
}
void DeviceServices::SetConsent(std::shared_ptr<ConsentService> consent) {
    Put<ConsentService, DefaultConsent>(std::move(consent));
}

RemoteConfigService& DeviceServices::RemoteConfig() {
    return *Slot<RemoteConfigService, DefaultRemoteConfig>();
}
void DeviceServices::SetRemoteConfig(std::shared_ptr<RemoteConfigService> remoteConfig) {
    Put<RemoteConfigService, DefaultRemoteConfig>(std::move(remoteConfig));
}

AttributionService& DeviceServices::Attribution() {
    return *Slot<AttributionService, DefaultAttribution>();
}
void DeviceServices::SetAttribution(std::shared_ptr<AttributionService> attribution) {
    Put<AttributionService, DefaultAttribution>(std::move(attribution));
}

}  // namespace eng
