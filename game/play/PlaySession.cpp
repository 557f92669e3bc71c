/*
 * Runs one scripted play from command line to exit code. ParseArguments fills the options, Load
 * reads the script, PrepareWorld swaps in fixed services, Start hooks the driver into the frame
 * loop, Finish closes the report, and RestoreWorld undoes the swap; they are meant to be called in
 * that order. Each frame the Input hook advances both clocks and steps the driver, then the Render
 * hook lets the report watch and prints a hash when one is due. The driver and Finish share one
 * report, so its failure text decides the exit code.
 */
#include "game/play/PlaySession.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/device/DesktopDeviceInfo.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetServices.h"
#include "game/play/OfflineHttp.h"
#include "game/play/PlayDriver.h"
#include "game/play/StateHash.h"

namespace {

// Every scripted run starts on the same morning, so day checks and timed
// rewards meet the same dates.
eng::DateTime PlayStartDate() {
    // Dereferenced without a check because the constant fields form a valid date; other values
    // here must do so too.
    return *eng::DateTime::TryCreate(2026, 1, 5, 9, 0, 0);
}

}  // namespace

// Works on a copy: `args` is replaced only on success, so a failed call leaves it whole, though
// `options` may be partly filled. A flag given twice keeps its last value.
bool PlaySession::ParseArguments(std::vector<std::string>& args, PlayOptions& options, std::string& error) {
    std::vector<std::string> rest;
    bool reportAsked = false, hashAsked = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--play" && a != "--report" && a != "--hash-every") {
            rest.push_back(a);
            continue;
        }
        // An empty value is refused too, which lets an empty `options.script` mean that --play was
        // not given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return false;
        }
        // `a` still refers to the flag after the index moves on, since `args` is not changed
        // inside the loop.
        const std::string& v = args[++i];
        if (a == "--play") {
            options.script = v;
        } else if (a == "--report") {
            options.report = v;
            reportAsked = true;
        } else {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it, so an old error would
            // otherwise reject a good number. "60" is taken whole, while "60f" stops at the f and
            // is refused. The upper bound keeps the cast to int in range.
            errno = 0;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (errno != 0 || end == nullptr || *end != '\0' || n < 1 || n > 1'000'000'000) {
                error = "--hash-every needs a count of frames from 1, not '" + v + "'";
                return false;
            }
            options.hashEvery = static_cast<int>(n);
            hashAsked = true;
        }
    }
    // Checked after the loop so that the flags may come in any order.
    if ((reportAsked || hashAsked) && options.script.empty()) {
        error = std::string(reportAsked ? "--report" : "--hash-every") + " needs --play";
        return false;
    }
    args = std::move(rest);
    return true;
}

std::string PlaySession::Usage() {
    return "  --play SCRIPT      play the game by the script (tests/play/*.play), headless and as fast as it "
           "goes\n"
           "  --report FILE      with --play: write the run's report (JSON) at the end\n"
           "  --hash-every N     with --play: print the state hash every N frames (\"hash FRAME HEX\")\n";
}

PlaySession::PlaySession(PlayOptions options) : options(std::move(options)) {}

// Defined here, where PlayDriver is a complete type, because the unique_ptr member must be able to
// delete it. It does not call RestoreWorld; that stays with the caller.
PlaySession::~PlaySession() = default;

// The report's place is tested before the script is read, and the first problem found is the one
// told.
bool PlaySession::Load(std::string& error) {
    if (!options.report.empty() && !ReportCanBeWritten(options.report, error)) return false;
    if (!PlayScript::Load(options.script, script, error)) return false;
    if (script.steps.empty()) {
        error = "the play script '" + options.script + "' has no steps";
        return false;
    }
    return true;
}

bool PlaySession::ReportCanBeWritten(const std::string& report, std::string& error) {
    // Found out before the play, not after it.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(report);
    // A bare name such as "run.json" has no parent path, so the current folder is tested in its
    // place.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // With the error code passed, a path that cannot be examined gives false instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        error = "the report's folder '" + folder.string() + "' does not exist";
        return false;
    }
    if (fs::is_directory(file, ec)) {
        error = "the report '" + report + "' is a folder";
        return false;
    }
    // Asks about the folder, as the report may not exist yet. Finish still handles a write that
    // fails later.
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "the report's folder '" + folder.string() + "' cannot be written";
        return false;
    }
    return true;
}

