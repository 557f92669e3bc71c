/*
 * Plays the part of an ad service inside the process: loads, shows and refreshes end in events
 * whose outcome comes from the profile, its scripts or the seeded random source. Public calls
 * write themselves to the journal and go to shared helpers, Load and Show for full-screen ads,
 * CreateView, LoadView and ShowView for banners and medium rectangles. The helpers change the
 * per-unit records under the lock, then hand the event to Deliver or the drawing to OnMain. Loads
 * fail until InitializeSdk has succeeded, which in turn needs a non-empty key set first. A
 * full-screen ad must be loaded again after each show, while a view keeps its record and counts
 * its fills.
 */
#include "engine/sdk/SimulatedAdNetworkB.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SdkScreens.h"

namespace eng {

namespace {

using FormatB = SimulatedAdNetworkB::Format;

// The text goes out in the ad info of each event, so changing one changes what listeners read
// there. The empty string is reached only by a value outside the enumerators.
const char* FormatText(FormatB f) {
    switch (f) {
        case FormatB::AppOpen:
            return "APPOPEN";
        case FormatB::Interstitial:
            return "INTER";
        case FormatB::Rewarded:
            return "REWARDED";
        case FormatB::Banner:
            return "BANNER";
        case FormatB::MRec:
            return "MREC";
    }
    return "";
}

// For the two view formats this text is also the strip's kind: DrawView shows and ShowView hides
// by the same name and unit, so both have to take it from here.
const char* ScreenName(FormatB f) {
    switch (f) {
        case FormatB::AppOpen:
            return "App open";
        case FormatB::Interstitial:
            return "Interstitial";
        case FormatB::Rewarded:
            return "Rewarded";
        case FormatB::Banner:
            return "SdkBanner";
        case FormatB::MRec:
            return "SdkMRec";
    }
    return "";
}

// The service's own codes for what the desktop cannot do.
constexpr int kNotInitialized = -5601;
// Sent for both view formats when a load names a unit that CreateView has not yet marked as
// created.
constexpr int kNoBanner = -5602;
// Show picks between these two codes: this one when no loaded ad was held, kDisplayFailed when an
// ad was held but its drawn outcome was a display failure.
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;

}  // namespace

SimulatedAdNetworkB::SimulatedAdNetworkB(const NetworkBProfile& profile, const FullScreenProfile& screen,
                                         SdkThreadMode mode, uint32_t seed)
    : SimulatedService("networkB", mode, seed), profile(profile), screen(screen) {}

// The load and show scripts live inside the profile, so replacing it also replaces any steps added
// by ScriptLoads or ScriptShows. A load already under way keeps the latency and outcome drawn for
// it.
void SimulatedAdNetworkB::SetProfile(const NetworkBProfile& p, const FullScreenProfile& s) {
    std::lock_guard guard(lock);
    profile = p;
    screen = s;
}

// Returns a copy made under the lock, so later changes to the profile do not reach the caller.
NetworkBProfile SimulatedAdNetworkB::Profile() const {
    std::lock_guard guard(lock);
    return profile;
}

// Steps are appended, so those still waiting in the script stay ahead of the new ones.
void SimulatedAdNetworkB::ScriptLoads(Format format, const std::vector<LoadStep>& steps) {
    std::lock_guard guard(lock);
    auto& script = FormatProfile(format).loadScript;
    script.insert(script.end(), steps.begin(), steps.end());
}

void SimulatedAdNetworkB::ScriptShows(Format format, const std::vector<ShowOutcome>& outcomes) {
    std::lock_guard guard(lock);
    auto& script = FormatProfile(format).showScript;
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

// The reference points into the shared profile, so callers hold the lock for as long as they use
// it.
AdFormatProfile& SimulatedAdNetworkB::FormatProfile(Format f) {
    switch (f) {
        case Format::AppOpen:
            return profile.appOpen;
        case Format::Interstitial:
            return profile.interstitial;
        case Format::Rewarded:
            return profile.rewarded;
        case Format::Banner:
            return profile.banner;
        case Format::MRec:
            return profile.mrec;
    }
    return profile.banner;
}

// Maps a format to the event group inherited from AdNetworkB, which lets one Load, Show or
// LoadView serve several formats. Callers invoke the events without holding the lock.
AdNetworkB::FormatEvents& SimulatedAdNetworkB::Events(Format f) {
    switch (f) {
        case Format::AppOpen:
            return AppOpen;
        case Format::Interstitial:
            return Interstitial;
        case Format::Rewarded:
            return Rewarded;
        case Format::Banner:
            return Banner;
        case Format::MRec:
            return MRec;
    }
    return Banner;
}

// Meant for the three full-screen formats only: anything but app open and interstitial lands in
// the rewarded map. The lock must be held while the map or a record in it is used.
std::map<std::string, SimulatedAdNetworkB::FullScreenUnit>& SimulatedAdNetworkB::Units(Format f) {
    if (f == Format::AppOpen) return appOpenUnits;
    if (f == Format::Interstitial) return interUnits;
    return rewardedUnits;
}

// The counterpart of Units for the two view formats; anything but MRec gets the banner map. It
// needs the lock as well.
std::map<std::string, SimulatedAdNetworkB::AdView>& SimulatedAdNetworkB::Views(Format f) {
    return f == Format::MRec ? mrecs : banners;
}

// Builds the info when an event is delivered, not when it was requested, so revenue and network
// name follow a SetProfile made in between. It takes the lock itself.
AdNetworkB::AdInfo SimulatedAdNetworkB::Info(Format f, const std::string& unit,
                                             const std::string& placement) {
    std::lock_guard guard(lock);
    return {unit,      FormatText(f), profile.networkName,      "",
            placement, "simulated",   FormatProfile(f).revenue, "exact"};
}

// Turns a code into the error that listeners get. A code without its own text still gives a usable
// message: 7 becomes "Error 7", and the longer text "simulated: Error 7".
AdNetworkB::ErrorInfo SimulatedAdNetworkB::Error(int code) const {
    std::string message;
    switch (code) {
        case 204:
            message = "No fill";
            break;
        case -1:
            message = "Unspecified error";
            break;
        case -1001:
            message = "The request timed out";
            break;
        case -1009:
            message = "No network connection";
            break;
        case kNotReady:
            message = "The ad is not ready";
            break;
        case kDisplayFailed:
            message = "The ad could not be displayed";
            break;
        case kNotInitialized:
            message = "The service is not initialised";
            break;
        case kNoBanner:
            message = "No banner was created for this unit";
            break;
        default:
            message = "Error " + std::to_string(code);
    }
    return {code, message, "simulated: " + message};
}

// The random source is shared by all formats, so draws happen under the lock. Their order decides
// what a given seed produces, and an added or moved draw changes every later result.
LoadStep SimulatedAdNetworkB::DrawLoad(Format f) {
    std::lock_guard guard(lock);
    return DrawLoadStep(FormatProfile(f), random);
}

ShowOutcome SimulatedAdNetworkB::DrawShow(Format f) {
    std::lock_guard guard(lock);
    // A result from DrawShowStep wins; the rewarded rates below are tried only when it gives none.
    if (auto scripted = DrawShowStep(FormatProfile(f), random)) return *scripted;
    if (f == Format::Rewarded) {
        if (random.Chance(profile.closeBeforeRewardRate)) return ShowOutcome::ClosedBeforeReward;
        // Drawn only when the early close did not happen, so the two rates are not independent.
        // With 0.2 for closing early and 0.1 for duplicates, duplicates come up in 0.8 * 0.1 =
        // 0.08 of the unscripted shows.
        if (random.Chance(profile.duplicateRewardRate)) return ShowOutcome::DuplicateReward;
    }
    return ShowOutcome::Watched;
}

void SimulatedAdNetworkB::SetSdkKey(const std::string& key) {
    // The key itself is never written anywhere.
    Call("SetSdkKey (" + std::to_string(key.size()) + " characters)");
    std::lock_guard guard(lock);
    // An empty key counts as no key, and also withdraws one set earlier.
    keySet = !key.empty();
}

void SimulatedAdNetworkB::InitializeSdk() {
    Call("InitializeSdk");
    InitOutcome outcome;
    double latency;
    {
        std::lock_guard guard(lock);
        // A call during a running start, or after a successful one, is dropped without an event.
        // After a failed start both flags are false, so the caller may try again.
        if (initializing || initialized) return;
        initializing = true;
        // The key is judged here, at the call. Setting it while the start is running does not
        // rescue that start; the failure arrives first and InitializeSdk has to be called again.
        outcome = keySet ? profile.initialize : InitOutcome::Fail;
        latency = random.Range(profile.initLatencySeconds.min, profile.initLatencySeconds.max);
    }
    // No event will come, and initializing stays true, so later calls return early too and the
    // service remains uninitialised.
    if (outcome == InitOutcome::Silent) return;
    const bool ok = outcome != InitOutcome::Fail;
    Deliver<SimulatedAdNetworkB>(std::string("OnSdkInitializedEvent ") + (ok ? "succeeded" : "failed"),
                                 latency, [ok](SimulatedAdNetworkB& self) {
                                     {
                                         std::lock_guard guard(self.lock);
                                         self.initializing = false;
                                     }
                                     // Set before the event goes out, so a handler that loads an
                                     // ad straight away finds the service ready.
                                     self.initialized = ok;
                                     self.OnSdkInitializedEvent.Invoke(SdkConfiguration{ok});
                                 });
}

bool SimulatedAdNetworkB::IsInitialized() const {
    return initialized;
}

bool SimulatedAdNetworkB::IsReady(Format f, const std::string& unit) {
    std::lock_guard guard(lock);
    auto& units = Units(f);
    // Uses find rather than the index operator, so asking about an unknown unit answers false
    // without creating a record for it.
    auto it = units.find(unit);
    return it != units.end() && it->second.ready;
}

// Starts a load for one full-screen unit and ends it with a loaded or failed event. The unit's
// record moves from idle to loading, then to ready on a fill or back to idle on a failure; Show
// takes it from ready to idle.
void SimulatedAdNetworkB::Load(Format f, const std::string& unit) {
    {
        std::lock_guard guard(lock);
        FullScreenUnit& u = Units(f)[unit];
        // The repeated call gets no event of its own. While loading, the caller hears from the
        // load under way; when an ad is already held, nothing further is sent.
        if (u.loading || u.ready) return;  // the service keeps one ad a unit
        // Marked under the same lock as the check, so two threads asking at once cannot both start
        // a load.
        u.loading = true;
    }
    // The failure travels through Deliver like any other result, and loading stays set until it is
    // delivered. A retry made before then is dropped.
    if (!initialized) {
        Deliver<SimulatedAdNetworkB>(
            "OnAdLoadFailedEvent" + UnitArg(unit) + " code=" + std::to_string(kNotInitialized), 0,
            [f, unit](SimulatedAdNetworkB& self) {
                {
                    std::lock_guard guard(self.lock);
                    self.Units(f)[unit].loading = false;
                }
                self.Events(f).OnAdLoadFailedEvent.Invoke(unit, self.Error(kNotInitialized));
            });
        return;
    }
    // Outcome and latency are fixed now, at the request; the closure only carries them to the
    // delivery.
    const LoadStep step = DrawLoad(f);
    const bool fill = step.outcome == LoadOutcome::Fill;
    const std::string what =
        fill ? "OnAdLoadedEvent" + UnitArg(unit)
             : "OnAdLoadFailedEvent" + UnitArg(unit) + " code=" + std::to_string(step.errorCode);
    Deliver<SimulatedAdNetworkB>(what, step.latencySeconds,
                                 [f, unit, fill, code = step.errorCode](SimulatedAdNetworkB& self) {
                                     {
                                         // The record is updated before the event, and the lock
                                         // released. A handler can then see the ad as ready and
                                         // show it, or call Load again after a failure without
                                         // being dropped as still loading.
                                         std::lock_guard guard(self.lock);
                                         FullScreenUnit& u = self.Units(f)[unit];
                                         u.loading = false;
                                         u.ready = fill;
                                     }
                                     if (fill)
                                         self.Events(f).OnAdLoadedEvent.Invoke(unit, self.Info(f, unit, ""));
                                     else
                                         self.Events(f).OnAdLoadFailedEvent.Invoke(unit, self.Error(code));
                                 });
}

// Spends the held ad and either reports a failure or opens the test ad on the main thread, where
// Watch turns what happens on screen into events.
void SimulatedAdNetworkB::Show(Format f, const std::string& unit, const std::string& placement) {
    ShowOutcome outcome = ShowOutcome::Watched;
    bool ready;
    {
        std::lock_guard guard(lock);
        // IsReady and DrawShow take the lock again while it is held here, so the mutex has to be
        // recursive; an ordinary one would deadlock.
        ready = IsReady(f, unit);
        if (ready) {
            // Cleared in the same locked step as the check, so two shows cannot use one ad. The ad
            // is spent even when the outcome is a display failure, and the unit must be loaded
            // again after that. When nothing was ready, no outcome is drawn and the show script
            // keeps its step.
            Units(f)[unit].ready = false;
            outcome = DrawShow(f);
        }
    }
    if (!ready || outcome == ShowOutcome::DisplayFailure) {
        const int code = ready ? kDisplayFailed : kNotReady;
        Deliver<SimulatedAdNetworkB>(
            "OnAdDisplayFailedEvent" + UnitArg(unit) + " code=" + std::to_string(code), 0,
            [f, unit, placement, code](SimulatedAdNetworkB& self) {
                self.Events(f).OnAdDisplayFailedEvent.Invoke(unit, self.Error(code),
                                                             self.Info(f, unit, placement));
            });
        return;
    }
    // The outcome is already settled and travels along, so a later change of profile or script
    // does not alter this show.
    OnMain<SimulatedAdNetworkB>("open the test ad" + UnitArg(unit),
                                [f, unit, placement, outcome](SimulatedAdNetworkB& self) {
                                    self.Watch(f, unit, placement, outcome);
                                });
}

void SimulatedAdNetworkB::Watch(Format f, const std::string& unit, const std::string& placement,
                                ShowOutcome outcome) {
    // The screen's callbacks may outlive the network, so they hold it weakly: once it is gone
    // their events are dropped. This needs the network to be owned by a shared_ptr, since
    // otherwise the weak pointer is empty and no event would go out.
    std::weak_ptr<SimulatedService> weak = weak_from_this();
    // Each of the screen's moments becomes an event on the service's thread.
    auto later = [weak](std::string what, std::function<void(SimulatedAdNetworkB&)> fn) {
        if (auto s = weak.lock())
            static_cast<SimulatedAdNetworkB&>(*s).Deliver<SimulatedAdNetworkB>(what, 0, fn);
    };
    SdkScreens::TestAd ad;
    {
        std::lock_guard guard(lock);
        ad.format = ScreenName(f);
        ad.rewarded = f == Format::Rewarded;
        ad.countdownSeconds = screen.countdownSeconds;
        ad.viewerCloseAfterSeconds = screen.viewerCloseAfterSeconds;
        ad.pausesGame = screen.pausesGame;
    }
    // The early close is left to the screen. The countdown callback below does not look at this
    // outcome, so a reward stays out only as long as the screen does not call it.
    ad.closeEarly = outcome == ShowOutcome::ClosedBeforeReward;
    if (ad.rewarded)
        ad.onCountdownEnd = [later, unit, placement, outcome] {
            // A duplicate outcome sends the same reward event twice from one countdown, which lets
            // the game's handling of repeated rewards be tried out. Other outcomes send it once.
            const int times = outcome == ShowOutcome::DuplicateReward ? 2 : 1;
            for (int i = 0; i < times; ++i)
                later("OnAdReceivedRewardEvent" + UnitArg(unit),
                      [unit, placement](SimulatedAdNetworkB& self) {
                          Reward reward;
                          {
                              std::lock_guard guard(self.lock);
                              // Label and amount are read at delivery. The lock covers just this
                              // copy and is released before the handler runs.
                              reward = {self.profile.rewardLabel, self.profile.rewardAmount};
                          }
                          self.Rewarded.OnAdReceivedRewardEvent.Invoke(
                              unit, reward, self.Info(Format::Rewarded, unit, placement));
                      });
        };
    ad.onClick = [later, f, unit, placement] {
        later("OnAdClickedEvent" + UnitArg(unit), [f, unit, placement](SimulatedAdNetworkB& self) {
            self.Events(f).OnAdClickedEvent.Invoke(unit, self.Info(f, unit, placement));
        });
    };
    ad.onClosed = [later, f, unit, placement] {
        later("OnAdHiddenEvent" + UnitArg(unit), [f, unit, placement](SimulatedAdNetworkB& self) {
            self.Events(f).OnAdHiddenEvent.Invoke(unit, self.Info(f, unit, placement));
        });
    };
    // Displayed and revenue are queued before the screen opens, so they are posted ahead of any
    // click, reward or hidden event from this ad.
    later("OnAdDisplayedEvent" + UnitArg(unit), [f, unit, placement](SimulatedAdNetworkB& self) {
        self.Events(f).OnAdDisplayedEvent.Invoke(unit, self.Info(f, unit, placement));
    });
    later("OnAdRevenuePaidEvent" + UnitArg(unit), [f, unit, placement](SimulatedAdNetworkB& self) {
        self.Events(f).OnAdRevenuePaidEvent.Invoke(unit, self.Info(f, unit, placement));
    });
    SdkScreens::ShowTestAd(std::move(ad));
}

bool SimulatedAdNetworkB::IsAppOpenAdReady(const std::string& adUnitId) {
    return IsReady(Format::AppOpen, adUnitId);
}
void SimulatedAdNetworkB::LoadAppOpenAd(const std::string& adUnitId) {
    Call("LoadAppOpenAd" + UnitArg(adUnitId));
    Load(Format::AppOpen, adUnitId);
}
// The unnamed last argument is ignored; only the placement reaches the events, through Info.
void SimulatedAdNetworkB::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string&) {
    Call("ShowAppOpenAd" + UnitArg(adUnitId) + " placement=" + placement);
    Show(Format::AppOpen, adUnitId, placement);
}
bool SimulatedAdNetworkB::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(Format::Interstitial, adUnitId);
}
void SimulatedAdNetworkB::LoadInterstitial(const std::string& adUnitId) {
    Call("LoadInterstitial" + UnitArg(adUnitId));
    Load(Format::Interstitial, adUnitId);
}
void SimulatedAdNetworkB::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                           const std::string&) {
    Call("ShowInterstitial" + UnitArg(adUnitId) + " placement=" + placement);
    Show(Format::Interstitial, adUnitId, placement);
}
bool SimulatedAdNetworkB::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(Format::Rewarded, adUnitId);
}
void SimulatedAdNetworkB::LoadRewardedAd(const std::string& adUnitId) {
    Call("LoadRewardedAd" + UnitArg(adUnitId));
    Load(Format::Rewarded, adUnitId);
}
void SimulatedAdNetworkB::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                         const std::string&) {
    Call("ShowRewardedAd" + UnitArg(adUnitId) + " placement=" + placement);
    Show(Format::Rewarded, adUnitId, placement);
}

