// One local notice to be shown at a time of the device's clock, and the same
// notice once the platform has scheduled it under an id.
#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace eng {

// Handed to the platform's colour field as given, without range checks.
struct NotificationColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    template <class V>
    void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
    bool operator==(const NotificationColor&) const = default;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    DateTime fireTime;  // device local time
    NotificationColor color;

    template <class V>
    void Visit(V& v) {
        v("channelId", channelId);
        v("title", title);
        v("text", text);
        v("fireTime", fireTime);
        v("color", color);
    }
    bool operator==(const LocalNotification&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("notification", notification);
    }
    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace eng
