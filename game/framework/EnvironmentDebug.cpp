/*
 * Fills a debug label once at start, or switches its own object off in a production build.
 */
#include "game/framework/EnvironmentDebug.h"

#include "engine/core/Format.h"
#include "engine/device/DeviceServices.h"
#include "game/framework/BuildSettings.h"

namespace Orvik {

void EnvironmentDebug::Start() {
    BuildSettings* build = BuildSettings::Instance();
    // Without build settings the environment counts as Development, so the label is shown.
    auto environment = build ? build->runtimeEnvironment : BuildSettings::RuntimeEnvironment::Development;
    if (environment == BuildSettings::RuntimeEnvironment::Production) {
        gameObject()->SetActive(false);
        return;
    }
    eng::DeviceInfo& device = eng::DeviceServices::Info();
    if (eng::Label* label = text.Get())
        label->SetText(eng::Format("{0}_{1}_{2}", device.Platform(), device.AppVersion(), environment));
}

}  // namespace Orvik
