/*
 * Walks the tree under each root canvas and flattens its graphics into one list of screen-space
 * vertices, indices and draw commands. Each graphic is first meshed in its own rectangle's units
 * into a scratch mesh; Append then projects that mesh and joins it to the last command where the
 * state allows. Masks form a stack: a mask's shape is pushed before its object's other graphics
 * and children, and the same shape is replayed as a pop after them. The output list, camera, node
 * matrix and mask stack are members shared by these steps, so meshing and projecting rely on Build
 * and Walk having set them first.
 */
#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ModelPreview.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypedComponents.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// A texture's part as uv corners: min at the lower left of the picture.
struct UvRect {
    // The defaults cover the whole picture; the lower corner has v = 1 because v = 0 is the top
    // row.
    glm::vec2 lowerLeft{0, 1};
    glm::vec2 upperRight{1, 0};
    // Takes a fraction of the rectangle with y up. When both corners are equal, as for the white
    // texel, every fraction gives that same uv.
    glm::vec2 At(glm::vec2 f) const { return lowerLeft + (upperRight - lowerLeft) * f; }
};

// Each axis has its own fraction, so f = (1, 0) takes x from b and y from a.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 f) {
    return a + (b - a) * f;
}

// Draws the part of `r` between two fractions and cuts the uv by the same fractions, so a partial
// fill crops the picture instead of squeezing it. With r 200 wide, from.x = 0 and to.x = 0.25, the
// quad is 50 units wide and shows the left quarter.
void RectQuad(UiBatcher::Mesh& mesh, const Rect& r, const UvRect& uv, glm::vec2 from, glm::vec2 to,
              glm::vec4 color, UiTextureRef texture) {
    glm::vec2 lo = Lerp(r.min(), r.max(), from), hi = Lerp(r.min(), r.max(), to);
    // Corners run lower left, upper left, upper right, lower right. The uv array has to follow the
    // same order, as Mesh::Quad pairs them by index.
    const glm::vec2 pos[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const glm::vec2 tex[4] = {uv.At(from), uv.At({from.x, to.y}), uv.At(to), uv.At({to.x, from.y})};
    mesh.Quad(pos, tex, color, texture);
}

// Positive when `b` lies counter-clockwise of `a`; ClipLeft reads "left of the line" from this
// sign.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// A convex polygon of the unit square cut by a few lines: each cut adds at most one corner.
struct SmallPolygon {
    // The square's four corners and the two cuts of a wedge need at most six places. RadialMesh
    // copies the points into arrays of the same size, so the three sizes must change together.
    std::array<glm::vec2, 8> points;
    size_t count = 0;
    void Add(glm::vec2 p) {
        if (count < points.size()) points[count++] = p;
    }
};

// Keeps the part of a convex polygon on the left of the line through `c` along `dir`.
SmallPolygon ClipLeft(const SmallPolygon& poly, glm::vec2 c, glm::vec2 dir) {
    SmallPolygon out;
    for (size_t i = 0; i < poly.count; ++i) {
        glm::vec2 a = poly.points[i], b = poly.points[(i + 1) % poly.count];
        float da = Cross(dir, a - c), db = Cross(dir, b - c);
        if (da >= 0) out.Add(a);
        // Where an edge crosses the line, the crossing point is added: with da = 1 and db = -3 it
        // lies a quarter of the way from a to b. The divisor cannot be zero here, since one
        // distance is negative and the other is not.
        if ((da >= 0) != (db >= 0)) out.Add(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Where a radial fill turns about in the unit square, the angle it starts
// at (degrees, counter-clockwise from +x) and the most it sweeps.
struct Radial {
    glm::vec2 center;
    float start;
    float sweep;
};

Radial RadialFor(FillMethod method, int origin, bool clockwise) {
    // The remainder keeps the sign of its left side, so 4 is added before the second one: -1
    // becomes 3 and 5 becomes 1, and the tables below are indexed within range.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        // Clockwise runs the other way round from the same edge.
        return {glm::vec2(0.5f), kStart[origin], clockwise ? -360.0f : 360.0f};
    }
    // A half turn about an edge's middle or a quarter turn about a corner,
    // over the counter-clockwise range from `lo`.
    static constexpr glm::vec2 kEdgeMiddle[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr glm::vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // One table serves both centre tables: from either centre, the range that starts here points
    // into the square. Origin 1 starts at -90, which spans -90 to 90 from the left edge's middle
    // and -90 to 0 from the upper left corner.
    static constexpr float kLo[4] = {0, -90, 180, 90};
    bool half = method == FillMethod::Radial180;
    glm::vec2 center = half ? kEdgeMiddle[origin] : kCorner[origin];
    float span = half ? 180.0f : 90.0f;
    float lo = kLo[origin];
    // Clockwise starts at the far end of the same range and sweeps back: the lower left corner
    // goes from 90 down to 0 instead of from 0 up to 90.
    return clockwise ? Radial{center, lo + span, -span} : Radial{center, lo, span};
}

glm::vec2 Direction(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// Fills the swept part of the rectangle with convex wedges. Angles are measured in the unit square
// before it is stretched over `r`, so from the centre a 45 degree edge meets the upper right
// corner whatever the rectangle's proportions.
void RadialMesh(UiBatcher::Mesh& mesh, const Rect& r, const UvRect& uv, const Radial& radial, float amount,
                glm::vec4 color, UiTextureRef texture) {
    // An amount of 0.625 of a full turn gives 225 degrees, hence three wedges of 75. The small
    // 1e-4 below keeps a rounding excess on an exact multiple of 90 from adding another wedge.
    float sweep = radial.sweep * amount;
    // A clockwise sweep is negative, so the range is restated from its lower end; the cuts below
    // need a < b. Start 90 with sweep -90 becomes 0 to 90.
    float lo = std::min(radial.start, radial.start + sweep);
    float total = std::abs(sweep);
    // Wedges of at most a quarter turn, each the meeting of two half planes.
    int wedges = std::max(1, static_cast<int>(std::ceil(total / 90.0f - 1e-4f)));
    float step = total / static_cast<float>(wedges);
    SmallPolygon square;
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) square.Add(p);
    std::array<glm::vec2, 8> pos, tex;
    for (int i = 0; i < wedges; ++i) {
        float a = lo + step * static_cast<float>(i), b = a + step;
        // The first cut keeps what is counter-clockwise of `a`, the second, with its direction
        // reversed, what is clockwise of `b`. Two half planes meet in the wanted wedge only while
        // it is under a half turn, which is why the sweep was split.
        SmallPolygon poly = ClipLeft(square, radial.center, Direction(a));
        poly = ClipLeft(poly, radial.center, -Direction(b));
        if (poly.count < 3) continue;
        for (size_t k = 0; k < poly.count; ++k) {
            pos[k] = Lerp(r.min(), r.max(), poly.points[k]);
            tex[k] = uv.At(poly.points[k]);
        }
        mesh.Fan(std::span(pos.data(), poly.count), std::span(tex.data(), poly.count), color, texture);
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once. LabelMesh uses this to step through the laid out glyphs run by run.
int CodePoints(const std::string& utf8) {
    return static_cast<int>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Blanks have no ink, so LabelMesh asks the atlas for no bitmap. 0x3000 is the full-width
// ideographic space.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000;
}

Rect Intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::MinMax(lo, glm::max(lo, hi));
}

// Only plain draws may be joined; a mask push or pop ends the run. The clip rectangles are
// compared only when both commands are clipped.
bool SameState(const UiDrawCommand& c, UiTextureRef texture, const UiDrawCommand& s) {
    return c.kind == UiCommandKind::Draw && s.kind == UiCommandKind::Draw && c.texture == texture &&
           c.compare == s.compare && c.stencilRef == s.stencilRef && c.clipped == s.clipped &&
           (!c.clipped || c.clip == s.clip);
}

}  // namespace

// ---- Mesh ----

void UiBatcher::Mesh::Clear() {
    vertices.clear();
    indices.clear();
    spans.clear();
}

// A span is a run of consecutive indices with one texture. Append walks the spans in order and
// counts through the indices, so the span counts must add up to indices.size().
void UiBatcher::Mesh::AddIndices(UiTextureRef texture, int count) {
    if (spans.empty() || !(spans.back().texture == texture)) spans.push_back({texture, 0});
    spans.back().indexCount += count;
}

void UiBatcher::Mesh::Quad(const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4], glm::vec4 color,
                           UiTextureRef texture) {
    // Indices count from this mesh's first vertex; Append shifts them to their place in the output
    // list.
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    AddIndices(texture, 6);
}

// The points must form a convex polygon in order, as each triangle shares the first one. Five
// points give three triangles, nine indices.
void UiBatcher::Mesh::Fan(std::span<const glm::vec2> pos, std::span<const glm::vec2> uv, glm::vec4 color,
                          UiTextureRef texture) {
    // Also keeps the unsigned size() - 2 below from wrapping round.
    if (pos.size() < 3) return;
    auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < pos.size(); ++i) vertices.push_back({pos[i], uv[i], color});
    for (uint32_t i = 1; i + 1 < pos.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    AddIndices(texture, static_cast<int>(pos.size() - 2) * 3);
}

// ---- building ----

UiBatcher::UiBatcher(GlyphAtlas& glyphAtlas) : atlas(glyphAtlas) {}

// Rebuilds the whole list; `list` points at the caller's object only during this call. Canvases
// are drawn in the order RootCanvases gives them.
void UiBatcher::Build(UiDrawList& out) {
    out.Clear();
    list = &out;
    UiSystem& ui = UiSystem::Get();
    out.screenSize = ui.screenSize();
    ui.RootCanvases(roots);
    for (Canvas* canvas : roots) {
        camera = canvas->eventCamera();
        // World canvases need a camera to be seen through.
        if (canvas->renderMode() == RenderMode::WorldSpace && camera == nullptr) continue;
        // Each canvas starts with an empty mask stack, so its first mask has stencil reference 1
        // again.
        masks.clear();
        maskShapes.clear();
        // Walk multiplies in each node's own local transform, so it has to start from the matrix
        // of the canvas's parent, not of the canvas.
        const Transform* above = canvas->transform()->parent();
        Walk(canvas->transform(), canvas, above ? above->localToWorldMatrix() : glm::mat4(1));
    }
    masks.clear();
    list = nullptr;
}

// Draws a node before its children, so children appear over their parent and later siblings over
// earlier ones.
void UiBatcher::Walk(Transform* t, Canvas* canvas, const glm::mat4& parentToWorld) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // A switched-off canvas inside another hides its part of the tree, as in the hit tests.
    if (auto* nested = TypedComponents::Get<Canvas>(go); nested && nested != canvas && !nested->IsEnabled())
        return;
    // The same product Transform::localToWorldMatrix forms, without walking up again per node.
    const glm::mat4 toWorld = parentToWorld * glm::translate(glm::mat4(1), t->localPosition()) *
                              glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1), t->localScale());
    // Project and LabelMesh read this member and the recursion overwrites it, so all meshing and
    // projecting for this node must come before the loop over its children.
    nodeToWorld = toWorld;

    Mask* mask = TypedComponents::Get<Mask>(go);
    bool masking = mask != nullptr && mask->isActiveAndEnabled();
    Graphic* shapeGraphic = nullptr;
    if (masking) {
        // The object's graphic gives the mask its shape. A disabled one is ignored, and the
        // rectangle is used in its place.
        shapeGraphic = TypedComponents::Get<Graphic>(go);
        if (shapeGraphic && !shapeGraphic->isActiveAndEnabled()) shapeGraphic = nullptr;
        scratch.Clear();
        if (shapeGraphic == nullptr || !MeshOf(*shapeGraphic, scratch, true)) {
            // No graphic: the rectangle still clips, as it does for taps.
            scratch.Clear();
            glm::vec2 uv;
            UiTextureRef white = White(uv);
            RectQuad(scratch, RectTransform::Of(go)->rect(), {uv, uv}, {0, 0}, {1, 1}, glm::vec4(1), white);
        }
        MaskLevel level;
        // The reference is the nesting depth: 1 for an outer mask, 2 for one inside it. firstShape
        // marks where this mask's push commands begin in maskShapes.
        level.ref = static_cast<int>(masks.size()) + 1;
        level.firstShape = maskShapes.size();
        State state;
        state.kind = UiCommandKind::PushMask;
        state.stencilRef = level.ref;
        // The graphic's own alpha is asked here because MeshOf raises a zero alpha to 1 for
        // shapes; without this test an invisible graphic would be painted.
        state.colorWrite =
            shapeGraphic != nullptr && mask->showMaskGraphic && shapeGraphic->drawColor().w > 0;
        if (!masks.empty()) {
            state.clipped = true;
            state.clip = masks.back().clip;
        }
        // Append adds to the end of the list, so the vertices from here on are this mask's
        // projected shape. If it fails, nothing has been pushed yet, and returning leaves the
        // stack balanced.
        size_t firstVertex = list->vertices.size();
        // A mask behind the camera hides all it holds.
        if (!Append(scratch, state, shapeGraphic ? static_cast<const Object*>(shapeGraphic) : mask,
                    &maskShapes))
            return;
        // The clip is the bounding box of the projected shape. For a turned mask it is larger than
        // the shape, and the stencil reference makes the finer cut.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (size_t i = firstVertex; i < list->vertices.size(); ++i) {
            lo = glm::min(lo, list->vertices[i].position);
            hi = glm::max(hi, list->vertices[i].position);
        }
        level.clipped = true;
        level.clip = Rect::MinMax(lo, glm::max(lo, hi));
        // Nested clips can only shrink: 50..200 inside 0..100 leaves 50..100.
        if (!masks.empty()) level.clip = Intersect(level.clip, masks.back().clip);
        list->maxStencilRef = std::max(list->maxStencilRef, level.ref);
        masks.push_back(level);
    }

    TypedComponents::ForEach<Graphic>(go, [&](Graphic* g) {
        // The shape graphic was already handled by the mask push; drawing it here would paint it
        // twice.
        if (g == shapeGraphic || !g->isActiveAndEnabled()) return;
        scratch.Clear();
        if (!MeshOf(*g, scratch)) return;
        State state;
        if (!masks.empty()) {
            // Drawn where the nearest mask is not, still inside the masks above it.
            // A mask on the graphic's own object is not the one it inverts, as in the hit tests.
            const MaskLevel& near = masks.back();
            // The nearest mask's box would cut away just what an inverted graphic has to show, so
            // the box of the mask above is used. With a single mask there is none, and the graphic
            // is not clipped.
            const MaskLevel* above = masks.size() > 1 ? &masks[masks.size() - 2] : nullptr;
            if (g->DrawsOutsideMask() && !masking) {
                state.compare = UiStencilCompare::NotEqual;
                state.stencilRef = near.ref;
                state.clipped = above != nullptr;
                if (above) state.clip = above->clip;
            } else {
                state.compare = UiStencilCompare::Equal;
                state.stencilRef = near.ref;
                state.clipped = near.clipped;
                state.clip = near.clip;
            }
        }
        // A failed Append only drops this graphic; the node's other graphics and its children are
        // still visited.
        Append(scratch, state, g);
    });

    for (Transform* child : t->Children()) Walk(child, canvas, toWorld);

    if (masking) {
        // Masks nested deeper have already cut maskShapes back to their own start, so everything
        // from `first` on belongs to this mask.
        const size_t first = masks.back().firstShape;
        masks.pop_back();
        for (size_t i = first; i < maskShapes.size(); ++i) {
            // The pop copies the push command with its index range and reference, so it covers the
            // same triangles without projecting them again; colour stays off so the shape is not
            // painted a second time.
            UiDrawCommand c = maskShapes[i];
            c.kind = UiCommandKind::PopMask;
            c.colorWrite = false;
            list->commands.push_back(c);
        }
        maskShapes.resize(first);
    }
}