// ---- banners and medium rectangles ----

void SimulatedAdNetworkB::CreateView(Format f, const std::string& unit, AdViewPosition position, bool custom,
                                     float x, float y) {
    {
        std::lock_guard guard(lock);
        AdView& v = Views(f)[unit];
        // A second create for the same unit changes nothing, not even the position, and starts no
        // load.
        if (v.created) return;
        v.created = true;
        v.position = position;
        v.custom = custom;
        v.x = x;
        v.y = y;
    }
    // Creating a view also loads it, so a view created before the service is initialised gets a
    // failed event at once and needs a later load.
    LoadView(f, unit);
}

// Loads a view whether or not it is shown. Unlike Load, a view that already has an ad may load
// again, which is how refreshing replaces it; only a load still under way blocks a new one.
void SimulatedAdNetworkB::LoadView(Format f, const std::string& unit) {
    bool created;
    {
        std::lock_guard guard(lock);
        auto& views = Views(f);
        auto it = views.find(unit);
        // A record can exist without being created, because SetBannerBackgroundColor makes one to
        // hold the colour. Presence in the map is therefore not enough.
        created = it != views.end() && it->second.created;
        if (created) {
            if (it->second.loading) return;
            it->second.loading = true;
        }
    }
    if (!created || !initialized) {
        const int code = created ? kNotInitialized : kNoBanner;
        Deliver<SimulatedAdNetworkB>("OnAdLoadFailedEvent" + UnitArg(unit) + " code=" + std::to_string(code),
                                     0, [f, unit, code](SimulatedAdNetworkB& self) {
                                         {
                                             std::lock_guard guard(self.lock);
                                             // Looked up with find because the unit may never have
                                             // been created, and a failed load should not leave a
                                             // record behind.
                                             auto it = self.Views(f).find(unit);
                                             if (it != self.Views(f).end()) it->second.loading = false;
                                         }
                                         self.Events(f).OnAdLoadFailedEvent.Invoke(unit, self.Error(code));
                                     });
        return;
    }
    const LoadStep step = DrawLoad(f);
    const bool fill = step.outcome == LoadOutcome::Fill;
    const std::string what =
        fill ? "OnAdLoadedEvent" + UnitArg(unit)
             : "OnAdLoadFailedEvent" + UnitArg(unit) + " code=" + std::to_string(step.errorCode);
    Deliver<SimulatedAdNetworkB>(
        what, step.latencySeconds, [f, unit, fill, code = step.errorCode](SimulatedAdNetworkB& self) {
            bool refresh, shown;
            uint64_t generation;
            double period;
            {
                std::lock_guard guard(self.lock);
                AdView& v = self.Views(f)[unit];
                v.loading = false;
                // Counts fills only; DrawView puts the number in the caption, so a new ad can be
                // told from the one before.
                if (fill) ++v.loads;
                // The view's state is copied under the lock, because the handlers invoked below
                // may show, hide or stop the view themselves.
                refresh = v.autoRefresh;
                shown = v.shown;
                generation = v.refreshGeneration;
                period = self.profile.bannerRefreshSeconds;
            }
            if (fill) {
                self.Events(f).OnAdLoadedEvent.Invoke(unit, self.Info(f, unit, ""));
                // A view reports revenue on each fill, even while hidden, whereas a full-screen ad
                // reports it when shown.
                self.Events(f).OnAdRevenuePaidEvent.Invoke(unit, self.Info(f, unit, ""));
                // DrawView checks the shown flag again on the main thread, so a view hidden in the
                // meantime is not drawn back.
                if (shown)
                    self.OnMain<SimulatedAdNetworkB>(
                        "redraw" + UnitArg(unit), [f, unit](SimulatedAdNetworkB& s) { s.DrawView(f, unit); });
            } else {
                self.Events(f).OnAdLoadFailedEvent.Invoke(unit, self.Error(code));
            }
            // The next refresh is set after a failure as well as a fill, so one failed load does
            // not end the refreshing. It carries the copied generation; if a handler has just
            // stopped the refresh, the tick finds a newer number and does nothing.
            if (refresh) self.ScheduleRefresh(f, unit, generation, period);
        });
}

