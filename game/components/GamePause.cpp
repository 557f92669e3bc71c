#include "game/components/GamePause.h"

#include <csignal>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

// Linux reports the debugger's process id in TracerPid; 0 means none.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    return false;
}

}  // namespace

void GamePause::Update() {
#ifndef NDEBUG
    if (eng::Input::GetKeyDown(eng::KeyCode::Space)) RequestBreak();
#endif
}

void GamePause::RequestBreak() {
    if (breakHandler) {
        breakHandler();
        return;
    }
    // A trap with nobody to catch it would end the game.
    if (!DebuggerAttached()) {
        eng::Log::Info("GamePause: break requested, no debugger attached");
        return;
    }
    std::raise(SIGTRAP);
}
