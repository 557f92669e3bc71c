// The desktop window: an SDL2 window with a GL context, presented with vsync
// when the driver allows it. The renderer draws into it.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class Window {
public:
    // Null, with a warning, when no window or GL context can be made.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    bool vsync() const { return hasVsync; }
    // Drawable size in pixels; without high-DPI scaling it is also the size mouse positions use.
    void Size(int& width, int& height) const;

private:
    Window() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool hasVsync = false;
};

}  // namespace eng
