// The isles program playing scripts headless: replays of one seed print the
// same hash lines and another seed different ones; a second launch on the
// same data folder continues where a quit left off.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct PlayOutcome {
    int exitCode = -1;
    std::vector<std::string> hashes;
    nlohmann::json report;
};

fs::path TempDir(const std::string& name) {
    const char* base = std::getenv("ISLES_TEST_TMP");
    fs::path dir = fs::path(base ? base : "/tmp/isles-tests") / ("play-" + name);
    fs::create_directories(dir);
    return dir;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs isles on a script; the hash lines it prints and the report it wrote.
PlayOutcome Play(const fs::path& script, const fs::path& dataDir, const fs::path& report, unsigned seed,
                 int hashEvery = 60) {
    PlayOutcome run;
    fs::remove(report);
    const std::string command = Quote(ISLES_BIN) + " --headless --play " + Quote(script.string()) +
                                " --report " + Quote(report.string()) + " --hash-every " +
                                std::to_string(hashEvery) + " --seed " + std::to_string(seed) +
                                " --data-dir " + Quote(dataDir.string()) + " --size 1280x720";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.rfind("hash ", 0) == 0) run.hashes.push_back(text);
    }
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(report);
    if (in) run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

fs::path Script(const std::string& name) {
    return fs::path(ISLES_PLAY_SCRIPTS) / name;
}

void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(PlayRun, TheSameSeedReplaysTheSameHashesAndAnotherSeedDiffers) {
    const fs::path dir = TempDir("replay");
    const fs::path script = Script("replay.play");
    std::vector<PlayOutcome> runs;
    for (unsigned seed : {7u, 7u, 8u}) {
        fs::remove_all(dir / "data");
        runs.push_back(Play(script, dir / "data", dir / "report.json", seed));
        ASSERT_EQ(runs.back().exitCode, 0) << "seed " << seed;
    }
    ASSERT_GT(runs[0].hashes.size(), 2u);
    EXPECT_EQ(runs[0].hashes, runs[1].hashes);
    ASSERT_EQ(runs[0].hashes.size(), runs[2].hashes.size());
    for (size_t i = 0; i < runs[0].hashes.size(); ++i)
        EXPECT_NE(runs[0].hashes[i], runs[2].hashes[i]) << "line " << i;
    EXPECT_EQ(runs[0].report.value("stateHash", ""), runs[1].report.value("stateHash", "x"));
    fs::remove_all(dir);
}

TEST(PlayRun, ASecondLaunchOnTheSameDataFolderContinuesWhereTheQuitLeftOff) {
    const fs::path dir = TempDir("restart");
    fs::remove_all(dir / "data");
    const PlayOutcome first = Play(Script("restart-first.play"), dir / "data", dir / "first.json", 5);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(first.report.is_object());
    EXPECT_TRUE(first.report.value("quit", false));
    const PlayOutcome second = Play(Script("restart-second.play"), dir / "data", dir / "second.json", 6);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_TRUE(second.report.is_object());
    for (const char* key : {"island", "playerLevel", "experience", "gold", "gems", "coins", "inventory"})
        EXPECT_EQ(first.report[key], second.report[key]) << key;
    fs::remove_all(dir);
}

TEST(PlayRun, AFailingScriptFailsTheRunAndSaysWhere) {
    const fs::path dir = TempDir("failing");
    WriteScript(dir / "lost.play", "wait 3\nuntil visible NoSuchPanel within 10\n");
    const PlayOutcome run = Play(dir / "lost.play", dir / "data", dir / "report.json", 1);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_FALSE(run.report.value("passed", true));
    EXPECT_NE(run.report.value("failure", "").find("line 2"), std::string::npos) << run.report.dump();
    EXPECT_EQ(run.report.value("frames", 0), 14);
    ASSERT_FALSE(run.hashes.empty());
    fs::remove_all(dir);
}

}  // namespace
