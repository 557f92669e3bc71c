// The desktop form of the outside services: builds every simulation from a
// profile and a seed and puts them in the service hub (DeviceServices),
// analytics and in-app review included; gives their states to the state
// hash; applies a changed profile live (the Development panel); reads the
// `--sdk-profile FILE` option. Until Install, each hub slot holds a
// simulation made from the code's own defaults with seed 0. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkProfile.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class Runtime;
class SimulatedAdNetworkA;
class SimulatedAdNetworkB;
class SimulatedAnalytics;
class SimulatedAttribution;
class SimulatedConsent;
class SimulatedRemoteConfig;
class SimulatedReview;

class SdkDesktop {
public:
    // The shipped profile, from the assets folder.
    static constexpr const char* kProfileAsset = "sdk/desktop.json";
    static constexpr uint32_t kDefaultSeed = 1;

    // The profile's seed when it has one, else the run's, else kDefaultSeed.
    static uint32_t SeedFor(const SdkProfile& profile, std::optional<uint32_t> runSeed);
    static void Install(const SdkProfile& profile, uint32_t seed);
    // Makes the world pump the services' threads from its first frame.
    static void Attach(Runtime& runtime);
    // The profile of the installed simulations (the code's defaults before any Install).
    static const SdkProfile& Profile();
    static uint32_t Seed();
    // Hands a changed profile to the installed simulations: outcomes, latencies,
    // scripts and thread modes from now on; nothing pending changes.
    static void Apply(const SdkProfile& profile);
    // Every installed simulation's generator afresh from a new seed.
    static void Reseed(uint32_t seed);
    // Fresh simulations from the code's defaults in every slot, with no
    // screens, journal or pending callbacks left (the end of a test).
    static void Reset();

    // The simulations in the hub, in a fixed order; a test double in a slot is left out.
    static std::vector<SdkServiceState> States();
    static SimulatedAdNetworkA* AdsA();
    static SimulatedAdNetworkB* AdsB();
    static SimulatedConsent* Consent();
    static SimulatedRemoteConfig* RemoteConfig();
    static SimulatedAnalytics* Analytics();
    static SimulatedAttribution* Attribution();
    static SimulatedReview* Review();

    // Takes "--sdk-profile FILE" out of `args`; false with `error` when it lacks its file.
    static bool ParseArguments(std::vector<std::string>& args, std::string& profilePath, std::string& error);
    static std::string Usage();
};

}  // namespace eng