// The view loads again after `period`, unless its refresh stops (or restarts) meanwhile.
void SimulatedAdNetworkB::ScheduleRefresh(Format f, const std::string& unit, uint64_t generation,
                                          double period) {
    Deliver<SimulatedAdNetworkB>("refresh" + UnitArg(unit), period,
                                 [f, unit, generation](SimulatedAdNetworkB& s) {
                                     {
                                         std::lock_guard guard(s.lock);
                                         const AdView& v = s.Views(f)[unit];
                                         // The flag alone would not do after a stop and a restart.
                                         // If a start gave generation 5, stopping makes it 6 and
                                         // restarting 7: the old tick finds the flag set again but
                                         // compares 5 with 7 and ends, leaving only the new chain.
                                         if (!v.autoRefresh || v.refreshGeneration != generation) return;
                                     }
                                     // If another load is still running, this returns at once, and
                                     // that load sets the next refresh when it completes.
                                     s.LoadView(f, unit);
                                 });
}

// Records the wish at once and leaves the strip itself to the main thread. A view may be shown
// before its first fill; it then appears with the loading caption. Units that were never created
// are ignored without an event.
void SimulatedAdNetworkB::ShowView(Format f, const std::string& unit, bool show) {
    {
        std::lock_guard guard(lock);
        auto& views = Views(f);
        auto it = views.find(unit);
        if (it == views.end() || !it->second.created) return;
        it->second.shown = show;
    }
    OnMain<SimulatedAdNetworkB>(std::string(show ? "show " : "hide ") + ScreenName(f) + UnitArg(unit),
                                [f, unit, show](SimulatedAdNetworkB& self) {
                                    if (show)
                                        self.DrawView(f, unit);
                                    else
                                        SdkScreens::HideStrip(ScreenName(f), unit);
                                });
}

