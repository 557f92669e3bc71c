#include "engine/device/DesktopNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

DesktopNotifications::Book& DesktopNotifications::Current() {
    auto path = DataFolder::Resolve(DataFile(kFileName));
    std::string where = path ? path->string() : std::string();
    if (where == loadedFrom) return book;
    book = Book{};
    loadedFrom = where;
    Json json;
    if (path && JsonFile::Read(*path, json) == JsonFile::Status::Loaded) {
        SerialContext ctx;
        ctx.where = where;
        JsonCodec<Book>::Read(json, book, ctx);
    }
    return book;
}

void DesktopNotifications::Store() {
    if (loadedFrom.empty()) return;
    SerialContext ctx;
    std::string error;
    if (!JsonFile::Write(loadedFrom, JsonCodec<Book>::Write(book, ctx), error))
        Log::Error("Cannot keep the scheduled notifications in " + loadedFrom + ": " + error);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex);
    Book& b = Current();
    auto same =
        std::find_if(b.channels.begin(), b.channels.end(), [&](auto& c) { return c.id == channel.id; });
    if (same != b.channels.end())
        *same = channel;
    else
        b.channels.push_back(channel);
    Store();
    Log::Info("Notification channel \"" + channel.id + "\" registered: " + channel.name);
}

int DesktopNotifications::Schedule(const LocalNotification& notification) {
    std::lock_guard lock(mutex);
    Book& b = Current();
    const int id = b.nextId++;
    b.scheduled.push_back({id, notification});
    Store();
    const bool known = std::any_of(b.channels.begin(), b.channels.end(),
                                   [&](auto& c) { return c.id == notification.channelId; });
    std::string line = "Local notification " + std::to_string(id) + " scheduled for " +
                       notification.fireTime.ToString() + " on \"" + notification.channelId +
                       "\": " + notification.title;
    if (known)
        Log::Info(line);
    else
        Log::Warning(line + " (the channel is not registered)");
    return id;
}

void DesktopNotifications::Cancel(int id) {
    std::lock_guard lock(mutex);
    Book& b = Current();
    if (std::erase_if(b.scheduled, [id](auto& s) { return s.id == id; }) == 0) return;
    Store();
    Log::Info("Local notification " + std::to_string(id) + " cancelled");
}

void DesktopNotifications::RequestPermission() {
    std::lock_guard lock(mutex);
    permission = answer;
    Log::Info("Notification permission requested: " + EnumName(permission));
}

NotificationPermission DesktopNotifications::Permission() {
    std::lock_guard lock(mutex);
    return permission;
}

void DesktopNotifications::SetPermissionAnswer(NotificationPermission value) {
    std::lock_guard lock(mutex);
    answer = value;
    if (permission == NotificationPermission::Pending) permission = value;
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() {
    std::lock_guard lock(mutex);
    return Current().scheduled;
}

std::vector<NotificationChannel> DesktopNotifications::Channels() {
    std::lock_guard lock(mutex);
    return Current().channels;
}

}  // namespace eng