// Solid quads borrow a white texel on the glyph page used last, so that an underline can share a
// command with the letters around it. This takes the texel to have the same uv on every page.
UiTextureRef UiBatcher::White(glm::vec2& uv) {
    atlas.EnsurePage();
    uv = atlas.whiteUv();
    return {UiTextureKind::GlyphPage, lastPage, nullptr};
}

// Appends to `mesh`, which the caller clears first, and returns false when there is nothing to
// draw. Labels check their own alpha, so a transparent label used as a mask shape comes back empty
// and Walk falls back to the rectangle.
bool UiBatcher::MeshOf(const Graphic& graphic, Mesh& mesh, bool shape) {
    if (const auto* label = dynamic_cast<const Label*>(&graphic)) {
        LabelMesh(*label, mesh);
    } else {
        glm::vec4 color = graphic.drawColor();
        if (color.w <= 0 && !shape) return false;
        if (color.w <= 0) color.w = 1;  // only the stencil sees it
        if (const auto* image = dynamic_cast<const Image*>(&graphic))
            ImageMesh(*image, color, mesh);
        else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic))
            RawImageMesh(*raw, color, mesh);
        else if (const auto* particles = dynamic_cast<const UiParticles*>(&graphic))
            ParticlesMesh(*particles, color, mesh);
    }
    return !mesh.indices.empty();
}