// Main thread: the strip as the view stands now.
void SimulatedAdNetworkB::DrawView(Format f, const std::string& unit) {
    SdkScreens::Strip strip;
    {
        std::lock_guard guard(lock);
        const AdView& v = Views(f)[unit];
        // The view may have been hidden between the request and this run, and drawing then would
        // bring back a hidden strip.
        if (!v.shown) return;
        strip.kind = ScreenName(f);
        strip.unitId = unit;
        strip.position = v.position;
        strip.custom = v.custom;
        strip.customPoint = {v.x, v.y};
        strip.background = {v.color[0], v.color[1], v.color[2], v.color[3]};
        // A medium rectangle has a fixed size of 300 by 250 points; a banner is 320 wide with its
        // height from the profile.
        strip.sizePoints = f == Format::MRec
                               ? glm::vec2(300, 250)
                               : glm::vec2(320, static_cast<float>(profile.adaptiveBannerHeight));
        // With no fill yet a banner reads "Test banner - loading"; after the third fill it reads
        // "Test banner - ad 3".
        strip.caption = std::string(f == Format::MRec ? "Test medium rectangle" : "Test banner") +
                        (v.loads > 0 ? " - ad " + std::to_string(v.loads) : " - loading");
    }
    // The strip keeps its click callback for as long as it stands, so it holds the network weakly,
    // as the full-screen test ad does.
    std::weak_ptr<SimulatedService> weak = weak_from_this();
    strip.onClick = [weak, f, unit] {
        if (auto s = weak.lock())
            static_cast<SimulatedAdNetworkB&>(*s).Deliver<SimulatedAdNetworkB>(
                "OnAdClickedEvent" + UnitArg(unit), 0, [f, unit](SimulatedAdNetworkB& self) {
                    self.Events(f).OnAdClickedEvent.Invoke(unit, self.Info(f, unit, ""));
                });
    };
    SdkScreens::ShowStrip(std::move(strip));
}

