// The device part of the service hub: device information, the launcher,
// local notifications, in-app review and analytics, and the outside services
// (the two ad networks, consent, remote configuration, attribution), each
// behind a swappable pointer so a test can put in its own. Null puts back the
// desktop's own. The outside services' slots are defined by engine/sdk, where
// their desktop forms (simulations) live; using them links that module.
#pragma once

#include <memory>

#include "engine/device/Analytics.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/InAppReview.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/SystemLauncher.h"

namespace eng {

class AdNetworkA;
class AdNetworkB;
class AttributionService;
class ConsentService;
class RemoteConfigService;

class DeviceServices {
public:
    static DeviceInfo& Info();
    static void SetInfo(std::shared_ptr<DeviceInfo> info);
    static SystemLauncher& Launcher();
    static void SetLauncher(std::shared_ptr<SystemLauncher> launcher);
    static LocalNotifications& Notifications();
    static void SetNotifications(std::shared_ptr<LocalNotifications> notifications);
    static InAppReview& Review();
    static void SetReview(std::shared_ptr<InAppReview> review);
    static AnalyticsService& Analytics();
    static void SetAnalytics(std::shared_ptr<AnalyticsService> analytics);

    static AdNetworkA& AdsA();
    static void SetAdsA(std::shared_ptr<AdNetworkA> network);
    static AdNetworkB& AdsB();
    static void SetAdsB(std::shared_ptr<AdNetworkB> network);
    static ConsentService& Consent();
    static void SetConsent(std::shared_ptr<ConsentService> consent);
    static RemoteConfigService& RemoteConfig();
    static void SetRemoteConfig(std::shared_ptr<RemoteConfigService> remoteConfig);
    static AttributionService& Attribution();
    static void SetAttribution(std::shared_ptr<AttributionService> attribution);
};

}  // namespace eng
