// What the game asks of the installed application and the device: version,
// names, platform, language, display refresh and screen. Reached through
// DeviceServices::Info(); tests put in a FixedDeviceInfo.
#pragma once

#include <string>

#include "engine/device/DeviceLanguage.h"
#include "engine/device/DevicePlatform.h"
#include "engine/device/RefreshRate.h"
#include "engine/device/ScreenMetrics.h"

namespace eng {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string AppVersion() = 0;     // the installed version text, "1.0.11"
    virtual std::string ProductName() = 0;    // "Six Isles"
    virtual std::string AppIdentifier() = 0;  // the store's name for the game
    virtual DevicePlatform Platform() = 0;
    virtual DeviceLanguage Language() = 0;
    virtual RefreshRate DisplayRefreshRate() = 0;
    virtual ScreenMetrics Screen() = 0;
};

// Every answer set by hand.
class FixedDeviceInfo final : public DeviceInfo {
public:
    std::string appVersion = "1.0.11";
    std::string productName = "Six Isles";
    std::string appIdentifier = "com.sixisles.game";
    DevicePlatform platform = DevicePlatform::Linux;
    DeviceLanguage language = DeviceLanguage::English;
    RefreshRate refreshRate;
    ScreenMetrics screen{1920, 1080, 420};

    std::string AppVersion() override { return appVersion; }
    std::string ProductName() override { return productName; }
    std::string AppIdentifier() override { return appIdentifier; }
    DevicePlatform Platform() override { return platform; }
    DeviceLanguage Language() override { return language; }
    RefreshRate DisplayRefreshRate() override { return refreshRate; }
    ScreenMetrics Screen() override { return screen; }
};

}  // namespace eng
