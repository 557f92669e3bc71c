/*
 * Fills the service slots of DeviceServices with simulations and steers them afterwards. Install
 * makes one new simulation per slot from a profile and a seed; Apply and Reseed then change those
 * same objects in place, reaching them through the typed getters at the end. A getter finds its
 * simulation by looking in the slot each time, so a slot holding another implementation gives null
 * and is passed over. The profile and seed last set are kept for the whole process and read back
 * through Profile and Seed.
 */
#include "engine/sdk/SdkDesktop.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SdkJournal.h"
#include "engine/sdk/SdkScreens.h"
#include "engine/sdk/SimulatedAdNetworkA.h"
#include "engine/sdk/SimulatedAdNetworkB.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedRemoteConfig.h"
#include "engine/sdk/SimulatedReview.h"

namespace eng {

namespace {

// Made at the first call and returned by reference, so callers assign to it to replace the
// profile.
SdkProfile& Current() {
    static SdkProfile profile;
    return profile;
}

uint32_t& CurrentSeed() {
    static uint32_t seed = 0;
    return seed;
}

// Null when the slot holds an object that is not a T; callers have to check before use.
template <class T, class Interface>
T* As(Interface& service) {
    return dynamic_cast<T*>(&service);
}

}  // namespace

// A seed in the profile wins over the run's, and a negative one counts as unset. Profile seed 7
// with run seed 42 gives 7; -1 with 42 gives 42; -1 with no run seed gives kDefaultSeed. Zero is a
// real seed in both places.
uint32_t SdkDesktop::SeedFor(const SdkProfile& profile, std::optional<uint32_t> runSeed) {
    if (profile.seed >= 0) return static_cast<uint32_t>(profile.seed);
    return runSeed ? *runSeed : kDefaultSeed;
}

// Every service is a new object, so listeners joined to the events of an earlier one do not carry
// over; Apply changes settings without that loss.
void SdkDesktop::Install(const SdkProfile& p, uint32_t seed) {
    Current() = p;
    CurrentSeed() = seed;
    const ThreadModes& t = p.threads;
    DeviceServices::SetAdsA(
        std::make_shared<SimulatedAdNetworkA>(p.networkA, p.fullScreen, t.networkA, seed));
    DeviceServices::SetAdsB(
        std::make_shared<SimulatedAdNetworkB>(p.networkB, p.fullScreen, t.networkB, seed));
    DeviceServices::SetConsent(std::make_shared<SimulatedConsent>(p.consent, t.consent, seed));
    DeviceServices::SetRemoteConfig(
        std::make_shared<SimulatedRemoteConfig>(p.remoteConfig, t.remoteConfig, seed));
    DeviceServices::SetAttribution(std::make_shared<SimulatedAttribution>(t.attribution, seed));
    DeviceServices::SetAnalytics(std::make_shared<SimulatedAnalytics>(p.analytics, t.analytics, seed));
    DeviceServices::SetReview(std::make_shared<SimulatedReview>(p.review, t.review, seed));
}

void SdkDesktop::Attach(Runtime& runtime) {
    (void)runtime;
    ServiceThread::AttachPump();
}

const SdkProfile& SdkDesktop::Profile() {
    return Current();
}

uint32_t SdkDesktop::Seed() {
    return CurrentSeed();
}

// Keeps the seed in use: a seed inside the new profile has no effect here.
void SdkDesktop::Apply(const SdkProfile& p) {
    Current() = p;
    const ThreadModes& t = p.threads;
    if (auto* s = AdsA()) {
        s->SetProfile(p.networkA, p.fullScreen);
        s->SetMode(t.networkA);
    }
    if (auto* s = AdsB()) {
        s->SetProfile(p.networkB, p.fullScreen);
        s->SetMode(t.networkB);
    }
    if (auto* s = Consent()) {
        s->SetProfile(p.consent);
        s->SetMode(t.consent);
    }
    if (auto* s = RemoteConfig()) {
        s->SetProfile(p.remoteConfig);
        s->SetMode(t.remoteConfig);
    }
    if (auto* s = Analytics()) {
        s->SetProfile(p.analytics);
        s->SetMode(t.analytics);
    }
    // Attribution takes no profile section, just its thread mode.
    if (auto* s = Attribution()) s->SetMode(t.attribution);
    if (auto* s = Review()) {
        s->SetProfile(p.review);
        s->SetMode(t.review);
    }
}

// The stored profile stays as it is, so its own seed may differ from what Seed returns afterwards.
void SdkDesktop::Reseed(uint32_t seed) {
    CurrentSeed() = seed;
    for (SimulatedService* s : std::initializer_list<SimulatedService*>{
             AdsA(), AdsB(), Consent(), RemoteConfig(), Analytics(), Attribution(), Review()})
        if (s != nullptr) s->Reseed(seed);
}

// Back to a default profile with seed 0, not the one SeedFor would choose. The journal is cleared
// last, so entries written by the two steps before it go too.
void SdkDesktop::Reset() {
    SdkScreens::CloseAll();
    Install(SdkProfile{}, 0);
    SdkJournal::Clear();
}

// Skipped services leave no gap, so a position in the result does not tell which service it is.
std::vector<SdkServiceState> SdkDesktop::States() {
    std::vector<SdkServiceState> out;
    const SimulatedService* services[] = {AdsA(),      AdsB(),        Consent(), RemoteConfig(),
                                          Analytics(), Attribution(), Review()};
    for (const SimulatedService* s : services)
        if (s != nullptr) out.push_back(s->State());
    return out;
}

SimulatedAdNetworkA* SdkDesktop::AdsA() {
    return As<SimulatedAdNetworkA>(DeviceServices::AdsA());
}
SimulatedAdNetworkB* SdkDesktop::AdsB() {
    return As<SimulatedAdNetworkB>(DeviceServices::AdsB());
}
SimulatedConsent* SdkDesktop::Consent() {
    return As<SimulatedConsent>(DeviceServices::Consent());
}
SimulatedRemoteConfig* SdkDesktop::RemoteConfig() {
    return As<SimulatedRemoteConfig>(DeviceServices::RemoteConfig());
}
SimulatedAnalytics* SdkDesktop::Analytics() {
    return As<SimulatedAnalytics>(DeviceServices::Analytics());
}
SimulatedAttribution* SdkDesktop::Attribution() {
    return As<SimulatedAttribution>(DeviceServices::Attribution());
}
SimulatedReview* SdkDesktop::Review() {
    return As<SimulatedReview>(DeviceServices::Review());
}

// Takes the option and its file out of `args` and keeps the rest in order: {"a", "--sdk-profile",
// "p.json", "b"} leaves {"a", "b"}. When the option is repeated, the last file counts. On failure
// `args` is unchanged.
bool SdkDesktop::ParseArguments(std::vector<std::string>& args, std::string& profilePath,
                                std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--sdk-profile") {
            rest.push_back(args[i]);
            continue;
        }
        // The bounds test comes first, so nothing is read past the end when the option is the last
        // argument.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "--sdk-profile needs a file";
            return false;
        }
        profilePath = args[++i];
    }
    args = std::move(rest);
    return true;
}

std::string SdkDesktop::Usage() {
    return "  --sdk-profile FILE how the simulated ad, consent, analytics, remote-configuration,\n"
           "                     attribution and review services answer (default: assets/sdk/desktop.json)\n";
}

}  // namespace eng
