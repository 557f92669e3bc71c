// A small name-based message hub on the main-thread dispatcher. Observers are
// components; a notification named "A.B" is delivered to the operation "B"
// (taking a const Notification&) of every component on each observer's object.
// Any thread may add and remove observers and post: the observer table has its
// own lock, and delivery always happens on the main thread.
#pragma once

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/Notification.h"

namespace Orvik::Utilities {

class NotificationCenter : public eng::Behaviour {
    ENG_TYPE_NAMED(NotificationCenter, eng::Behaviour, "Orvik.Utilities.NotificationCenter")

    // The shared centre, made once however many threads ask at once. Its
    // scene object is made on the main thread: a first call from another
    // thread waits for the main thread's next dispatcher drain.
    static NotificationCenter* DefaultCenter();

    void AddObserver(eng::Component* observer, const std::string& name);
    // The sender is not used to filter.
    void AddObserver(eng::Component* observer, const std::string& name, eng::Component* sender);
    void RemoveObserver(eng::Component* observer, const std::string& name);
    void PostNotification(eng::Component* sender, const std::string& name);
    void PostNotification(eng::Component* sender, const std::string& name, std::any data);
    void PostNotification(const Notification& notification);

private:
    // Main thread, under Lock().
    static NotificationCenter* Create();

    std::mutex tableLock;  // guards notifications
    std::map<std::string, std::vector<eng::Ref<eng::Component>>> notifications;
    // Both under Lock().
    static inline eng::Ref<NotificationCenter> defaultCenter;
    static inline std::optional<std::promise<void>> pendingCreation;
    static inline std::shared_future<void> created;
    static std::mutex& Lock();
};

}  // namespace Orvik::Utilities
