/*
 * Sets up storage, the random seed, signals, window, input and renderer in that order, then boots
 * the game and steps it until a frame count or a quit ends the loop. With a window, RunWindow
 * polls events, steps, draws, takes screenshots and presents; without one, Run loops itself at the
 * fixed step. Both paths end with the quit message, then the shutdown callback, then the choice of
 * exit code. A quit travels through file-level atomics that both loops poll between frames, so a
 * frame in progress is finished first.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/net/NetServices.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Atomic because the signal handler writes it while a loop may be reading it.
std::atomic<bool> quitRequested{false};
std::atomic<int> quitExitCode{0};
std::string dataPath;
int frameRateTarget = -1;
// True only while RunWindow runs with a GlRenderer; RequestScreenshot refuses at any other time,
// boot included.
bool windowDraws = false;
std::vector<std::string> requestedShots;

// Sets a flag and nothing more, as little else is allowed in a signal handler; the loops act on it
// at their next check.
void OnSignal(int) {
    quitRequested = true;
}

// Takes the whole text or fails: "12" gives 12, while "12a", an empty text and a number too large
// for long long are refused. `out` may be changed even on failure, so callers read it only after
// true.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno and does not clear it on success, so a stale
    // value would look like a failure.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is no number. The outputs are written only once both halves have passed.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The steady clock is not moved by changes to the system time, so differences between two calls
// are real elapsed time.
double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs frames in the window until the count, a close or a quit request.
void RunWindow(const AppOptions& options, Runtime& runtime, Window& window, Renderer& renderer,
               const std::shared_ptr<SdlInputSource>& input, bool& shotWritten) {
    AppLifecycle life(runtime, *input);
    double last = Seconds();
    int frame = 0;
    while (options.frames < 0 || frame < options.frames) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The size is read back from the window and given to both input and UI, so touches and
            // layout follow the same dimensions. The event still goes on to the handlers below.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                window.Size(w, h);
                input->SetWindowSize(w, h);
                UiSystem::Get().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
            }
            if (!life.Handle(e)) input->Handle(e);
        }
        // Checked after the events and before the step, so a close just received runs no further
        // frame.
        if (quitRequested || life.quitRequested()) break;
        if (life.paused()) {
            // Nothing runs while paused; waiting for the next event keeps the CPU idle.
            SDL_WaitEventTimeout(nullptr, 100);
            // Without this the whole pause would count as the first frame after resuming. A paused
            // pass also leaves `frame` alone, so it does not use up the frame count. The 100 ms
            // limit on the wait lets a signal be noticed when no event comes.
            last = Seconds();
            continue;
        }
        double now = Seconds();
        runtime.Step(Application::WindowFrameDelta(options, now - last));
        // Takes the time from before the step, so this frame's drawing and any sleep below are
        // part of the next delta.
        last = now;
        int w = 0, h = 0;
        window.Size(w, h);
        renderer.DrawFrame(w, h);
        // The list is emptied as it is taken, so each request is written from one frame only.
        for (const std::string& file : std::exchange(requestedShots, {})) renderer.SaveScreenshot(file);
        // Read back before the swap, while the back buffer still holds this
        // frame; a run quitting by itself shows its last frame too.
        const bool lastFrame = frame + 1 == options.frames || quitRequested || life.quitRequested();
        if (lastFrame && !options.screenshot.empty() && !shotWritten)
            shotWritten = renderer.SaveScreenshot(options.screenshot);
        window.Present();
        if (frame == 0) {
            // The sound device opens once the first frame is on screen; the
            // time it takes is not game time.
            AudioSystem::Get().OpenDevice();
            last = Seconds();
        }
        // Without vsync nothing else holds the loop back, so it sleeps for what is left of 1/60 s:
        // a frame that took 5 ms waits about 11.7 ms. A fixed-step run skips this and goes as fast
        // as it draws.
        if (!window.vsync() && !options.fixedStep) {
            double spare = Application::kFixedFrame - (Seconds() - now);
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
        ++frame;
    }
}

// Temporary files of saves a killed run left, in the data folder and its
// folders: removed before anything is read or written there.
void RemoveUnfinishedSaves(const std::string& folder) {
    int removed = AtomicFile::RemoveLeftoversIn(folder);
    std::error_code ec;
    // Goes one level down only and skips symbolic links, so the clean-up does not follow a link
    // out of the data folder. A folder that cannot be listed ends the loop through `ec` instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code typeError; it->is_directory(typeError) && !it->is_symlink(typeError))
            removed += AtomicFile::RemoveLeftoversIn(it->path());
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left by unfinished saves in " +
                  folder);
}

// The quit's saves are one moment's: each save file is written once, together.
void SendQuit(Runtime& runtime) {
    // Lives until the end of the function, so the batch covers everything saved while the quit
    // message is handled.
    SaveStore::Batch quitSaves(StorageServices::Saves());
    runtime.SendApplicationQuit();
}

}  // namespace

std::string Application::Usage(const AppOptions& defaults) {
    const std::string size = std::to_string(defaults.width) + "x" + std::to_string(defaults.height);
    return "usage: isles [--headless] [--frames N] [--seed S] [--data-dir DIR]\n"
           "             [--screenshot FILE] [--size WxH] [--fixed-step] [--help]\n"
           "  --headless         run without a window (also the case when there is no display)\n"
           "  --frames N         run N frames, then quit\n"
           "  --seed S           seed the random generator\n"
           "  --data-dir DIR     folder for saves (default: ~/.local/share/six-isles)\n"
           "  --screenshot FILE  write the last frame to FILE as a PNG (after --frames N, default 1,\n"
           "                     or when the run quits first)\n"
           "  --size WxH         window size in pixels (default: " +
           size +
           ")\n"
           "  --fixed-step       in a window, every frame is 1/60 s of game time however long it takes\n";
}

// Reads left to right, so a repeated option keeps its last value. Options read before an error
// stay changed.
bool Application::ParseArguments(const std::vector<std::string>& args, AppOptions& options,
                                 std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it as an option too. The next
        // argument is taken whatever it looks like: "--frames --seed" tries "--seed" as the count
        // and fails there.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--fixed-step") {
            options.fixedStep = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The upper bound keeps the cast to int exact. Zero is accepted and runs no frames.
            if (!ParseInt(v, n) || n < 0 || n > 1'000'000'000) {
                error = "--frames needs a count, not '" + v + "'";
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The limit is the largest uint32_t, so the cast below loses nothing.
            if (!ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFLL) {
                error = "--seed needs a number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            options.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder name";
                return false;
            }
            options.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshot = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT from 1 to 16384, not '" + v + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A screenshot is of a finished frame, so a run that takes one ends.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return true;
}

bool Application::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

float Application::FrameDelta(double realSeconds) {
    // A clock that steps back (or a zero-length frame) still moves the game a little.
    return static_cast<float>(std::clamp(realSeconds, 0.001, static_cast<double>(kMaxFrame)));
}

float Application::WindowFrameDelta(const AppOptions& options, double realSeconds) {
    return options.fixedStep ? kFixedFrame : FrameDelta(realSeconds);
}

bool Application::RequestScreenshot(const std::string& file) {
    if (!windowDraws || file.empty()) return false;
    requestedShots.push_back(file);
    return true;
}

int Application::Run(const AppOptions& options, const std::function<void(Runtime&)>& boot,
                     const std::function<int(Runtime&)>& shutdown) {
    // Cleared before boot, so a quit from an earlier run is forgotten but one asked for during
    // boot ends this run before its first frame.
    quitRequested = false;
    quitExitCode = 0;
    // The storage module owns the folder; saves, preferences and files all go there.
    dataPath = options.dataDir.empty() ? DataFolder::DefaultPath() : options.dataDir;
    if (!DataFolder::Set(dataPath)) return 1;
    RemoveUnfinishedSaves(dataPath);
    // Tests whether a seed was given, not its value, so seed 0 counts. It comes before the runtime
    // and boot, so random draws made there follow from it.
    if (options.seed) Random::InitState(*options.seed);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Made before the runtime, so it ends after it: the requests the game
    // left in flight stop, and their threads end, before anything they use
    // goes (a quit during the loading screen's time fetch was a crash).
    struct StopRequests {
        ~StopRequests() { NetServices::AbortRequests(); }
    } stopRequests;
    Runtime runtime;
    std::unique_ptr<Window> window;
    if (!options.headless) window = Window::Open("Six Isles", options.width, options.height);
    std::shared_ptr<SdlInputSource> input;
    std::unique_ptr<Renderer> renderer;
    int screenW = options.width, screenH = options.height;
    if (window) {
        input = std::make_shared<SdlInputSource>();
        // Replaces the requested size with the one the window really has, which may differ; input
        // and UI both get the real one.
        window->Size(screenW, screenH);
        input->SetWindowSize(screenW, screenH);
        InputSystem::Get().SetSource(input);
        auto gl = std::make_unique<GlRenderer>();
        if (gl->Init())
            renderer = std::move(gl);
        else
            Log::Error("No GL renderer; the window stays blank");
    }
    // Covers a run without a window and a failed GL start, so the code below can use `renderer`
    // without a null check.
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    UiSystem::Get().SetScreenSize({static_cast<float>(screenW), static_cast<float>(screenH)});
    boot(runtime);
    bool shotWritten = false;
    requestedShots.clear();
    // A headless run, or one whose window did not open, skips this block and uses the fixed-step
    // loop below.
    if (window) {
        windowDraws = dynamic_cast<GlRenderer*>(renderer.get()) != nullptr;
        RunWindow(options, runtime, *window, *renderer, input, shotWritten);
        windowDraws = false;
        requestedShots.clear();
        if (!options.screenshot.empty() && !shotWritten && options.frames == 0)
            renderer->SaveScreenshot(options.screenshot);  // logs that nothing was drawn
        else if (!options.screenshot.empty() && !shotWritten)
            Log::Error("Screenshot '" + options.screenshot + "' not written: the run ended early");
        SendQuit(runtime);
        const int shutdownCode = shutdown ? shutdown(runtime) : 0;
        renderer.reset();  // GL objects go while the context is still current
        // The code given to Quit wins over the shutdown callback's, and a missing screenshot
        // counts last: Quit(3) with a shutdown that returns 2 exits with 3.
        if (quitExitCode != 0) return quitExitCode;
        if (shutdownCode != 0) return shutdownCode;
        return options.screenshot.empty() || shotWritten ? 0 : 1;
    }
    // A bounded run goes as fast as it can; an open-ended one keeps to real time.
    const bool paced = options.frames < 0;
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (quitRequested) break;
        runtime.Step(kFixedFrame);
        renderer->DrawFrame(options.width, options.height);
        if (paced) {
            // The deadline moves by a fixed amount instead of restarting from now, so a 20 ms
            // frame is made up by a shorter wait after the next one, and the average stays near 60
            // frames a second.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // Headless runs draw no pixels: asking for a picture there fails loudly.
    if (!options.screenshot.empty()) shotWritten = renderer->SaveScreenshot(options.screenshot);
    SendQuit(runtime);
    const int shutdownCode = shutdown ? shutdown(runtime) : 0;
    if (quitExitCode != 0) return quitExitCode;
    if (shutdownCode != 0) return shutdownCode;
    return options.screenshot.empty() || shotWritten ? 0 : 1;
}

void Application::Quit(int exitCode) {
    int none = 0;
    // Stores the code only while it is still 0: Quit(2) then Quit(3) leaves 2, and Quit(0) then
    // Quit(2) gives 2. It is stored before the flag, so a loop that sees the flag finds the code
    // in place.
    if (exitCode != 0) quitExitCode.compare_exchange_strong(none, exitCode);
    quitRequested = true;
}
bool Application::IsQuitting() {
    return quitRequested;
}
// Empty until Run has chosen the folder.
const std::string& Application::persistentDataPath() {
    return dataPath;
}
int Application::targetFrameRate() {
    return frameRateTarget;
}
void Application::SetTargetFrameRate(int fps) {
    frameRateTarget = fps;
}

}  // namespace eng
