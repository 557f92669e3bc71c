/*
 * Draws a settings panel from one table of rows, each with a name, a function that prints its
 * value and a function that steps it. A button press goes to SdkPanel::Step, which changes a copy
 * of the profile in use, hands it to SdkDesktop::Apply, writes the new value to the journal and
 * refreshes the labels. The open view also refreshes itself every half second, so changes made
 * elsewhere show up. Whether the panel may open and which view is open are plain globals without a
 * lock, so all of this belongs on one thread.
 */
#include "engine/sdk/SdkPanel.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sdk/SdkDesktop.h"
#include "engine/sdk/SdkJournal.h"
#include "engine/sdk/SdkScreens.h"
#include "engine/sdk/SdkUi.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedRemoteConfig.h"
#include "engine/ui/Label.h"

namespace eng {

namespace {

using namespace sdk_ui;

constexpr glm::vec4 kPanel{kCard.x, kCard.y, kCard.z, 0.97f};

bool enabled = false;

// One step of a setting: the next value of a list, after the current one.
template <class T>
T Next(const std::vector<T>& values, const T& now) {
    // The match is exact, and the last value wraps to the first. A value that is not in the list,
    // such as a fill rate of 0.7 from a profile file, steps to the first one. The list must not be
    // empty, because front() needs an element.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == now) return values[(i + 1) % values.size()];
    return values.front();
}

std::string Percent(double rate) {
    // Rounded and not cut off, because a product can land just under a whole number: 0.29 * 100 is
    // slightly less than 29 and would otherwise show as 28 %.
    return std::to_string(static_cast<int>(std::lround(rate * 100))) + " %";
}

std::string Range(const SecondsRange& r) {
    auto s = [](double v) {
        std::string t = std::to_string(v);
        // std::to_string gives six decimals, so the trailing zeros go and then a bare point:
        // "0.500000" becomes "0.5", and "10.000000" becomes "10." and then "10". The point stops
        // the trimming, so zeros before it stay.
        t.erase(t.find_last_not_of('0') + 1);
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    return r.min == r.max ? s(r.min) + " s" : s(r.min) + " to " + s(r.max) + " s";
}

std::vector<AdFormatProfile*> Formats(SdkProfile& p) {
    // The pointers lead into `p`, so the list must not outlive it.
    return {&p.networkA.appOpen,      &p.networkA.interstitial, &p.networkA.native, &p.networkB.appOpen,
            &p.networkB.interstitial, &p.networkB.rewarded,     &p.networkB.banner, &p.networkB.mrec};
}

enum class Rewarded { Watched, DuplicateReward, ClosedBeforeReward, DisplayFailure };

Rewarded RewardedNow(const SdkProfile& p) {
    // Three separate rates are read as one choice, and only a rate of 1 counts: a profile with a
    // duplicate reward rate of 0.5 reads as Watched. When several are 1, the order of these tests
    // decides, display failure first.
    if (p.networkB.rewarded.displayFailureRate >= 1) return Rewarded::DisplayFailure;
    if (p.networkB.closeBeforeRewardRate >= 1) return Rewarded::ClosedBeforeReward;
    if (p.networkB.duplicateRewardRate >= 1) return Rewarded::DuplicateReward;
    return Rewarded::Watched;
}

struct Row {
    std::string name;
    std::function<std::string(const SdkProfile&)> value;
    // Steps the profile; an action row changes nothing in it and does its work.
    std::function<void(SdkProfile&)> step;
};

// The rows in the order they are shown. SdkPanel::Step finds a row by its name and takes the first
// match, so names must be unique. CheckLimits runs only when a profile is parsed, so the values
// offered here must keep to its limits by themselves.
const std::vector<Row>& Table() {
    using Status = ConsentService::ConsentStatus;
    using Privacy = ConsentService::PrivacyOptionsRequirementStatus;
    // Built once, on first use. The seed row leaves the profile alone and works on SdkDesktop
    // directly; its seed is unsigned, so one step past 4294967295 gives 0.
    static const std::vector<Row> rows = {
        {"Seed", [](const SdkProfile&) { return std::to_string(SdkDesktop::Seed()); },
         [](SdkProfile&) { SdkDesktop::Reseed(SdkDesktop::Seed() + 1); }},
        {"Service threads", [](const SdkProfile& p) { return EnumName(p.threads.networkB); },
         [](SdkProfile& p) {
             // Network B's mode stands for all the services: it is the one shown and stepped, and
             // the result is written to all five. Services that a profile file set differently
             // therefore fall in line after one press.
             const SdkThreadMode m = Next<SdkThreadMode>(
                 {SdkThreadMode::LockstepWorker, SdkThreadMode::FreeWorker, SdkThreadMode::MainLoop},
                 p.threads.networkB);
             for (SdkThreadMode* t : {&p.threads.networkA, &p.threads.networkB, &p.threads.consent,
                                      &p.threads.remoteConfig, &p.threads.attribution})
                 *t = m;
         }},
        {"Network A start", [](const SdkProfile& p) { return EnumName(p.networkA.initialize); },
         [](SdkProfile& p) {
             p.networkA.initialize = Next<InitOutcome>({InitOutcome::Succeed, InitOutcome::SucceedWithoutMap,
                                                        InitOutcome::Fail, InitOutcome::Silent},
                                                       p.networkA.initialize);
         }},
        {"Network A fill", [](const SdkProfile& p) { return Percent(p.networkA.interstitial.fillRate); },
         [](SdkProfile& p) {
             // The interstitial rate stands for the three formats. Separate rates from a profile
             // file are replaced by the common one at the first step.
             const double r = Next<double>({1, 0.9, 0.5, 0}, p.networkA.interstitial.fillRate);
             for (AdFormatProfile* f : {&p.networkA.appOpen, &p.networkA.interstitial, &p.networkA.native})
                 f->fillRate = r;
         }},
        {"Network B start", [](const SdkProfile& p) { return EnumName(p.networkB.initialize); },
         [](SdkProfile& p) {
             // SucceedWithoutMap is left out on purpose of validity: CheckLimits refuses it for
             // network B.
             p.networkB.initialize = Next<InitOutcome>(
                 {InitOutcome::Succeed, InitOutcome::Fail, InitOutcome::Silent}, p.networkB.initialize);
         }},
        {"Network B fill", [](const SdkProfile& p) { return Percent(p.networkB.rewarded.fillRate); },
         [](SdkProfile& p) {
             const double r = Next<double>({1, 0.9, 0.5, 0}, p.networkB.rewarded.fillRate);
             for (AdFormatProfile* f : {&p.networkB.appOpen, &p.networkB.interstitial, &p.networkB.rewarded,
                                        &p.networkB.banner, &p.networkB.mrec})
                 f->fillRate = r;
         }},
        {"Ad load time", [](const SdkProfile& p) { return Range(p.networkB.rewarded.loadLatencySeconds); },
         [](SdkProfile& p) {
             // The upper end of the range picks the next one, so the cycle is 0, then 0.5 to 2,
             // then 3 to 6, then 0 again. Ranges from a file fit in by the same test: 1 to 2.5 has
             // an upper end of 2.5, which is not below 2.5, and so steps to 0.
             const double now = p.networkB.rewarded.loadLatencySeconds.max;
             const SecondsRange next = now < 0.1   ? SecondsRange{0.5, 2}
                                       : now < 2.5 ? SecondsRange{3, 6}
                                                   : SecondsRange{0, 0};
             for (AdFormatProfile* f : Formats(p)) f->loadLatencySeconds = next;
         }},
        {"Rewarded ad",
         [](const SdkProfile& p) {
             switch (RewardedNow(p)) {
                 case Rewarded::Watched:
                     return std::string("watched");
                 case Rewarded::DuplicateReward:
                     return std::string("rewards twice");
                 case Rewarded::ClosedBeforeReward:
                     return std::string("closed before the reward");
                 case Rewarded::DisplayFailure:
                     return std::string("fails to display");
             }
             return std::string();
         },
         [](SdkProfile& p) {
             const Rewarded next = Next<Rewarded>({Rewarded::Watched, Rewarded::DuplicateReward,
                                                   Rewarded::ClosedBeforeReward, Rewarded::DisplayFailure},
                                                  RewardedNow(p));
             // All three rates are written each time, so at most one is 1 and RewardedNow reads
             // back the choice just made. Were the old rate left at 1, it could win the tests
             // there and the row would stick.
             p.networkB.duplicateRewardRate = next == Rewarded::DuplicateReward ? 1 : 0;
             p.networkB.closeBeforeRewardRate = next == Rewarded::ClosedBeforeReward ? 1 : 0;
             p.networkB.rewarded.displayFailureRate = next == Rewarded::DisplayFailure ? 1 : 0;
         }},
        {"Test ad countdown",
         [](const SdkProfile& p) {
             // One number passed as both ends, which Range prints as a single value: "5 s".
             return Range({p.fullScreen.countdownSeconds, p.fullScreen.countdownSeconds});
         },
         [](SdkProfile& p) {
             p.fullScreen.countdownSeconds = Next<double>({5, 2, 10}, p.fullScreen.countdownSeconds);
         }},
        {"Test ad viewer",
         [](const SdkProfile& p) {
             return p.fullScreen.viewerCloseAfterSeconds < 0 ? std::string("a person closes it")
                                                             : std::string("closes it by itself");
         },
         [](SdkProfile& p) {
             // Any negative value means that nobody closes the ad automatically. The step does not
             // remember a custom delay: 3 becomes -1, and the next press gives 1.
             p.fullScreen.viewerCloseAfterSeconds = p.fullScreen.viewerCloseAfterSeconds < 0 ? 1 : -1;
         }},
        {"Pause the game during ads",
         [](const SdkProfile& p) { return std::string(p.fullScreen.pausesGame ? "yes" : "no"); },
         [](SdkProfile& p) { p.fullScreen.pausesGame = !p.fullScreen.pausesGame; }},
        {"Consent", [](const SdkProfile& p) { return EnumName(p.consent.status); },
         [](SdkProfile& p) {
             p.consent.status = Next<Status>({Status::NotRequired, Status::Required}, p.consent.status);
         }},
        {"Consent answer", [](const SdkProfile& p) { return EnumName(p.consent.answer); },
         [](SdkProfile& p) {
             p.consent.answer = Next<ConsentAnswer>({ConsentAnswer::Ask, ConsentAnswer::Consent,
                                                     ConsentAnswer::Refuse, ConsentAnswer::FormError},
                                                    p.consent.answer);
         }},
        {"Forget the consent answer", [](const SdkProfile&) { return std::string("press"); },
         [](SdkProfile&) {
             // An action row: the profile copy stays as it was, though Step still applies it and
             // writes the journal line. The pointer is null when a test double fills the slot, and
             // the press then forgets nothing.
             if (SimulatedConsent* c = SdkDesktop::Consent()) c->ForgetAnswer();
         }},
        {"Privacy options", [](const SdkProfile& p) { return EnumName(p.consent.privacyOptions); },
         [](SdkProfile& p) {
             p.consent.privacyOptions =
                 Next<Privacy>({Privacy::NotRequired, Privacy::Required}, p.consent.privacyOptions);
         }},
        {"Analytics dependencies", [](const SdkProfile& p) { return EnumName(p.analytics.dependencyStatus); },
         [](SdkProfile& p) {
             p.analytics.dependencyStatus = Next<DependencyStatus>(
                 {DependencyStatus::Available, DependencyStatus::UnavailableUpdateRequired,
                  DependencyStatus::UnavailableOther},
                 p.analytics.dependencyStatus);
         }},
        {"Remote fetch",
         [](const SdkProfile& p) {
             // A faulted fetch also shows its reason, since two steps of the cycle are both
             // Faulted and would otherwise look alike.
             if (p.remoteConfig.fetchTask != TaskStatus::Faulted) return EnumName(p.remoteConfig.fetchTask);
             return "Faulted, " + EnumName(p.remoteConfig.failureReason);
         },
         [](SdkProfile& p) {
             using S = RemoteConfigService::LastFetchStatus;
             using R = RemoteConfigService::FetchFailureReason;
             // The cycle is Completed, Faulted with Error, Faulted with Throttled, Canceled and
             // back to Completed. Each step assigns the whole record, so that task, status and
             // reason change together and no mixed state is left. The server values and the fetch
             // latency are carried over. The values are given by position, so they depend on the
             // order of the record's members.
             auto& rc = p.remoteConfig;
             if (rc.fetchTask == TaskStatus::Completed) {
                 rc = {rc.serverValues,
                       TaskStatus::Faulted,
                       S::Failure,
                       R::Error,
                       0,
                       rc.fetchLatencySeconds,
                       true};
             } else if (rc.fetchTask == TaskStatus::Faulted && rc.failureReason == R::Error) {
                 rc = {rc.serverValues,
                       TaskStatus::Faulted,
                       S::Failure,
                       R::Throttled,
                       3600,
                       rc.fetchLatencySeconds,
                       true};
             } else if (rc.fetchTask == TaskStatus::Faulted) {
                 // Reached for a faulted fetch with any reason but Error, so a profile that starts
                 // with some other reason also moves on from here.
                 rc = {rc.serverValues,
                       TaskStatus::Canceled,
                       S::Pending,
                       R::Invalid,
                       0,
                       rc.fetchLatencySeconds,
                       true};
             } else {
                 // Canceled ends up here and closes the cycle.
                 rc = {rc.serverValues,
                       TaskStatus::Completed,
                       S::Success,
                       R::Invalid,
                       0,
                       rc.fetchLatencySeconds,
                       true};
             }
         }},
        {"Push the server values as an update", [](const SdkProfile&) { return std::string("press"); },
         [](SdkProfile& p) {
             if (SimulatedRemoteConfig* rc = SdkDesktop::RemoteConfig())
                 rc->PushUpdate(p.remoteConfig.serverValues);
         }},
        {"Review", [](const SdkProfile& p) { return EnumName(p.review.launchResult); },
         [](SdkProfile& p) {
             const ReviewErrorCode r = Next<ReviewErrorCode>(
                 {ReviewErrorCode::NoError, ReviewErrorCode::InternalError}, p.review.launchResult);
             // The row shows the launch result alone, but both stages get the same value, so a
             // request result that differed before is brought into line.
             p.review.requestResult = p.review.launchResult = r;
         }},
    };
    return rows;
}

std::string RowText(const Row& row) {
    // Reads the profile in use and not a copy being stepped, so a text made after Apply shows what
    // SdkDesktop now holds.
    return row.name + ": " + row.value(SdkDesktop::Profile());
}

// The panel: its rows' labels follow the profile, the journal's latest lines follow the journal.
class SdkPanelView final : public Behaviour {
    ENG_TYPE(SdkPanelView, Behaviour)
public:
    // labels[i] belongs to Table()[i]; Open adds them in table order and Refresh pairs them by
    // index.
    std::vector<Ref<Label>> labels;
    Ref<Label> journal;
    double sinceRefresh = 0;

    void Refresh() {
        for (size_t i = 0; i < labels.size() && i < Table().size(); ++i)
            if (Label* l = labels[i].Get()) l->SetText(RowText(Table()[i]));
        if (Label* j = journal.Get()) {
            const auto entries = SdkJournal::Entries();
            std::string text;
            // The last six entries: with 10 held it starts at index 4. The size is compared before
            // subtracting because it is unsigned, and a shorter journal would wrap to a huge
            // index.
            const size_t from = entries.size() > 6 ? entries.size() - 6 : 0;
            for (size_t i = from; i < entries.size(); ++i) text += entries[i].Text() + "\n";
            j->SetText(text);
        }
    }
    void Update() override {
        // Unscaled time, so the panel goes on refreshing while the game's own time is slowed or
        // stopped.
        sinceRefresh += Time::unscaledDeltaTime();
        if (sinceRefresh >= 0.5) {
            sinceRefresh = 0;
            Refresh();
        }
    }
};

Ref<SdkPanelView> panel;

// Does not look for a panel that is already open; Toggle makes sure there is none before calling.
void Open() {
    GameObject* root = Root("SdkPanel", SdkScreens::kSortingOrder + 30, true);
    RectTransform* frame = Node(root, "Frame", {0, 0}, {0, 1}, {12, 12}, {612, -12});
    Fill(frame, kPanel);
    GameObject* f = frame->gameObject();
    Text(Node(f, "Title", {0, 1}, {1, 1}, {16, -44}, {-130, -8}), "Simulated services (F9)", 24, kInk,
         TextAnchor::MiddleLeft);
    auto* view = root->AddComponent<SdkPanelView>();
    const float rowHeight = 26;
    for (size_t i = 0; i < Table().size(); ++i) {
        // Measured down from the frame's top edge: row 0 starts at -52 and row 3 at -130. Each row
        // is 24 high, which leaves a gap of 2.
        const float top = -52 - rowHeight * static_cast<float>(i);
        // Copied so that the button's callback can hold the name by value; the callback runs long
        // after this loop has ended.
        const std::string name = Table()[i].name;
        GameObject* row = Node(f, name, {0, 1}, {1, 1}, {16, top - rowHeight + 2}, {-16, top})->gameObject();
        view->labels.push_back(
            Text(Node(row, "Value", {0, 0}, {1, 1}, {0, 0}, {-96, 0}), "", 17, kInk, TextAnchor::MiddleLeft));
        MakeButton(
            row, "Change", "Change", {1, 0.5f}, {-44, 0}, {88, rowHeight - 2}, kCalm,
            [name] { SdkPanel::Step(name); }, 16);
    }
    MakeButton(
        f, "Close", "Close", {1, 1}, {-67, -27}, {102, 34}, kCalm, [] { SdkPanel::Toggle(); }, 18);
    view->journal = Text(Node(f, "Journal", {0, 0}, {1, 0}, {16, 12}, {-16, 150}), "", 13, kSoftInk,
                         TextAnchor::LowerLeft);
    view->journal->wordWrap = false;
    // The labels were made empty; without this they would stay blank for the first half second.
    view->Refresh();
    panel = view;
}

class SdkPanelKey final : public Subsystem {
public:
    SdkPanelKey() {
        // The hook reads `enabled` at each press and holds no pointer to this object, so the panel
        // can be attached first and enabled later.
        Runtime::Current().AddPhaseHook(FramePhase::Input, [] {
            if (enabled && Input::GetKeyDown(KeyCode::F9)) SdkPanel::Toggle();
        });
    }
};

}  // namespace

void SdkPanel::SetEnabled(bool on) {
    enabled = on;
    // The flag is already off here, which is fine: with a panel showing, Toggle takes its closing
    // branch, and that branch does not look at the flag.
    if (!on && Showing()) Toggle();
}

bool SdkPanel::Enabled() {
    return enabled;
}

void SdkPanel::Attach(Runtime& runtime) {
    // The result is not needed: asking for the subsystem is what brings it into being, and its
    // constructor adds the key hook.
    runtime.Get<SdkPanelKey>();
}

void SdkPanel::Toggle() {
    if (SdkPanelView* v = panel.Get()) {
        Destroy(v->gameObject());
        // Cleared at once, so Showing is false from here on, whenever the object itself goes.
        panel = nullptr;
        return;
    }
    if (enabled) Open();
}

bool SdkPanel::Showing() {
    return panel.Get() != nullptr;
}

std::vector<std::string> SdkPanel::Rows() {
    std::vector<std::string> out;
    for (const Row& row : Table()) out.push_back(RowText(row));
    return out;
}

bool SdkPanel::Step(const std::string& rowName) {
    for (const Row& row : Table()) {
        if (row.name != rowName) continue;
        // A copy, because the row edits it in place and SdkDesktop should receive the change as
        // one whole profile. Neither an open panel nor the enabled flag is needed, so tests can
        // step rows directly.
        SdkProfile profile = SdkDesktop::Profile();
        row.step(profile);
        SdkDesktop::Apply(profile);
        // After Apply, so the line carries the new value: from 100 %, a step writes "Network B
        // fill: 90 %".
        SdkJournal::RecordCall("panel", RowText(row));
        if (SdkPanelView* v = panel.Get()) v->Refresh();
        return true;
    }
    return false;
}

}  // namespace eng
