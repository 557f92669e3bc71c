// A scripted play of the whole game, as `isles --headless --play SCRIPT`
// runs it: a world that answers the same way each run (clocks that advance
// with the frames from a fixed date, the network answered locally, one
// language whatever the machine's locale), the script driven once a
// frame, the state hash printed every N frames, and the report written at
// the end, after the quit has saved what it saves. app/main.cpp calls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/play/PlayReport.h"
#include "game/play/PlayScript.h"

namespace eng {
class Runtime;
class ManualClock;
class FixedDeviceClock;
}  // namespace eng
class PlayDriver;

struct PlayOptions {
    std::string script;
    std::string report;
    int hashEvery = 0;  // 0: only the hash at the end
};

class PlaySession {
public:
    // Frames a play runs at most when the command line gives no count.
    static constexpr int kMostFrames = 10'000'000;

    // Takes --play, --report and --hash-every out of `args`, leaving the rest
    // for the application; false with `error` set when one is malformed.
    static bool ParseArguments(std::vector<std::string>& args, PlayOptions& options, std::string& error);
    static std::string Usage();

    explicit PlaySession(PlayOptions options);
    ~PlaySession();

    // Reads the script and checks that the report can be written; false
    // with `error` set (a script that is no file or has no steps, a report
    // whose folder is missing).
    bool Load(std::string& error);
    static bool ReportCanBeWritten(const std::string& report, std::string& error);
    // Before the world is made: the clocks and the network of a scripted run.
    void PrepareWorld();
    // After the game has booted: the driver, the hash lines and the report's watch.
    void Start(eng::Runtime& runtime);
    // After the quit: writes the report; the exit code (1 when the script
    // failed or the report could not be written).
    int Finish(eng::Runtime& runtime);
    // Puts the platform services back (tests run several sessions).
    void RestoreWorld();

    const PlayReport& report() const { return playReport; }
    // "hash FRAME HEX" lines printed so far.
    const std::vector<std::string>& hashLines() const { return lines; }

private:
    void OnFrameEnd(eng::Runtime& runtime);

    PlayOptions options;
    PlayScript script;
    std::unique_ptr<PlayDriver> driver;
    PlayReport playReport;
    std::shared_ptr<eng::ManualClock> clock;
    std::shared_ptr<eng::FixedDeviceClock> deviceClock;
    std::vector<std::string> lines;
    std::vector<int> hooks;
    bool worldPrepared = false;
};
