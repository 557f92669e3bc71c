/*
 * Writes the version label once on waking, or switches its object off in a production build that
 * does not ask for it.
 */
#include "game/framework/EnvironmentInfo.h"

#include "engine/device/DeviceServices.h"
#include "game/framework/BuildSettings.h"

namespace Orvik::Utilities {

void EnvironmentInfo::Awake() {
    BuildSettings* build = BuildSettings::Instance();
    if (build != nullptr && build->runtimeEnvironment == BuildSettings::RuntimeEnvironment::Production &&
        !showInfo) {
        gameObject()->SetActive(false);
        return;
    }
    // Comes after the production check, so a hidden label is not kept across scenes.
    if (persistAcrossScenes) eng::DontDestroyOnLoad(gameObject());
    eng::DeviceInfo& device = eng::DeviceServices::Info();
    // Stays "0" without settings or on other platforms: version 1.2 then reads "v1.2_b0".
    std::string number = "0";
    if (build != nullptr) {
        if (device.Platform() == eng::DevicePlatform::Android) number = build->androidBundleVersionCode;
        if (device.Platform() == eng::DevicePlatform::IOS) number = build->iosBuildNumber;
    }
    if (eng::Label* label = text.Get()) label->SetText("v" + device.AppVersion() + "_b" + number);
}

}  // namespace Orvik::Utilities
