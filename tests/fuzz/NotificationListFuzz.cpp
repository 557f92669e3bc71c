// Any bytes as the desktop notification list: reading it never crashes, and
// scheduling, cancelling and registering on top of it work and read back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzWorld.h"
#include "engine/device/DesktopNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("notifications");
    std::ofstream(world.data / eng::DesktopNotifications::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::DesktopNotifications notifications;
    const auto before = notifications.Scheduled();
    notifications.Channels();
    eng::LocalNotification notice;
    notice.channelId = "daily";
    notice.title = "Chest";
    notice.fireTime = eng::DateTime(2024, 3, 6, 8, 0, 0);
    const int id = notifications.Schedule(notice);
    const auto after = notifications.Scheduled();
    if (after.size() != before.size() + 1) std::abort();
    // The new id is its own: no notice read from the file shares it.
    if (std::count_if(after.begin(), after.end(), [&](const auto& s) { return s.id == id; }) != 1)
        std::abort();
    notifications.Cancel(id);
    if (notifications.Scheduled().size() != before.size()) std::abort();
    notifications.RegisterChannel({"daily", "Daily", "Daily rewards"});

    eng::DesktopNotifications reread;
    if (reread.Scheduled().size() != before.size()) std::abort();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(world.data, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return 0;
}
