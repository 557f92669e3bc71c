/*
 * Keeps channels and scheduled notifications in one book that mirrors a JSON file. Public calls
 * take the mutex, and those that use the book fetch it through Current(), which loads it again
 * when the data folder has changed; changes are then written whole by Store(). The private helpers
 * expect the mutex to be held already and do not lock, as it is not recursive. The permission
 * state lives only in memory.
 */
#include "engine/device/DesktopNotifications.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

DesktopNotifications::Book& DesktopNotifications::Current() {
    auto path = DataFolder::Resolve(DataFile(kFileName));
    std::string where = path ? path->string() : std::string();
    // Without a data folder both are empty at first, so the book simply lives in memory.
    if (where == loadedFrom) return book;
    // Cleared before reading, so entries from the previous folder cannot leak into this one, and a
    // file that does not load leaves an empty book.
    book = Book{};
    loadedFrom = where;
    fileIsGood = false;
    Json json;
    if (path && JsonFile::Read(*path, json) == JsonFile::Status::Loaded) {
        fileIsGood = true;
        SerialContext ctx;
        ctx.where = where;
        JsonCodec<Book>::Read(json, book, ctx);
        KeepIdsUnique(where);
    }
    return book;
}

// Ids from the file must stay unique and below the next one, or a new notice
// would share an id with an old one and cancelling it would cancel both.
void DesktopNotifications::KeepIdsUnique(const std::string& where) {
    std::set<int> seen;
    // The first holder of an id wins: ids 1, 4, 4, 0 leave 1 and 4, and the next id must then be
    // at least 5.
    std::erase_if(book.scheduled, [&](const ScheduledNotification& s) {
        if (s.id >= 1 && seen.insert(s.id).second) return false;
        Log::Error(where + ": a notification with the id " + std::to_string(s.id) +
                   (s.id >= 1 ? ", which another one has," : ", not above 0,") + " is left out");
        return true;
    });
    // The set is sorted, so its last element is the highest id; at INT_MAX adding one would
    // overflow.
    const int above = seen.empty() ? 1 : (*seen.rbegin() == INT_MAX ? INT_MAX : *seen.rbegin() + 1);
    // Only ever raised: a higher value from the file stays, so ids of cancelled notifications are
    // not handed out again early.
    if (book.nextId < above) {
        Log::Error(where + ": \"nextId\" " + std::to_string(book.nextId) + " is not above every id in use; " +
                   std::to_string(above) + " is used");
        book.nextId = above;
    }
}

int DesktopNotifications::FreeId() {
    // INT_MAX itself is never given out here, which keeps the increment from overflowing.
    if (book.nextId < INT_MAX) return book.nextId++;
    // The ids have run out at the top: the lowest one not in use.
    std::set<int> used;
    for (const auto& s : book.scheduled) used.insert(s.id);
    // With 1, 2 and 4 in use this stops at 3.
    int id = 1;
    while (used.count(id) != 0) ++id;
    return id;
}

void DesktopNotifications::Store() {
    // No folder to write to, so the change stays in memory.
    if (loadedFrom.empty()) return;
    SerialContext ctx;
    std::string error;
    if (JsonFile::Write(loadedFrom, JsonCodec<Book>::Write(book, ctx), error, fileIsGood))
        fileIsGood = true;
    else
        Log::Error("Cannot keep the scheduled notifications in " + loadedFrom + ": " + error);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex);
    Book& b = Current();
    auto same =
        std::find_if(b.channels.begin(), b.channels.end(), [&](auto& c) { return c.id == channel.id; });
    // Registering an id again replaces the channel in place, so ids stay unique in the list.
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
    const int id = FreeId();
    b.scheduled.push_back({id, notification});
    // Stored after both the id counter and the list have changed, so the file holds the two in
    // step. A failed write is logged, and the id is still returned.
    Store();
    // An unknown channel does not stop the scheduling; it only turns the log line into a warning.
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
    // An unknown id changes nothing, so the file is not rewritten.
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
    // Settles a request that is still waiting; a permission already decided, or not yet requested,
    // changes only at the next request.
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
