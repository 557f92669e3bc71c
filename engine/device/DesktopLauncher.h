// The desktop's launcher: http and https addresses go to the desktop's opener
// as one argument of a program started directly (never through a shell), so
// nothing in an address can become a command. The Wi-Fi settings have no
// desktop screen; asking for them is logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/SystemLauncher.h"

namespace eng {

class DesktopLauncher final : public SystemLauncher {
public:
    // The opener's program and leading arguments; the address comes last.
    explicit DesktopLauncher(std::vector<std::string> opener = {"xdg-open"});

    bool OpenUrl(const std::string& url) override;
    bool OpenWiFiSettings() override;

    // http:// or https:// with a host, no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

private:
    std::vector<std::string> opener;
};

}  // namespace eng
