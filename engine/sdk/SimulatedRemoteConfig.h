// The desktop's remote configuration: the "server" is the profile's values.
// A fetch ends as the profile says (its task, the last fetch's status and
// failure reason, the throttle's end); a successful fetch takes the server's
// values, which activation makes active; a key reads as remote when active,
// as default when only a default has it, else static. Updates of server
// values (or errors) can be pushed while the game runs; each reaches the
// update listener on the service's thread, and its values are fetched, ready
// for activation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedRemoteConfig final : public RemoteConfigService, public SimulatedService {
public:
    SimulatedRemoteConfig(const RemoteConfigProfile& profile, SdkThreadMode mode, uint32_t seed);

    ServiceTask<> SetDefaultsAsync(const std::map<std::string, Json>& defaults) override;
    ServiceTask<> FetchAsync(TimeSpan cacheExpiration) override;
    ServiceTask<bool> ActivateAsync() override;
    ConfigInfo Info() override;
    ConfigValue GetValue(const std::string& key) override;
    std::vector<std::string> Keys() override;

    // Server values changed now: the listener hears of their keys.
    void PushUpdate(const std::map<std::string, std::string>& values);
    // The listener hears of an error instead.
    void PushError(ConfigUpdateError error);

    void SetProfile(const RemoteConfigProfile& profile);
    RemoteConfigProfile Profile() const;

private:
    RemoteConfigProfile profile;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool fresh = false;  // fetched values not yet active
    ConfigInfo info;
};

}  // namespace eng
