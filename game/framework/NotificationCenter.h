// A small name-based message hub on the main-thread dispatcher. Observers are
// components; a notification named "A.B" is delivered to the operation "B"
// (taking a const Notification&) of every component on each observer's object.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/framework/Notification.h"

namespace Orvik::Utilities {

class NotificationCenter : public eng::Behaviour {
    ENG_TYPE_NAMED(NotificationCenter, eng::Behaviour, "Orvik.Utilities.NotificationCenter")

    static NotificationCenter* DefaultCenter();

    void AddObserver(eng::Component* observer, const std::string& name);
    // The sender is not used to filter.
    void AddObserver(eng::Component* observer, const std::string& name, eng::Component* sender);
    void RemoveObserver(eng::Component* observer, const std::string& name);
    void PostNotification(eng::Component* sender, const std::string& name);
    void PostNotification(eng::Component* sender, const std::string& name, std::any data);
    void PostNotification(const Notification& notification);

private:
    std::map<std::string, std::vector<eng::Ref<eng::Component>>> notifications;
    static inline eng::Ref<NotificationCenter> defaultCenter;
    static std::mutex& Lock();
};

}  // namespace Orvik::Utilities
