/*
 * Window events set two flags, focused and minimised, and Update turns their combination into a
 * single pause state for the runtime.
 */
#include "engine/app/AppLifecycle.h"

#include "engine/core/Runtime.h"
#include "engine/input/SdlInputSource.h"

namespace eng {

bool AppLifecycle::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit = true;
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        default:
            return false;
    }
    Update();
    return true;
}

void AppLifecycle::Update() {
    const bool shouldPause = !focused || minimised;
    // Minimising can bring two events, but only the first one flips the state; a window restored
    // without focus keeps the game paused.
    if (shouldPause == isPaused) return;
    isPaused = shouldPause;
    // Touches end before the runtime hears of the pause, and resuming cancels none.
    if (isPaused) input.CancelTouches();
    runtime.SendApplicationPause(isPaused);
}

}  // namespace eng
