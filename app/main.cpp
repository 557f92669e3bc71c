#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkDesktop.h"
#include "game/GameApp.h"
#include "game/play/PlaySession.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::AppOptions options;
    // The HUD is laid out for a phone held sideways.
    options.width = 1280;
    options.height = 720;
    PlayOptions play;
    std::string error;
    std::string sdkProfilePath;
    const std::string usage =
        eng::Application::Usage(options) + PlaySession::Usage() + eng::SdkDesktop::Usage();
    if (!PlaySession::ParseArguments(args, play, error) ||
        !eng::SdkDesktop::ParseArguments(args, sdkProfilePath, error) ||
        !eng::Application::ParseArguments(args, options, error)) {
        std::fprintf(stderr, "isles: %s\n%s", error.c_str(), usage.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    // The outside services answer as the profile says; a faulty profile stops the start. An
    // assets folder without one (a test's own) keeps the code's defaults.
    eng::SdkProfile sdkProfile;
    const bool asked = !sdkProfilePath.empty();
    if (!asked) sdkProfilePath = GameApp::AssetsDir() + "/" + eng::SdkDesktop::kProfileAsset;
    if ((asked || std::filesystem::exists(sdkProfilePath)) &&
        !eng::SdkProfile::Load(sdkProfilePath, sdkProfile, error)) {
        std::fprintf(stderr, "isles: %s\n", error.c_str());
        return 2;
    }
    eng::SdkDesktop::Install(sdkProfile, eng::SdkDesktop::SeedFor(sdkProfile, options.seed));
    if (!options.headless && !eng::Application::HasDisplay()) options.headless = true;
    if (play.script.empty()) {
        if (options.headless && options.frames < 0)
            eng::Log::Info("Six Isles running headless; Ctrl-C to quit");
        return eng::Application::Run(options, GameApp::Boot);
    }

    PlaySession session(play);
    if (!session.Load(error)) {
        std::fprintf(stderr, "isles: %s\n", error.c_str());
        return 2;
    }
    // A scripted play needs no window and goes as fast as it can; one asked
    // for a screenshot keeps the window, so a person can see moments of it,
    // and steps its frames as headless does, so it plays the same.
    if (options.screenshot.empty() || !eng::Application::HasDisplay()) options.headless = true;
    options.fixedStep = true;
    // A play runs to its end unless given a count; its screenshot is of its last frame.
    if (options.frames < 0 || std::find(args.begin(), args.end(), "--frames") == args.end())
        options.frames = PlaySession::kMostFrames;
    session.PrepareWorld();
    return eng::Application::Run(
        options,
        [&](eng::Runtime& runtime) {
            GameApp::Boot(runtime);
            session.Start(runtime);
        },
        [&](eng::Runtime& runtime) { return session.Finish(runtime); });
}