void SimulatedAdNetworkB::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    Call("CreateBanner" + UnitArg(adUnitId) + " position=" + EnumName(position));
    CreateView(Format::Banner, adUnitId, position, false, 0, 0);
}

void SimulatedAdNetworkB::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b,
                                                   float a) {
    Call("SetBannerBackgroundColor" + UnitArg(adUnitId) + " rgba=" + std::to_string(r) + "," +
         std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a));
    bool shown;
    {
        std::lock_guard guard(lock);
        // Creates the record if there is none, so a colour may be set before CreateBanner. That
        // call leaves the colour alone, and the created flag stays false until then.
        AdView& v = banners[adUnitId];
        v.color[0] = r;
        v.color[1] = g;
        v.color[2] = b;
        v.color[3] = a;
        shown = v.shown;
    }
    if (shown)
        OnMain<SimulatedAdNetworkB>("recolour" + UnitArg(adUnitId), [adUnitId](SimulatedAdNetworkB& self) {
            self.DrawView(Format::Banner, adUnitId);
        });
}

void SimulatedAdNetworkB::ShowBanner(const std::string& adUnitId) {
    Call("ShowBanner" + UnitArg(adUnitId));
    ShowView(Format::Banner, adUnitId, true);
}

void SimulatedAdNetworkB::HideBanner(const std::string& adUnitId) {
    Call("HideBanner" + UnitArg(adUnitId));
    ShowView(Format::Banner, adUnitId, false);
}