const Object* UiBatcher::TextureOf(const Image& image) {
    return TextureOf(image.sprite.Get());
}

// The sprite's own texture comes first. One loaded by path is stored on the sprite, and null means
// the caller should draw plain white.
const Object* UiBatcher::TextureOf(Sprite* sprite) {
    if (sprite == nullptr) return nullptr;
    if (Object* t = sprite->texture()) return t;
    // Sprites of an atlas name their picture by path: load it once.
    if (sprite->texturePath.empty() || missingTextures.count(sprite->texturePath)) return nullptr;
    Texture* loaded = Texture::Load(sprite->texturePath);
    if (loaded == nullptr) {
        // Remembering the failed path keeps later calls from trying, and logging, the same load
        // again.
        missingTextures.insert(sprite->texturePath);
        return nullptr;
    }
    sprite->textureObject = loaded;
    return loaded;
}

UiTextureRef UiBatcher::SpriteTexture(Sprite* sprite, glm::vec2& lowerLeft, glm::vec2& upperRight) {
    const auto* texture = dynamic_cast<const Texture*>(TextureOf(sprite));
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) {
        // Equal corners make every vertex sample the white texel, so the quad shows its plain
        // colour.
        const UiTextureRef white = White(lowerLeft);
        upperRight = lowerLeft;
        return white;
    }
    const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    const Rect s = sprite->rect();
    // Sprite rectangles count from the bottom, v from the top: in a picture 100 high, a sprite at
    // y = 20 with height 30 runs from v = 0.8 at its bottom to 0.5 at its top.
    lowerLeft = {s.x / size.x, 1 - s.y / size.y};
    upperRight = {(s.x + s.width) / size.x, 1 - (s.y + s.height) / size.y};
    return {UiTextureKind::Texture, 0, texture};
}

