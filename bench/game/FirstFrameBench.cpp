// Launch to the first frame's picture, as a player's launch: the isles
// program started afresh on an empty data folder (window, GL, audio, the
// game's boot and first scene) until it has written its first frame to a
// PNG and exited. Each repetition is one whole process; the median is the
// figure (the target is 300 ms). A run that shows no frame fails. Needs a
// display (run under xvfb-run); skipped without one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"

extern char** environ;

namespace {

void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!eng::Application::HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("isles-first-frame-" + std::to_string(::getpid()));
    const std::string shot = (dir / "shot.png").string();
    const std::string data = (dir / "data").string();
    std::vector<std::string> args{ISLES_BIN, "--screenshot", shot,         "--frames", "1",
                                  "--size",  "1280x720",     "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, ISLES_BIN, nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid) {
            state.SkipWithError("isles did not start");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        std::error_code ec;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::filesystem::file_size(shot, ec) == 0 ||
            ec) {
            state.SkipWithError("isles showed no frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
