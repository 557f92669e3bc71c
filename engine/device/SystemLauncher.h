// Hands the player to another application: an address to the browser or the
// store, or the device's Wi-Fi settings. Reached through
// DeviceServices::Launcher(); tests put in a RecordingLauncher.
#pragma once

#include <string>
#include <vector>

namespace eng {

class SystemLauncher {
public:
    virtual ~SystemLauncher() = default;
    // False when the address is refused or nothing could be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // False when this platform has no such screen and nothing was opened.
    virtual bool OpenWiFiSettings() = 0;
};

// Keeps what the game asked for, opens nothing.
class RecordingLauncher final : public SystemLauncher {
public:
    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool OpenWiFiSettings() override {
        ++wifiSettingsOpened;
        return hasWiFiSettings;
    }

    std::vector<std::string> openedUrls;
    int wifiSettingsOpened = 0;
    bool hasWiFiSettings = true;
};

}  // namespace eng
