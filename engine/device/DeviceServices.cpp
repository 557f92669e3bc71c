/*
 * Gives each device service one process-wide slot, read by its getter and replaced by its setter.
 * Getters return a plain reference into the slot, so a caller should fetch it again after a setter
 * has run: the old object goes away unless someone else shares it.
 */
#include "engine/device/DeviceServices.h"

#include "engine/device/DesktopDeviceInfo.h"
#include "engine/device/DesktopLauncher.h"
#include "engine/device/DesktopNotifications.h"
#include "engine/device/DesktopReview.h"

namespace eng {

namespace {

// One slot per service, holding the desktop's own until a test swaps it.
template <class Service, class Desktop>
std::shared_ptr<Service>& Slot() {
    // Built on the first call for this pair of types, even when that call comes from a setter
    // about to replace it.
    static std::shared_ptr<Service> service = std::make_shared<Desktop>();
    return service;
}

template <class Service, class Desktop>
void Put(std::shared_ptr<Service> service) {
    // Null builds a new desktop object, so state held by an earlier one, such as recorded events,
    // does not come back.
    Slot<Service, Desktop>() = service ? std::move(service) : std::make_shared<Desktop>();
}

}  // namespace

DeviceInfo& DeviceServices::Info() {
    return *Slot<DeviceInfo, DesktopDeviceInfo>();
}
void DeviceServices::SetInfo(std::shared_ptr<DeviceInfo> info) {
    // Slots are told apart by both template types, so getter and setter must name the same pair or
    // they would reach different slots.
    Put<DeviceInfo, DesktopDeviceInfo>(std::move(info));
}

SystemLauncher& DeviceServices::Launcher() {
    return *Slot<SystemLauncher, DesktopLauncher>();
}
void DeviceServices::SetLauncher(std::shared_ptr<SystemLauncher> launcher) {
    Put<SystemLauncher, DesktopLauncher>(std::move(launcher));
}

LocalNotifications& DeviceServices::Notifications() {
    return *Slot<LocalNotifications, DesktopNotifications>();
}
void DeviceServices::SetNotifications(std::shared_ptr<LocalNotifications> notifications) {
    Put<LocalNotifications, DesktopNotifications>(std::move(notifications));
}

InAppReview& DeviceServices::Review() {
    return *Slot<InAppReview, DesktopReview>();
}
void DeviceServices::SetReview(std::shared_ptr<InAppReview> review) {
    Put<InAppReview, DesktopReview>(std::move(review));
}

AnalyticsService& DeviceServices::Analytics() {
    return *Slot<AnalyticsService, RecordingAnalytics>();
}
void DeviceServices::SetAnalytics(std::shared_ptr<AnalyticsService> analytics) {
    Put<AnalyticsService, RecordingAnalytics>(std::move(analytics));
}

}  // namespace eng
