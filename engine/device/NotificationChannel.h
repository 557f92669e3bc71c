// A channel local notifications are posted on, as the platform registers it.
#pragma once

#include <string>

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    bool canShowBadge = false;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("description", description);
        v("importance", importance);
        v("enableLights", enableLights);
        v("enableVibration", enableVibration);
        v("canBypassDnd", canBypassDnd);
        v("canShowBadge", canShowBadge);
    }
    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace eng
