// Local notifications on the desktop: nothing is shown; what is scheduled is
// kept in "notifications.json" in the persistent data folder (so it outlives
// a restart, as on a phone) and each change is logged. The permission answer
// is set by hand; a Pending answer holds a request until another is set.
#pragma once

#include <mutex>
#include <string>

#include "engine/device/LocalNotifications.h"

namespace eng {

class DesktopNotifications final : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void RequestPermission() override;
    NotificationPermission Permission() override;
    std::vector<ScheduledNotification> Scheduled() override;
    std::vector<NotificationChannel> Channels() override;

    // Granted unless set otherwise.
    void SetPermissionAnswer(NotificationPermission answer);

    struct Book {
        int nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> scheduled;

        template <class V>
        void Visit(V& v) {
            v("nextId", nextId);
            v("channels", channels);
            v("scheduled", scheduled);
        }
    };

private:
    // The book of the current data folder, read on first use after a change of folder.
    Book& Current();
    void KeepIdsUnique(const std::string& where);
    int FreeId();
    void Store();

    std::mutex mutex;
    Book book;
    std::string loadedFrom;
    // The file there was read whole or written by this list: a write keeps it as the last good copy.
    bool fileIsGood = false;
    NotificationPermission answer = NotificationPermission::Granted;
    NotificationPermission permission = NotificationPermission::NotRequested;
};

}  // namespace eng