void SimulatedAdNetworkB::LoadBanner(const std::string& adUnitId) {
    Call("LoadBanner" + UnitArg(adUnitId));
    LoadView(Format::Banner, adUnitId);
}

void SimulatedAdNetworkB::StartBannerAutoRefresh(const std::string& adUnitId) {
    Call("StartBannerAutoRefresh" + UnitArg(adUnitId));
    double period;
    uint64_t generation;
    {
        std::lock_guard guard(lock);
        auto it = banners.find(adUnitId);
        // Starting twice has no effect, so a repeated call does not add a second chain of
        // refreshes.
        if (it == banners.end() || !it->second.created || it->second.autoRefresh) return;
        it->second.autoRefresh = true;
        // A new generation makes any tick left from an earlier start stale. The first refresh
        // comes one full period from now, not at once.
        generation = ++it->second.refreshGeneration;
        period = profile.bannerRefreshSeconds;
    }
    ScheduleRefresh(Format::Banner, adUnitId, generation, period);
}

void SimulatedAdNetworkB::StopBannerAutoRefresh(const std::string& adUnitId) {
    Call("StopBannerAutoRefresh" + UnitArg(adUnitId));
    std::lock_guard guard(lock);
    auto it = banners.find(adUnitId);
    if (it == banners.end() || !it->second.created) return;
    it->second.autoRefresh = false;
    // A tick already posted cannot be taken back, so it is made stale here and ends by itself when
    // it runs.
    ++it->second.refreshGeneration;
}

