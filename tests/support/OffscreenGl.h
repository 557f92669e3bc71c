// A hidden window with a GL 3.3 core context on SDL's offscreen driver, for
// tests that draw real pixels. One per size is kept for the whole run
// (SharedOffscreenGl): it is never torn down, and Mesa's software
// rasteriser runs without worker threads, because the leak checker trips
// over the thread storage of an unloaded driver or of its workers at exit.
// The driver's own start-up allocations are not ours to free.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

struct OffscreenGl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // False (with SDL_GetError() saying why) when this machine cannot make the context.
    bool MakeCurrent() const { return context != nullptr && SDL_GL_MakeCurrent(window, context) == 0; }
};

inline OffscreenGl MakeOffscreenGl(const char* title, int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    OffscreenGl made;
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return made;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    made.window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (made.window) made.context = SDL_GL_CreateContext(made.window);
    return made;
}

// The context of this size for the whole run, made at its first use.
template <int Width, int Height>
const OffscreenGl& SharedOffscreenGl() {
    static const OffscreenGl gl = MakeOffscreenGl("tests", Width, Height);
    return gl;
}
