// The application: command-line options, the frame loop (headless with a
// fixed step, or a window stepped with real time), and pause, resume and quit.
// app/main.cpp hands it the game's boot function.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Runtime;

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::optional<uint32_t> seed;
    std::string dataDir;
    // Written as a PNG after the last frame; a run that cannot write it fails.
    std::string screenshot;
    // Window size; the default is phone-shaped, portrait.
    int width = 540;
    int height = 960;
    // A window's frames step the game by the fixed frame, however long they
    // take to draw, and run as fast as they draw: a scripted play in a window
    // then plays as it does headless.
    bool fixedStep = false;
    bool help = false;
};

class Application {
public:
    static constexpr float kFixedFrame = 1.0f / 60.0f;
    // A window frame's delta never exceeds this, so a stall does not leap the game ahead.
    static constexpr float kMaxFrame = 0.1f;

    // False (with `error` set) on an unknown or malformed option.
    static bool ParseArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);
    // The options' help, naming the window size of `defaults`.
    static std::string Usage(const AppOptions& defaults = {});
    // The real time a window frame took, as the delta the frame is stepped with.
    static float FrameDelta(double realSeconds);
    // What a window frame steps the game by: the fixed frame under
    // `fixedStep`, else the real time it took.
    static float WindowFrameDelta(const AppOptions& options, double realSeconds);

    // Runs until the frame count is reached or Quit is called; returns the exit code.
    // `shutdown` runs after the quit message, while the world still stands (a
    // run's report reads what the quit saved); a non-zero return becomes the exit code.
    static int Run(const AppOptions& options, const std::function<void(Runtime&)>& boot,
                   const std::function<int(Runtime&)>& shutdown = {});

    // Writes the next drawn frame to `file` as a PNG (several asked in one
    // frame are all written). False when no window draws: a headless run
    // takes no pictures.
    static bool RequestScreenshot(const std::string& file);

    // Ends the run after the current frame. A non-zero `exitCode` (a start
    // that failed) becomes the run's exit code; the first one given holds.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    // Folder for saves and settings copies; made on start-up.
    static const std::string& persistentDataPath();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool HasDisplay();
};

}  // namespace eng