void SimulatedAdNetworkB::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    Call("CreateMRec" + UnitArg(adUnitId) + " position=" + EnumName(position));
    CreateView(Format::MRec, adUnitId, position, false, 0, 0);
}

void SimulatedAdNetworkB::CreateMRec(const std::string& adUnitId, float x, float y) {
    Call("CreateMRec" + UnitArg(adUnitId) + " at=" + std::to_string(x) + "," + std::to_string(y));
    // The custom flag and the point carry the placement to the strip; the corner is passed along
    // only because a view always has a position.
    CreateView(Format::MRec, adUnitId, AdViewPosition::TopLeft, true, x, y);
}

void SimulatedAdNetworkB::ShowMRec(const std::string& adUnitId) {
    Call("ShowMRec" + UnitArg(adUnitId));
    ShowView(Format::MRec, adUnitId, true);
}

void SimulatedAdNetworkB::HideMRec(const std::string& adUnitId) {
    Call("HideMRec" + UnitArg(adUnitId));
    ShowView(Format::MRec, adUnitId, false);
}

bool SimulatedAdNetworkB::IsTablet() {
    return DeviceServices::Info().Screen().IsTablet();
}

float SimulatedAdNetworkB::GetAdaptiveBannerHeight(float) {
    // The width argument is ignored. A tablet gets 90 whatever the profile says; other devices get
    // the profile's height.
    if (IsTablet()) return 90;
    std::lock_guard guard(lock);
    return static_cast<float>(profile.adaptiveBannerHeight);
}

}  // namespace eng
