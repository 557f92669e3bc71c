// The UI pass of the GL renderer: after the 3D frame it builds the frame's
// UI draw list (UiBatcher), uploads changed glyph pages and textures, and
// draws every active canvas on top, masks through the stencil. Labels of a
// world it draws are measured with its glyph atlas in place of the
// fixed-advance stand-in. The GL renderer owns one and calls it with a
// current GL 3.3 core context.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/UiDrawList.h"

namespace eng {

class GlyphAtlas;
class UiBatcher;

class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Compiles the shaders and makes the buffers; false, with an error logged, when it cannot.
    bool Init();
    // Draws the UI of the current runtime over the frame in a drawable of this
    // size, leaving blend, depth, stencil, scissor and colour-mask state as it found them.
    void Draw(int width, int height);
    // Frees every GL object; safe to call twice, and without Init.
    void Shutdown();

    // The GL texture name of a texture object (Texture), uploading it when
    // needed; the renderer sets it so the UI and the 3D world share uploads.
    // Without it the pass uploads textures itself.
    std::function<unsigned(const Object&)> textureName;

    GlyphAtlas& atlas();
    const UiDrawList& lastList() const;

private:
    struct Gl;
    std::unique_ptr<Gl> gl;
    std::shared_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<UiBatcher> batcher;
    UiDrawList list;
};

}  // namespace eng
