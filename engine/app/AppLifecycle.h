// Turns the window's life-cycle events into the game's: focus loss or
// minimising pauses (and lifts every finger), getting them back resumes, and
// closing the window asks to quit. Each change is sent once.
#pragma once

#include <SDL_events.h>

namespace eng {

class Runtime;
class SdlInputSource;

class AppLifecycle {
public:
    AppLifecycle(Runtime& runtime, SdlInputSource& input) : runtime(runtime), input(input) {}

    // False when the event is not about the application's life cycle.
    bool Handle(const SDL_Event& event);

    bool paused() const { return isPaused; }
    bool quitRequested() const { return quit; }

private:
    void Update();

    Runtime& runtime;
    SdlInputSource& input;
    bool focused = true;
    bool minimised = false;
    bool isPaused = false;
    bool quit = false;
};

}  // namespace eng
