// The command line of the screenshot tools: each tool's own options, then
// --out FILE, and whatever is left as the game's window options.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace tools {

// `own` is given an option and a reader of its value, and says whether it
// took the option. False, with the reason printed under the tool's name,
// when the rest is not a window option or no --out was given.
inline bool ReadShotArguments(
    const char* tool, int argc, char** argv, eng::AppOptions& app,
    const std::function<bool(const std::string&, const std::function<std::string()>&)>& own) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::function<std::string()> next = [&]() -> std::string {
            return i + 1 < argc ? argv[++i] : "";
        };
        if (a == "--out")
            app.screenshot = next();
        else if (!own(a, next))
            rest.push_back(a);
    }
    std::string error;
    if (!rest.empty() && !eng::Application::ParseArguments(rest, app, error)) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return false;
    }
    if (app.screenshot.empty()) {
        std::fprintf(stderr, "%s: --out FILE is needed\n", tool);
        return false;
    }
    return true;
}

}  // namespace tools
