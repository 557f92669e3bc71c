// Local notifications as the platform offers them: channels, scheduling with
// an id, cancelling by id, and the permission to show them (a request may
// stay pending for a while; callers poll Permission()). Scheduled notices
// belong to the platform and survive restarts. Reached through
// DeviceServices::Notifications().
#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/device/LocalNotification.h"
#include "engine/device/NotificationChannel.h"

namespace eng {

enum class NotificationPermission { NotRequested, Pending, Granted, Denied };
ENG_ENUM(NotificationPermission, NotRequested, Pending, Granted, Denied)

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notice's id, above 0.
    virtual int Schedule(const LocalNotification& notification) = 0;
    // An id that is not scheduled is ignored.
    virtual void Cancel(int id) = 0;

    virtual void RequestPermission() = 0;
    virtual NotificationPermission Permission() = 0;

    // What is scheduled, in id order, and the registered channels.
    virtual std::vector<ScheduledNotification> Scheduled() = 0;
    virtual std::vector<NotificationChannel> Channels() = 0;
};

}  // namespace eng
