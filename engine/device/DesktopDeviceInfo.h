// Device answers on a Linux desktop: the version and names from the build,
// the language from the locale settings, and the display's mode from SDL once
// the window layer has started SDL's video; headless runs answer as a phone.
#pragma once

#include <string_view>

#include "engine/device/DeviceInfo.h"

namespace eng {

class DesktopDeviceInfo final : public DeviceInfo {
public:
    // The screen of a run without video: a phone held sideways.
    static constexpr ScreenMetrics kHeadlessScreen{1920, 1080, 420};

    std::string AppVersion() override;
    std::string ProductName() override;
    std::string AppIdentifier() override;
    DevicePlatform Platform() override { return DevicePlatform::Linux; }
    DeviceLanguage Language() override;
    RefreshRate DisplayRefreshRate() override;
    ScreenMetrics Screen() override;

    // "es_ES.UTF-8", "pt_BR", "ja" ... to the game's languages.
    static DeviceLanguage LanguageOfLocale(std::string_view locale);
};

}  // namespace eng
