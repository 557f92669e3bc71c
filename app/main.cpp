#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::AppOptions options;
    std::string error;
    if (!eng::Application::ParseArguments(args, options, error)) {
        std::fprintf(stderr, "isles: %s\n%s", error.c_str(), eng::Application::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(eng::Application::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.headless && !eng::Application::HasDisplay()) options.headless = true;
    if (options.headless && options.frames < 0) eng::Log::Info("Six Isles running headless; Ctrl-C to quit");
    return eng::Application::Run(options, GameApp::Boot);
}