void UiBatcher::ParticlesMesh(const UiParticles& graphic, glm::vec4 color, Mesh& mesh) {
    const auto* system = graphic.gameObject()->GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) return;
    glm::vec2 lowerLeft, upperRight;
    const UiTextureRef texture = SpriteTexture(graphic.sprite.Get(), lowerLeft, upperRight);
    const glm::vec2 tex[4] = {
        lowerLeft, {lowerLeft.x, upperRight.y}, upperRight, {upperRight.x, lowerLeft.y}};
    // World-space particles are brought back into the object's plane.
    const glm::mat4 toLocal = glm::inverse(graphic.transform()->localToWorldMatrix());
    const bool local = system->simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : system->particles()) {
        // Append applies the node's matrix to every vertex, so positions must be local here;
        // world-space particles would otherwise be transformed twice.
        const glm::vec3 at = local ? p.position : glm::vec3(toLocal * glm::vec4(system->WorldPosition(p), 1));
        const float half = system->SizeOf(p) * 0.5f;
        const float turn = glm::radians(p.rotation);
        const glm::vec2 x = glm::vec2(std::cos(turn), std::sin(turn)) * half;
        // A quarter turn of `x`, which gives the quad's other half axis. Size 2 without rotation
        // gives x = (1, 0) and y = (0, 1), so the corners lie one unit from the centre on each
        // axis.
        const glm::vec2 y(-x.y, x.x);
        const glm::vec2 c(at.x, at.y);
        const glm::vec2 pos[4] = {c - x - y, c - x + y, c + x + y, c + x - y};
        mesh.Quad(pos, tex, color * system->ColorOf(p), texture);
    }
}

