// The device part of the service hub: device information, the launcher,
// local notifications, in-app review and analytics, each behind a swappable pointer so
// a test can put in its own. Null puts back the desktop's own.
#pragma once

#include <memory>

#include "engine/device/Analytics.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/InAppReview.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/SystemLauncher.h"

namespace eng {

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
};

}  // namespace eng
