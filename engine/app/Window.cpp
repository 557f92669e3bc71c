#include "engine/app/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
    // What the display and GL driver allocate for themselves here stays theirs; some of it
    // is lost when the driver unloads at exit, where the leak checker can no longer name it.
    __lsan::ScopedDisabler driverAllocations;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No window (") + SDL_GetError() + "); running headless");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    std::unique_ptr<Window> w(new Window());
    w->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (w->window) w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        Log::Warning(std::string("No window (") + SDL_GetError() + "); running headless");
        return nullptr;  // the destructor closes what was made
    }
    // Adaptive vsync first, then plain; without either the loop paces itself.
    w->hasVsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps global state past its last subsystem until told to quit.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

void Window::Size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

}  // namespace eng
