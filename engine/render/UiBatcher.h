// Turns the laid-out UI of the current runtime into one frame's draw list,
// on the CPU: root canvases in drawing order, their graphics in hierarchy
// order, masks as stencil pushes and pops around their children, every
// vertex in screen pixels (world-space canvases through their camera).
// GlUiPass runs it each frame after the UI's layout pass; tests run it alone.
#pragma once

#include <glm/mat4x4.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Label.h"

namespace eng {

class Canvas;
class GlyphAtlas;
class Graphic;
class Image;
class Label;
class RawImage;
class Sprite;
class UiParticles;
class Transform;
class ViewCamera;

class UiBatcher {
public:
    explicit UiBatcher(GlyphAtlas& atlas);

    // Clears `out` and fills it with everything drawn now.
    void Build(UiDrawList& out);

    // Triangles of a graphic in its own space, before projection; one span per texture.
    struct Mesh {
        struct Span {
            UiTextureRef texture;
            int indexCount = 0;
        };
        std::vector<UiVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<Span> spans;

        void Clear();
        // Corners lower left, upper left, upper right, lower right.
        void Quad(const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 color, UiTextureRef texture);
        // A convex polygon, as a fan from its first point.
        void Fan(std::span<const glm::vec2> pos, std::span<const glm::vec2> uv, glm::vec4 color,
                 UiTextureRef texture);

    private:
        void AddIndices(UiTextureRef texture, int count);
    };

private:
    struct State {
        UiCommandKind kind = UiCommandKind::Draw;
        UiStencilCompare compare = UiStencilCompare::Always;
        int stencilRef = 0;
        bool colorWrite = true;
        bool clipped = false;
        Rect clip;
    };
    struct MaskLevel {
        int ref = 0;
        bool clipped = false;
        Rect clip;
        size_t firstShape = 0;  // its push commands in maskShapes, replayed as pops
    };

    // `parentToWorld`: the matrix of the node's parent, carried down the walk.
    void Walk(Transform* t, Canvas* canvas, const glm::mat4& parentToWorld);
    // Geometry of a graphic; false when it draws nothing. A mask's shape is
    // made even when its graphic is see-through.
    bool MeshOf(const Graphic& graphic, Mesh& mesh, bool shape = false);
    void ImageMesh(const Image& image, glm::vec4 color, Mesh& mesh);
    void RawImageMesh(const RawImage& image, glm::vec4 color, Mesh& mesh);
    void LabelMesh(const Label& label, Mesh& mesh);
    void ParticlesMesh(const UiParticles& graphic, glm::vec4 color, Mesh& mesh);
    // Projects `mesh` (in the space of the node being walked) and appends it;
    // false when part of it lies behind the camera, when nothing is added.
    bool Append(const Mesh& mesh, const State& state, const Object* graphic,
                std::vector<UiDrawCommand>* made = nullptr);
    bool Project(const glm::mat4& toWorld, glm::vec2 local, glm::vec2& screen) const;
    // The texture a white quad samples, and where.
    UiTextureRef White(glm::vec2& uv);
    const Object* TextureOf(const Image& image);
    const Object* TextureOf(Sprite* sprite);
    // The sprite's texture and its corners there (v = 0 at the top row); a
    // white square without one.
    UiTextureRef SpriteTexture(Sprite* sprite, glm::vec2& lowerLeft, glm::vec2& upperRight);

    GlyphAtlas& atlas;
    UiDrawList* list = nullptr;
    const ViewCamera* camera = nullptr;
    glm::mat4 nodeToWorld{1};  // of the node being walked
    std::vector<MaskLevel> masks;
    // Kept from frame to frame, so a steady UI draws without allocating.
    std::vector<UiDrawCommand> maskShapes;  // the open masks' push commands, innermost last
    std::vector<Canvas*> roots;
    std::vector<TextRun> runs;
    std::vector<float> baselines;
    int lastPage = 0;
    Mesh scratch;
    std::set<std::string> missingTextures;
};

}  // namespace eng
