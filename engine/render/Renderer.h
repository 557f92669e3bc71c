// What draws the world each frame: the GL renderer in a window, the null one
// in headless runs. The application calls it once per frame, after the step.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the world as it stands after the frame into a drawable of this size in pixels.
    virtual void DrawFrame(int width, int height) = 0;
    virtual int64_t framesDrawn() const = 0;
    // Writes the last drawn frame as a PNG; false, with an error logged, when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace eng