// The session keeps its own pointers to both clocks because the Input hook of Start has to advance
// them.
void PlaySession::PrepareWorld() {
    clock = std::make_shared<eng::ManualClock>();
    deviceClock = std::make_shared<eng::FixedDeviceClock>(PlayStartDate());
    eng::Services::SetClock(clock);
    eng::Services::SetDeviceClock(deviceClock);
    eng::NetServices::SetHttp(std::make_shared<OfflineHttp>());
    eng::NetServices::SetReachability(std::make_shared<eng::FixedReachability>(true));
    // The desktop's answers, but one language whatever the machine's locale,
    // so the texts a script reads and the language saved are the same everywhere.
    eng::DesktopDeviceInfo desktop;
    auto device = std::make_shared<eng::FixedDeviceInfo>();
    device->appVersion = desktop.AppVersion();
    device->productName = desktop.ProductName();
    device->appIdentifier = desktop.AppIdentifier();
    device->platform = desktop.Platform();
    device->language = eng::DeviceLanguage::English;
    device->refreshRate = desktop.DisplayRefreshRate();
    // A constant size in place of the machine's screen, so screen fractions lead to the same
    // pixels in each run.
    device->screen = eng::DesktopDeviceInfo::kHeadlessScreen;
    eng::DeviceServices::SetInfo(device);
    worldPrepared = true;
}

// The flag makes a second call, or one without PrepareWorld, do nothing, so services set by
// someone else are not cleared.
void PlaySession::RestoreWorld() {
    if (!worldPrepared) return;
    eng::Services::SetClock(nullptr);
    eng::Services::SetDeviceClock(nullptr);
    eng::NetServices::SetHttp(nullptr);
    eng::NetServices::SetReachability(nullptr);
    eng::DeviceServices::SetInfo(nullptr);
    worldPrepared = false;
}

void PlaySession::Start(eng::Runtime& runtime) {
    // The input system's own hook first, so what the script queues in a
    // frame reaches the game in the next one, every run alike.
    eng::InputSystem::Get();
    // Made before the hooks, which use it without a null check. They also hold the addresses of
    // this session and the runtime, so both must outlive the last frame.
    driver = std::make_unique<PlayDriver>(script, eng::Input::Scripted(), &playReport);
    playReport.Begin();
    hooks.push_back(runtime.AddPhaseHook(eng::FramePhase::Input, [this, &runtime] {
        // Unscaled time, so the clocks keep moving when the game slows or pauses its own. Sixty
        // frames of 1/60 s move both on by one second. They advance before the driver steps, so
        // the step meets this frame's time.
        const double step = runtime.clock.unscaledDelta;
        if (clock) clock->Advance(step);
        if (deviceClock) deviceClock->Advance(eng::TimeSpan::FromSeconds(step));
        driver->Step();
        if (driver->finished()) eng::Application::Quit();
    }));
    hooks.push_back(runtime.AddPhaseHook(eng::FramePhase::Render, [this, &runtime] { OnFrameEnd(runtime); }));
}

void PlaySession::OnFrameEnd(eng::Runtime& runtime) {
    playReport.Watch();
    const int64_t frame = runtime.clock.frame;
    // The test for zero comes first and guards the remainder. With 60, hashes come at frames 60,
    // 120 and so on.
    if (options.hashEvery > 0 && frame % options.hashEvery == 0) {
        lines.push_back("hash " + std::to_string(frame) + " " + StateHash::Hex(StateHash::Compute()));
        std::printf("%s\n", lines.back().c_str());
    }
}

int PlaySession::Finish(eng::Runtime& runtime) {
    (void)runtime;
    playReport.script = options.script;
    // No driver means Start was never reached, which counts as a failure.
    playReport.failure = driver ? driver->failureText() : "the game did not start";
    playReport.quit = driver && driver->quitAsked();
    // Catches a run ended from outside, for example by a frame limit, and only when the driver has
    // no failure of its own to tell.
    if (playReport.failure.empty() && driver && !driver->finished())
        playReport.failure =
            "the run stopped at frame " + std::to_string(driver->framesRun()) + " before the script ended";
    // End comes before the last hash line, which takes its frame count and hash from the report,
    // and after the failure and quit fields are set.
    playReport.End(DataFolderSnapshot::Take());
    lines.push_back("hash " + std::to_string(playReport.frames) + " " + StateHash::Hex(playReport.stateHash));
    std::printf("%s\n", lines.back().c_str());
    std::fflush(stdout);
    int code = playReport.failure.empty() ? 0 : 1;
    if (!options.report.empty()) {
        std::string error;
        // A report that cannot be written turns the code to 1 even when the script passed, but
        // does not become the play's failure text.
        if (!playReport.Write(options.report, error)) {
            eng::Log::Error(error);
            code = 1;
        }
    }
    if (!playReport.failure.empty()) eng::Log::Error("Play failed: " + playReport.failure);
    return code;
}