// Settles the texture and uv first, then lays out quads by image type. Without a usable texture
// the same layouts run on the white texel, except that slicing becomes one plain quad.
void UiBatcher::ImageMesh(const Image& image, glm::vec4 color, Mesh& mesh) {
    Rect r = image.rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* sprite = image.sprite.Get();
    const auto* texture = dynamic_cast<const Texture*>(TextureOf(image));
    UiTextureRef ref;
    UvRect uv;
    glm::vec2 texSize(0);
    if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
        ref = {UiTextureKind::Texture, 0, texture};
        texSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // Sprite rectangles count from the picture's lower left; v = 0 is its top row.
        Rect s = sprite->rect();
        uv.lowerLeft = {s.x / texSize.x, 1 - s.y / texSize.y};
        uv.upperRight = {(s.x + s.width) / texSize.x, 1 - (s.y + s.height) / texSize.y};
    } else {
        glm::vec2 w;
        ref = White(w);
        uv = {w, w};
    }

    switch (image.type) {
        case ImageType::Simple:
            RectQuad(mesh, r, uv, {0, 0}, {1, 1}, color, ref);
            return;
        case ImageType::Sliced: {
            glm::vec4 b = sprite ? sprite->border : glm::vec4(0);
            if (texSize.x <= 0 || b == glm::vec4(0)) {
                RectQuad(mesh, r, uv, {0, 0}, {1, 1}, color, ref);
                return;
            }
            // Borders keep the sprite's size in canvas units, shrunk together when the rectangle is smaller.
            float unitsPerPixel = sprite->rect().width > 0 ? image.NativeSize().x / sprite->rect().width : 1;
            glm::vec4 edge = b * unitsPerPixel;  // left, bottom, right, top
            // Left and right borders of 30 units each in a rectangle 40 wide give 40 / 60, so each
            // becomes 20 and the middle column has no width. The divisor is above zero because the
            // sum exceeds a positive width.
            float sx = edge.x + edge.z > r.width ? r.width / (edge.x + edge.z) : 1;
            float sy = edge.y + edge.w > r.height ? r.height / (edge.y + edge.w) : 1;
            const float xs[4] = {r.x, r.x + edge.x * sx, r.x + r.width - edge.z * sx, r.x + r.width};
            const float ys[4] = {r.y, r.y + edge.y * sy, r.y + r.height - edge.w * sy, r.y + r.height};
            Rect s = sprite->rect();
            // The uv cuts stay at the sprite's own border pixels even when the drawn borders
            // shrink: a border of 10 in a sprite 40 wide cuts at 0.25 and 0.75.
            const float fu[4] = {0, b.x / s.width, 1 - b.z / s.width, 1};
            const float fv[4] = {0, b.y / s.height, 1 - b.w / s.height, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // A missing border or a squeezed out middle leaves cells without area; they
                    // are skipped.
                    if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                    const glm::vec2 pos[4] = {
                        {xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
                    const glm::vec2 tex[4] = {uv.At({fu[i], fv[j]}), uv.At({fu[i], fv[j + 1]}),
                                              uv.At({fu[i + 1], fv[j + 1]}), uv.At({fu[i + 1], fv[j]})};
                    mesh.Quad(pos, tex, color, ref);
                }
            return;
        }
        case ImageType::Filled: {
            float amount = image.fillAmount();
            if (amount <= 0) return;
            if (amount >= 1) {
                RectQuad(mesh, r, uv, {0, 0}, {1, 1}, color, ref);
                return;
            }
            if (image.fillMethod == FillMethod::Horizontal) {
                // Origin 1 fills from the right, any other value from the left. An amount of 0.25
                // from the right covers 0.75 to 1.
                bool fromRight = image.fillOrigin == 1;
                RectQuad(mesh, r, uv, {fromRight ? 1 - amount : 0, 0}, {fromRight ? 1 : amount, 1}, color,
                         ref);
            } else if (image.fillMethod == FillMethod::Vertical) {
                bool fromTop = image.fillOrigin == 1;
                RectQuad(mesh, r, uv, {0, fromTop ? 1 - amount : 0}, {1, fromTop ? 1 : amount}, color, ref);
            } else {
                RadialMesh(mesh, r, uv, RadialFor(image.fillMethod, image.fillOrigin, image.fillClockwise),
                           amount, color, ref);
            }
            return;
        }
    }
}

void UiBatcher::RawImageMesh(const RawImage& image, glm::vec4 color, Mesh& mesh) {
    Rect r = image.rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const auto* texture = dynamic_cast<const Texture*>(image.texture.Get());
    if (texture == nullptr) {
        // A model preview's picture is its camera's target, when the image names none itself.
        for (const Transform* t = image.transform(); t != nullptr && texture == nullptr; t = t->parent())
            TypedComponents::ForEach<ModelPreview>(t->gameObject(), [&](ModelPreview* p) {
                // Previews on the image's own object and on its ancestors are tried, nearest
                // object first. One counts only if its target is this image, as a preview further
                // up may serve another.
                const auto* cam = dynamic_cast<const Camera*>(p->previewCamera.Get());
                if (texture == nullptr && p->target.Get() == &image && cam)
                    texture = cam->targetTexture.Get();
            });
    }
    // uvRect holds x, y, width and height counted from the bottom, so v is flipped: (0, 0, 1, 1)
    // becomes the corners (0, 1) and (1, 0).
    UvRect uv{{image.uvRect.x, 1 - image.uvRect.y},
              {image.uvRect.x + image.uvRect.z, 1 - (image.uvRect.y + image.uvRect.w)}};
    if (texture != nullptr) {
        RectQuad(mesh, r, uv, {0, 0}, {1, 1}, color, {UiTextureKind::Texture, 0, texture});
        return;
    }
    glm::vec2 w;
    UiTextureRef white = White(w);
    RectQuad(mesh, r, {w, w}, {0, 0}, {1, 1}, color, white);
}

// Layout glyphs give the positions and text runs give colour and style; `index` steps through both
// together, one glyph per code point.
void UiBatcher::LabelMesh(const Label& label, Mesh& mesh) {
    glm::vec4 base = label.drawColor();
    if (base.w <= 0) return;
    // Glyphs are rasterised at the size they cover on screen.
    glm::vec2 o, dx, dy;
    if (!Project(nodeToWorld, {0, 0}, o) || !Project(nodeToWorld, {1, 0}, dx) ||
        !Project(nodeToWorld, {0, 1}, dy))
        return;
    // The longer of the two projected unit steps is used, so text stretched along one axis is
    // rasterised for its larger scale.
    float pixelsPerUnit = std::max(glm::length(dx - o), glm::length(dy - o));
    // Written as a negation so that NaN is turned away too.
    if (!(pixelsPerUnit > 1e-4f)) return;

    const TextLayout& layout = label.layout();
    const size_t runCount = label.RunsInto(runs);
    const Font* font = label.font.Get();
    static const std::string kNoFamily;
    const std::string& family = font ? font->family : kNoFamily;
    GlyphSource& metrics = UiSystem::Get().glyphs();
    float groupAlpha = CanvasGroup::AlphaAt(label.gameObject());
    glm::vec4 tint = label.stateTint();

    // NAN marks a line whose baseline is not worked out yet; each is computed once, when its first
    // visible glyph needs it.
    baselines.assign(layout.lines.size(), NAN);
    auto baselineOf = [&](int line) {
        float& b = baselines[static_cast<size_t>(line)];
        if (std::isnan(b)) {
            const TextLine& l = layout.lines[static_cast<size_t>(line)];
            float ascent = 0;
            for (int k = l.first; k < l.first + l.count; ++k)
                ascent =
                    std::max(ascent, metrics.Line(family, layout.glyphs[static_cast<size_t>(k)].size).ascent);
            // The tallest ascent sets the baseline for the whole line, so mixed sizes stand on one
            // line: top 100 with ascents 8 and 16 gives 84.
            b = l.top - ascent;
        }
        return b;
    };

    glm::vec2 whiteUv;
    int index = 0;
    for (size_t r = 0; r < runCount; ++r) {
        const TextRun& run = runs[r];
        glm::vec4 color = run.color * tint;
        color.w *= groupAlpha;
        int end = index + CodePoints(run.text);
        for (; index < end && index < static_cast<int>(layout.glyphs.size()); ++index) {
            const LaidGlyph& g = layout.glyphs[static_cast<size_t>(index)];
            // Skipped glyphs still advance `index`, which keeps the following runs lined up with
            // their glyphs.
            if (g.size <= 0 || color.w <= 0) continue;
            float baseline = baselineOf(g.line);
            if (run.underline && g.codePoint != '\n') {
                // A fourteenth of the glyph size, but no thinner than one screen pixel. Size 28
                // gives 2 units, drawn from 2 to 4 units below the baseline. It comes before the
                // blank test, so spaces between words are underlined too.
                float thick = std::max(g.size / 14.0f, 1.0f / pixelsPerUnit);
                UiTextureRef white = White(whiteUv);
                const glm::vec2 pos[4] = {{g.x, baseline - 2 * thick},
                                          {g.x, baseline - thick},
                                          {g.x + g.advance, baseline - thick},
                                          {g.x + g.advance, baseline - 2 * thick}};
                const glm::vec2 tex[4] = {whiteUv, whiteUv, whiteUv, whiteUv};
                mesh.Quad(pos, tex, color, white);
            }
            if (IsBlank(g.codePoint)) continue;
            int px = std::clamp(static_cast<int>(std::lround(g.size * pixelsPerUnit)), 1,
                                GlyphAtlas::kMaxPixelSize);
            const AtlasGlyph& a = atlas.Bitmap(family, g.codePoint, px, run.bold);
            if (!a.present || a.width <= 0 || a.height <= 0) continue;
            // Scales the bitmap back to label units, so a glyph whose pixel size was rounded or
            // clamped still covers its laid out size. Size 20 at 1.5 pixels per unit is rasterised
            // at 30, and k is 2/3.
            float k = g.size / static_cast<float>(px);  // label units per glyph pixel
            float left = g.x + a.left * k, top = baseline + a.top * k;
            float right = left + a.width * k, bottom = top - a.height * k;
            const glm::vec2 pos[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
            // uvMin is the bitmap's upper left, so the lower corners take uvMax.y.
            const glm::vec2 tex[4] = {{a.uvMin.x, a.uvMax.y}, a.uvMin, {a.uvMax.x, a.uvMin.y}, a.uvMax};
            lastPage = a.page;
            mesh.Quad(pos, tex, color, {UiTextureKind::GlyphPage, a.page, nullptr});
        }
    }
}

// Without a camera the canvas's world coordinates are used as screen coordinates directly. With
// one, false means the point is not in front of it, though `screen` has been written.
bool UiBatcher::Project(const glm::mat4& toWorld, glm::vec2 local, glm::vec2& screen) const {
    glm::vec3 world(toWorld * glm::vec4(local, 0, 1));
    if (camera == nullptr) {
        screen = world;
        return true;
    }
    glm::vec3 s = camera->WorldToScreenPoint(world);
    screen = s;
    return s.z > 0;
}

// Projects the mesh with nodeToWorld and adds one command per span, or lengthens the last one.
// `made`, when given, receives a copy of each command, which Walk later replays as mask pops.
bool UiBatcher::Append(const Mesh& mesh, const State& state, const Object* graphic,
                       std::vector<UiDrawCommand>* made) {
    std::vector<UiVertex>& verts = list->vertices;
    size_t first = verts.size();
    for (const UiVertex& v : mesh.vertices) {
        UiVertex out = v;
        if (!Project(nodeToWorld, v.position, out.position)) {
            // One vertex not in front of the camera drops the whole mesh. Only vertices have been
            // added so far, so cutting them back restores the list.
            verts.resize(first);
            return false;
        }
        verts.push_back(out);
    }
    auto base = static_cast<uint32_t>(first);
    size_t at = 0;
    for (const Mesh::Span& span : mesh.spans) {
        UiDrawCommand cmd;
        cmd.kind = state.kind;
        cmd.texture = span.texture;
        cmd.compare = state.compare;
        cmd.stencilRef = state.stencilRef;
        cmd.colorWrite = state.colorWrite;
        cmd.clipped = state.clipped;
        cmd.clip = state.clip;
        cmd.firstIndex = static_cast<int>(list->indices.size());
        cmd.indexCount = span.indexCount;
        for (int i = 0; i < span.indexCount; ++i) list->indices.push_back(base + mesh.indices[at++]);
        // Joining only needs a longer count because the last draw's indices end exactly where the
        // new ones begin; pops reuse older ranges, but SameState never joins onto them.
        if (!list->commands.empty() && SameState(list->commands.back(), span.texture, cmd) && made == nullptr)
            list->commands.back().indexCount += span.indexCount;
        else
            list->commands.push_back(cmd);
        if (made) made->push_back(cmd);
    }
    // Records which vertices came from which object, even where its indices were joined into
    // another graphic's command.
    list->graphics.push_back({graphic, static_cast<int>(first), static_cast<int>(verts.size() - first)});
    return true;
}

}  // namespace eng
