// The isles program playing scripts headless: the first fight plays through
// (kills, rewards, a death and a revival, a weapon switch and back), replays
// of one seed print the same hash lines and another seed different ones, and
// a second launch on the same data folder continues where a quit left off.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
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

// How a run is made beyond its script and seed.
struct PlayHow {
    PlayHow(int hashEvery = 60, int frames = -1) : hashEvery(hashEvery), frames(frames) {}
    int hashEvery;
    int frames;  // -1: until the script ends
};

// Runs isles on a script; the hash lines it prints and the report it wrote.
PlayOutcome Play(const fs::path& script, const fs::path& dataDir, const fs::path& report, unsigned seed,
                 const PlayHow& how = {}) {
    PlayOutcome run;
    fs::remove(report);
    std::string command = Quote(ISLES_BIN) + " --headless --play " + Quote(script.string()) + " --report " +
                          Quote(report.string()) + " --hash-every " + std::to_string(how.hashEvery) +
                          " --seed " + std::to_string(seed) + " --data-dir " + Quote(dataDir.string()) +
                          " --size 1280x720";
    if (how.frames >= 0) command += " --frames " + std::to_string(how.frames);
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

// A data folder holding the saved game of a player who played before.
void CopySave(const std::string& name, const fs::path& dataDir) {
    fs::create_directories(dataDir);
    fs::copy(fs::path(ISLES_PLAY_SCRIPTS) / name, dataDir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The play CI runs, out to the monsters and back by touches alone, on a save
// with a sword beside the fists, played twice with its seed and once with
// another, side by side. The same seed gives the same hash at every
// checkpoint; another parts from the first on.
TEST(PlayRun, TheFirstFightKillsEarnsDiesRevivesSwitchesWeaponsAndReplaysTheSameHashesForItsSeedOnly) {
    const fs::path dir = TempDir("first-fight");
    const fs::path script = Script("first-fight.play");
    const unsigned seeds[] = {7, 7, 8};
    std::vector<std::future<PlayOutcome>> plays;
    for (int i = 0; i < 3; ++i) {
        const fs::path at = dir / std::to_string(i);
        fs::remove_all(at);
        fs::create_directories(at);
        CopySave("two-weapons", at / "data");
        // The other seed needs only a few checkpoints.
        plays.push_back(std::async(std::launch::async, [=] {
            return Play(script, at / "data", at / "report.json", seeds[i], PlayHow(300, i == 2 ? 1800 : -1));
        }));
    }
    std::vector<PlayOutcome> runs;
    for (auto& p : plays) runs.push_back(p.get());

    ASSERT_TRUE(runs[0].report.is_object()) << "exit " << runs[0].exitCode;
    const nlohmann::json& r = runs[0].report;
    EXPECT_EQ(runs[0].exitCode, 0) << r.dump(2);
    EXPECT_TRUE(r.value("passed", false)) << r.value("failure", "");
    EXPECT_TRUE(r.value("quit", false));
    EXPECT_EQ(r.value("island", ""), "Island1");
    for (const char* key : {"kills", "goldEarned", "experienceEarned", "deaths", "revivals"})
        EXPECT_GT(r.value(key, 0), 0) << key << "\n" << r.dump(2);
    EXPECT_FALSE(r["inventory"].empty());
    // Switched to the sword by its HUD button, won with it, and back to the fists.
    EXPECT_EQ(r["weaponsUsed"], nlohmann::json::parse(R"(["Combat", "Cutlass", "Combat"])")) << r.dump(2);
    for (const char* weapon : {"Combat", "Cutlass"})
        EXPECT_GT(r["killsByWeapon"].value(weapon, 0), 0) << weapon << "\n" << r.dump(2);

    EXPECT_EQ(runs[1].exitCode, 0);
    ASSERT_GT(runs[0].hashes.size(), 2u);
    EXPECT_EQ(runs[0].hashes, runs[1].hashes);
    EXPECT_EQ(r.value("stateHash", ""), runs[1].report.value("stateHash", "x"));
    const size_t common =
        std::min(runs[0].hashes.size(), runs[2].hashes.size()) - 1;  // the last is the end's
    ASSERT_GE(common, 5u);
    for (size_t i = 0; i < common; ++i) EXPECT_NE(runs[0].hashes[i], runs[2].hashes[i]) << "line " << i;
    fs::remove_all(dir);
}

// Quit in the middle of a fight, launch again on the same data folder: the
// wallet, level, inventory and island are the ones the quit left.
TEST(PlayRun, ASecondLaunchOnTheSameDataFolderContinuesWhereTheQuitLeftOff) {
    const fs::path dir = TempDir("restart");
    fs::remove_all(dir / "data");
    const PlayOutcome first = Play(Script("restart-first.play"), dir / "data", dir / "first.json", 5);
    ASSERT_EQ(first.exitCode, 0) << first.report.dump(2);
    ASSERT_TRUE(first.report.is_object());
    EXPECT_TRUE(first.report.value("quit", false));
    // Something to continue: the fresh save's state would pass by itself.
    EXPECT_GT(first.report.value("goldEarned", 0), 0);
    EXPECT_GT(first.report.value("experienceEarned", 0), 0);
    const PlayOutcome second = Play(Script("restart-second.play"), dir / "data", dir / "second.json", 6);
    ASSERT_EQ(second.exitCode, 0) << second.report.dump(2);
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

namespace {

// The exit code and everything a command printed.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (out == nullptr) return {-1, output};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) output += buffer;
    const int status = pclose(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

// A command line that cannot give a play is refused before anything runs,
// with its reason and exit code 2.
TEST(PlayRun, CommandLinesThatCannotPlayAreRefusedAtStart) {
    const fs::path dir = TempDir("refused");
    WriteScript(dir / "empty.play", "# nothing to do\n\n");
    WriteScript(dir / "short.play", "wait 1\n");
    const std::string bin = Quote(ISLES_BIN) + " --headless --data-dir " + Quote((dir / "data").string());
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--play " + Quote(dir.string()), "is not a file"},
        {"--play " + Quote((dir / "empty.play").string()), "has no steps"},
        {"--play " + Quote((dir / "short.play").string()) + " --report " +
             Quote((dir / "missing" / "report.json").string()),
         "does not exist"},
        {"--play " + Quote((dir / "short.play").string()) + " --report " + Quote(dir.string()),
         "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto [code, output] = RunCommand(bin + " " + c.args);
        EXPECT_EQ(code, 2) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_EQ(output.find("passed"), std::string::npos) << output;
    }
    auto [code, output] = RunCommand(Quote(ISLES_BIN) + " --headless --frames 1 --data-dir ''");
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("--data-dir needs a folder name"), std::string::npos) << output;
    fs::remove_all(dir);
}

// A first scene that cannot load ends the run with an error, not a blank window.
TEST(PlayRun, AFirstSceneThatCannotLoadEndsTheRunWithAnError) {
    const fs::path dir = TempDir("no-first-scene");
    fs::create_directories(dir / "assets" / "scenes");
    std::ofstream(dir / "assets" / "scenes" / "Loading.json") << "{}";
    auto [code, output] =
        RunCommand("ISLES_ASSETS=" + Quote((dir / "assets").string()) + " " + Quote(ISLES_BIN) +
                   " --headless --frames 30 --data-dir " + Quote((dir / "data").string()));
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("a scene must be a JSON object with an \"objects\" list"), std::string::npos)
        << output;
    EXPECT_NE(output.find("The first scene \"Loading\" cannot be loaded; the game stops"), std::string::npos)
        << output;
    fs::remove_all(dir);
}

}  // namespace
