#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace {

struct ArgCase {
    std::vector<std::string> args;
    bool ok;
    int frames;
    long long seed;  // -1: none
    std::string dataDir;
};

TEST(Application, ParsesTheCommandLine) {
    const ArgCase cases[] = {
        {{}, true, -1, -1, ""},
        {{"--headless", "--frames", "600"}, true, 600, -1, ""},
        {{"--seed", "42", "--data-dir", "/tmp/x"}, true, -1, 42, "/tmp/x"},
        {{"--seed", "4294967295"}, true, -1, 4294967295LL, ""},
        {{"--frames"}, false, -1, -1, ""},
        {{"--frames", "-3"}, false, -1, -1, ""},
        {{"--frames", "12abc"}, false, -1, -1, ""},
        {{"--seed", "4294967296"}, false, -1, -1, ""},
        {{"--fast"}, false, -1, -1, ""},
    };
    for (const ArgCase& c : cases) {
        eng::AppOptions options;
        std::string error;
        bool ok = eng::Application::ParseArguments(c.args, options, error);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ok, c.ok) << label << " " << error;
        if (!ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.frames, c.frames) << label;
        EXPECT_EQ(options.seed ? static_cast<long long>(*options.seed) : -1, c.seed) << label;
        EXPECT_EQ(options.dataDir, c.dataDir) << label;
    }
}

}  // namespace
