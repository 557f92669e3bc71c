// The headless renderer: touches no GPU, only counts the frames it was given,
// so headless runs and tests need no display.
#pragma once

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer final : public Renderer {
public:
    void DrawFrame(int width, int height) override;
    int64_t framesDrawn() const override { return frames; }
    bool SaveScreenshot(const std::string& path) override;

    int lastWidth() const { return drawWidth; }
    int lastHeight() const { return drawHeight; }

private:
    int64_t frames = 0;
    int drawWidth = 0;
    int drawHeight = 0;
};

}  // namespace eng
