// Bakes the navigation mesh of each named scene and writes it beside the scene:
//   navbake --assets <assets folder> [--settings <settings.json>] <Scene>...
// The settings file holds one NavMeshBuildSettings record; without it the defaults apply.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Serialize.h"
#include "engine/nav/NavMeshBaker.h"
#include "game/GameApp.h"

namespace {

int Usage() {
    std::cerr << "usage: navbake --assets <dir> [--settings <file.json>] <Scene>...\n";
    return 2;
}

bool ReadSettings(const std::string& path, eng::NavMeshBuildSettings& settings) {
    std::ifstream in(path);
    if (!in) {
        eng::Log::Error("Cannot open " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    eng::SerialContext ctx;
    ctx.where = path;
    try {
        return eng::JsonCodec<eng::NavMeshBuildSettings>::Read(eng::Json::parse(text.str()), settings, ctx);
    } catch (const std::exception& e) {
        eng::Log::Error(path + ": " + e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, settingsPath;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (arg == "--settings" && i + 1 < argc)
            settingsPath = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            scenes.push_back(arg);
    }
    if (assets.empty() || scenes.empty()) return Usage();
    eng::NavMeshBuildSettings settings;
    if (!settingsPath.empty() && !ReadSettings(settingsPath, settings)) return 1;
    int failed = 0;
    for (const std::string& scene : scenes) {
        // A world of its own for each scene, so one scene's objects never reach another's mesh.
        eng::Runtime rt;
        rt.SetAssetsDir(assets);
        // The monsters' weapons load their skills' sounds, which the build synthesises.
        rt.AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        if (!eng::NavMeshBaker::BakeScene(scene, settings)) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
