#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace eng {

void NullRenderer::DrawFrame(int width, int height) {
    ++frames;
    drawWidth = width;
    drawHeight = height;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Error("Screenshot '" + path + "' not written: headless runs draw no pixels");
    return false;
}

}  // namespace eng
