// One frame of UI as triangles: what UiBatcher builds from the canvases and
// GlUiPass draws. Positions are screen pixels of the UI (origin lower left,
// y up, the UiSystem's screen size); texture pointers are valid for the frame
// the list was built in only.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace eng {

struct UiVertex {
    glm::vec2 position{0};  // screen pixels
    glm::vec2 uv{0};        // v = 0 at the first row uploaded
    glm::vec4 color{1};     // straight alpha, canvas-group alpha included
};

enum class UiTextureKind { White, GlyphPage, Texture };

struct UiTextureRef {
    UiTextureKind kind = UiTextureKind::White;
    int page = 0;                     // GlyphPage: page of the glyph atlas
    const Object* texture = nullptr;  // Texture: the renderer's texture object
    bool operator==(const UiTextureRef&) const = default;
};

enum class UiCommandKind {
    Draw,
    // Draws the mask's shape, raising the stencil from stencilRef - 1 to stencilRef inside it.
    PushMask,
    // Draws the same shape again, lowering the stencil from stencilRef back to stencilRef - 1.
    PopMask,
};

enum class UiStencilCompare { Always, Equal, NotEqual };

struct UiDrawCommand {
    UiCommandKind kind = UiCommandKind::Draw;
    UiTextureRef texture;
    int firstIndex = 0;
    int indexCount = 0;
    // Draw: fragments pass where the stencil compares so with stencilRef.
    UiStencilCompare compare = UiStencilCompare::Always;
    int stencilRef = 0;
    // Masks: whether the mask's own graphic shows.
    bool colorWrite = true;
    // Scissor in screen pixels, when `clipped`.
    bool clipped = false;
    Rect clip;
};

// Which vertices a graphic (or a mask's shape) produced, for tools and tests.
struct UiDrawnGraphic {
    const Object* graphic = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
};

struct UiDrawList {
    glm::vec2 screenSize{0};
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<UiDrawnGraphic> graphics;
    int maxStencilRef = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        graphics.clear();
        maxStencilRef = 0;
    }
};

}  // namespace eng
