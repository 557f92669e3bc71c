/*
 * Supplies simulated services with seeded draws, a call journal and a callback thread. Scripted
 * steps are used up from the front before chance takes over, so a profile can fix the first
 * outcomes and leave later ones to the generator.
 */
#include "engine/sdk/SimulatedService.h"

#include "engine/sdk/SdkJournal.h"

namespace eng {

// Members are initialised in the order they are declared, with the name last, so the string is
// moved only after the generator and the thread have used it.
SimulatedService::SimulatedService(std::string service, SdkThreadMode mode, uint32_t seed)
    : random(seed, service), callbacks(ServiceThread::Create(service, mode)), name(std::move(service)) {}

SimulatedService::~SimulatedService() {
    // Callbacks still waiting may hold what this service owns; they go first.
    callbacks->Clear();
}

void SimulatedService::Reseed(uint32_t seed) {
    std::lock_guard guard(lock);
    // The name goes in with the seed, as in the constructor, so the same seed restarts the same
    // sequence.
    random.Seed(seed, name);
}

SdkServiceState SimulatedService::State() const {
    std::lock_guard guard(lock);
    return {name, random.state(), callbacks->Pending()};
}

void SimulatedService::Call(std::string what) const {
    SdkJournal::RecordCall(name, std::move(what));
}

double SimulatedService::Latency(const SecondsRange& range) {
    std::lock_guard guard(lock);
    return random.Range(range.min, range.max);
}

LoadStep SimulatedService::DrawLoadStep(AdFormatProfile& p, SdkRandom& random) {
    LoadStep step;
    if (!p.loadScript.empty()) {
        step = p.loadScript.front();
        // This shortens the caller's own profile, so each scripted step is used once.
        p.loadScript.erase(p.loadScript.begin());
    } else {
        step.outcome = random.Chance(p.fillRate) ? LoadOutcome::Fill : LoadOutcome::NoFill;
    }
    // -1 marks a failure without a code; it stays -1 when the format lists none.
    if (step.outcome != LoadOutcome::Fill && step.errorCode == -1 && !p.noFillCodes.empty())
        step.errorCode =
            p.noFillCodes[static_cast<size_t>(random.Index(static_cast<int>(p.noFillCodes.size())))];
    // Negative means unset, so a scripted latency of 0 is kept.
    if (step.latencySeconds < 0)
        step.latencySeconds = random.Range(p.loadLatencySeconds.min, p.loadLatencySeconds.max);
    return step;
}

std::optional<ShowOutcome> SimulatedService::DrawShowStep(AdFormatProfile& p, SdkRandom& random) {
    if (!p.showScript.empty()) {
        const ShowOutcome o = p.showScript.front();
        p.showScript.erase(p.showScript.begin());
        return o;
    }
    if (random.Chance(p.displayFailureRate)) return ShowOutcome::DisplayFailure;
    return std::nullopt;
}

}  // namespace eng
