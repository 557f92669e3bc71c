/*
 * Builds small UI trees, batches them into a draw list and compares the vertices, commands, clips
 * and textures with values worked out by hand. A test sets up its nodes, runs a frame so that
 * layout is current, then lets the batcher fill an empty list. Helpers turn that list into
 * distinct edges, covered area or glyph quads, so that a test can state a shape without naming
 * each vertex. Screen positions count y upwards from the bottom. Loops that try several cases
 * destroy their node at the end of each turn, because some helpers measure the whole list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FreeTypeGlyphs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ModelPreview.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiParticles.h"

namespace {

using eng::UiCommandKind;
using eng::UiStencilCompare;

// A 1280x720 overlay canvas at scale 1 (the screen centre at 640, 360) and
// a batcher with its own atlas.
class UiBatcherTest : public UiTest {
public:
    // Each call fills a new list, but the batcher and its atlas live on between calls, so a test
    // can change a component and build again.
    eng::UiDrawList Build() {
        Frame();  // the UI's layout pass runs with the frame
        eng::UiDrawList list;
        batcher.Build(list);
        return list;
    }

    // The position is the node's offset from the centre of its parent and the size is centred on
    // it. At (100, -50) with size 200 x 100 the centre lands on (740, 310), giving 640..840 by
    // 260..360.
    eng::Image* ImageAt(const std::string& name, glm::vec2 pos, glm::vec2 size,
                        eng::GameObject* parent = nullptr) {
        return Node(name, pos, size, parent)->gameObject()->AddComponent<eng::Image>();
    }

    // A sprite over a whole size x size texture, at one canvas unit per pixel.
    eng::Sprite* SpriteOf(int size, glm::vec4 border = glm::vec4(0)) {
        auto image = std::make_shared<eng::RgbaImage>();
        image->width = image->height = size;
        // Opaque white, four bytes a pixel.
        image->pixels.assign(static_cast<size_t>(size * size * 4), 255);
        eng::Sprite* s = eng::Sprite::Create(eng::Texture::Create(image),
                                             {0, 0, static_cast<float>(size), static_cast<float>(size)},
                                             {0.5f, 0.5f}, 100);
        s->border = border;
        return s;
    }

    // Finds the entry of one graphic, or null when it put nothing in the list. The result points
    // into the list, so the list must outlive it and stay unchanged.
    static const eng::UiDrawnGraphic* Drawn(const eng::UiDrawList& list, const eng::Object* g) {
        for (const auto& d : list.graphics)
            if (d.graphic == g) return &d;
        return nullptr;
    }

    // Sorted distinct x and y of a graphic's vertices.
    static std::pair<std::set<float>, std::set<float>> Edges(const eng::UiDrawList& list,
                                                             const eng::Object* g) {
        // Sets fold repeated coordinates, so an upright quad gives two x and two y values however
        // its corners are ordered. The graphic must have been drawn, since its entry is read
        // without a null check.
        std::set<float> xs, ys;
        const auto* d = Drawn(list, g);
        for (int i = d->firstVertex; i < d->firstVertex + d->vertexCount; ++i) {
            xs.insert(list.vertices[static_cast<size_t>(i)].position.x);
            ys.insert(list.vertices[static_cast<size_t>(i)].position.y);
        }
        return {xs, ys};
    }

    // Area and bounds covered by the triangles of the draw commands.
    struct Coverage {
        float area = 0;
        eng::Rect bounds;
    };
    // Sums half the absolute cross product of two sides of each triangle, so winding does not
    // matter, and overlapping triangles count twice. Mask commands are left out. Without any draw
    // the area is 0 and the bounds keep their infinite starting values, so they mean something
    // only when the area is above zero.
    static Coverage Covered(const eng::UiDrawList& list) {
        Coverage c;
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const auto& cmd : list.commands) {
            if (cmd.kind != UiCommandKind::Draw) continue;
            for (int i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 3) {
                glm::vec2 p[3];
                for (int k = 0; k < 3; ++k) {
                    p[k] = list.vertices[list.indices[static_cast<size_t>(i + k)]].position;
                    lo = glm::min(lo, p[k]);
                    hi = glm::max(hi, p[k]);
                }
                glm::vec2 a = p[1] - p[0], b = p[2] - p[0];
                c.area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
            }
        }
        c.bounds = eng::Rect::MinMax(lo, hi);
        return c;
    }

    // Members are built in the order they are declared, and the batcher is constructed from the
    // atlas, so the atlas has to stay first.
    eng::GlyphAtlas atlas{256};
    eng::UiBatcher batcher{atlas};
};

TEST_F(UiBatcherTest, SimpleImageCoversItsRectangleInScreenPixels) {
    eng::Image* image = ImageAt("Image", {100, -50}, {200, 100});
    image->SetColor({1, 0, 0, 1});
    auto list = Build();
    auto [xs, ys] = Edges(list, image);
    EXPECT_EQ(xs, (std::set<float>{640, 840}));
    EXPECT_EQ(ys, (std::set<float>{260, 360}));
    ASSERT_EQ(list.commands.size(), 1u);
    // Two triangles over the four corners of one quad.
    EXPECT_EQ(list.commands[0].indexCount, 6);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.screenSize, glm::vec2(1280, 720));
}

// The wide case spans 540..740, so the 8-unit borders put inner edges at 548 and 732. The narrow
// one spans 635..645: its borders want 16 units and have 10, so each shrinks by 10/16 to 5, they
// meet at 640 and the middle column vanishes. The axes shrink separately, which is why the y edges
// are the same in both cases.
TEST_F(UiBatcherTest, SlicedImageKeepsItsBordersAndShrinksThemWhenTheRectangleIsSmaller) {
    struct Case {
        glm::vec2 size;
        std::set<float> xs, ys;
    };
    // Border 8 left and right, 4 bottom and top, of a 32-pixel sprite.
    for (const Case& c : {Case{{200, 100}, {540, 548, 732, 740}, {310, 314, 406, 410}},
                          Case{{10, 100}, {635, 640, 645}, {310, 314, 406, 410}}}) {
        eng::Image* image = ImageAt("Sliced", {0, 0}, c.size);
        image->sprite = SpriteOf(32, {8, 4, 8, 4});
        image->type = eng::ImageType::Sliced;
        auto list = Build();
        auto [xs, ys] = Edges(list, image);
        EXPECT_EQ(xs, c.xs) << c.size.x;
        EXPECT_EQ(ys, c.ys) << c.size.x;
        // The cells must tile the rectangle with no gap or overlap: 20000 for the wide case, 1000
        // for the narrow one.
        EXPECT_NEAR(Covered(list).area, c.size.x * c.size.y, 1e-2f);
        // The corner cell shows exactly the sprite's corner: u 0..0.25, v from the bottom row up.
        const auto* d = Drawn(list, image);
        // The first quad is the lower left cell, and its vertices 0 and 2 are opposite corners.
        // Eight of 32 pixels give u 0.25; four of 32 give 0.125, taken from 1 because v runs down
        // from the top row.
        const eng::UiVertex& lowerLeft = list.vertices[static_cast<size_t>(d->firstVertex)];
        const eng::UiVertex& upperRight = list.vertices[static_cast<size_t>(d->firstVertex) + 2];
        EXPECT_EQ(lowerLeft.uv, glm::vec2(0, 1));
        EXPECT_EQ(upperRight.uv, glm::vec2(0.25f, 1 - 0.125f));
        // Gone before the next turn, or Covered would add this image's area to the next one's.
        eng::DestroyImmediate(image->gameObject());
    }
}

TEST_F(UiBatcherTest, FilledImageCoversItsFillAmount) {
    struct Case {
        eng::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;        // of the 200 x 100 rectangle's 20000
        eng::Rect bounds;  // within 540..740 x 310..410
    };
    using F = eng::FillMethod;
    // Radial sweeps are measured as if the rectangle were stretched from a square. Half of
    // Radial90 therefore cuts along the diagonal and leaves 10000, where a true 45 degree line
    // from the corner of this 200 x 100 box would leave 5000. Horizontal from origin 1 keeps 0.3 *
    // 200 = 60 units at the right, starting at 680.
    const Case cases[] = {
        {F::Radial360, 0, true, 0.25f, 5000, {540, 310, 100, 50}},   // bottom round to the left: lower left
        {F::Radial360, 0, true, 0.5f, 10000, {540, 310, 100, 100}},  // left half
        {F::Radial360, 0, true, 1.0f, 20000, {540, 310, 200, 100}},
        {F::Radial360, 0, false, 0.25f, 5000, {640, 310, 100, 50}},  // the other way: lower right
        {F::Radial360, 2, true, 0.75f, 15000, {540, 310, 200, 100}},
        {F::Radial180, 0, true, 0.5f, 10000, {540, 310, 100, 100}},  // about the bottom middle, from the left
        {F::Radial90, 0, true, 0.5f, 10000, {540, 310, 200, 100}},   // about the lower left: a triangle
        {F::Horizontal, 1, true, 0.3f, 6000, {680, 310, 60, 100}},   // from the right
        {F::Vertical, 0, true, 0.25f, 5000, {540, 310, 200, 25}},
        {F::Radial360, 0, true, 0.0f, 0, {}},
    };
    for (const Case& c : cases) {
        eng::Image* image = ImageAt("Filled", {0, 0}, {200, 100});
        image->type = eng::ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        auto list = Build();
        Coverage got = Covered(list);
        std::string what = eng::EnumName(c.method) + " " + std::to_string(c.amount);
        EXPECT_NEAR(got.area, c.area, 1.0f) << what;
        // An amount of 0 leaves no triangles and so no usable bounds; the area check alone covers
        // that case.
        if (c.area > 0) {
            EXPECT_NEAR(got.bounds.x, c.bounds.x, 1e-2f) << what;
            EXPECT_NEAR(got.bounds.y, c.bounds.y, 1e-2f) << what;
            EXPECT_NEAR(got.bounds.width, c.bounds.width, 1e-2f) << what;
            EXPECT_NEAR(got.bounds.height, c.bounds.height, 1e-2f) << what;
        }
        eng::DestroyImmediate(image->gameObject());
    }
}

// The tree is a mask inside a mask with a child in the inner one, then two more children of the
// outer one and an unmasked image last. This order makes the stencil level go 1, 2, 1, 0 and shows
// that an inner pop brings back the outer level for the siblings that follow.
TEST_F(UiBatcherTest, NestedMasksRaiseTheStencilAndPopInReverse) {
    eng::Image* outer = ImageAt("Outer", {0, 0}, {400, 400});
    outer->gameObject()->AddComponent<eng::Mask>()->showMaskGraphic = false;
    eng::Image* inner = ImageAt("Inner", {100, 0}, {300, 100}, outer->gameObject());
    inner->gameObject()->AddComponent<eng::Mask>();
    eng::Image* deep = ImageAt("Deep", {0, 0}, {50, 50}, inner->gameObject());
    eng::Image* beside = ImageAt("Beside", {0, 0}, {50, 50}, outer->gameObject());
    eng::Image* dimmer = ImageAt("Dimmer", {0, 0}, {1000, 1000}, outer->gameObject());
    // This turns the stencil test round to NotEqual, so the image shows where its mask is not.
    dimmer->drawOutsideMask = true;
    eng::Image* after = ImageAt("After", {0, 0}, {10, 10});

    auto list = Build();
    // The parts of a command that decide its effect on the stencil and on colour. The reference is
    // the mask depth: a push carries the level it enters, a pop the level it leaves, and a draw
    // the level it is tested against.
    struct Step {
        UiCommandKind kind;
        UiStencilCompare compare;
        int ref;
        bool color;
    };
    const Step want[] = {
        {UiCommandKind::PushMask, UiStencilCompare::Always, 1, false},  // outer, hidden graphic
        {UiCommandKind::PushMask, UiStencilCompare::Always, 2, true},   // inner, shown
        {UiCommandKind::Draw, UiStencilCompare::Equal, 2, true},        // deep
        {UiCommandKind::PopMask, UiStencilCompare::Always, 2, false},
        {UiCommandKind::Draw, UiStencilCompare::Equal, 1, true},     // beside
        {UiCommandKind::Draw, UiStencilCompare::NotEqual, 1, true},  // dimmer, outside the outer mask
        {UiCommandKind::PopMask, UiStencilCompare::Always, 1, false},
        {UiCommandKind::Draw, UiStencilCompare::Always, 0, true},  // after, unmasked
    };
    // Stops here on a different count, since the loop and the fixed indices below would read past
    // the end of a shorter list.
    ASSERT_EQ(list.commands.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(list.commands[i].kind, want[i].kind) << i;
        EXPECT_EQ(list.commands[i].compare, want[i].compare) << i;
        EXPECT_EQ(list.commands[i].stencilRef, want[i].ref) << i;
        EXPECT_EQ(list.commands[i].colorWrite, want[i].color) << i;
    }
    EXPECT_EQ(list.maxStencilRef, 2);
    // Pops replay the shape their push drew.
    EXPECT_EQ(list.commands[3].firstIndex, list.commands[1].firstIndex);
    EXPECT_EQ(list.commands[6].firstIndex, list.commands[0].firstIndex);
    // Scissors follow the masks: the inner one cut by the outer one.
    EXPECT_EQ(list.commands[2].clip, (eng::Rect{590, 310, 250, 100}));
    // The outer mask covers 440..840 across and the inner one 590..890, so the inner clip above
    // loses 50 units at the right and is 250 wide instead of 300. Once the inner mask is popped
    // the full 400 x 400 clip is back.
    EXPECT_EQ(list.commands[4].clip, (eng::Rect{440, 160, 400, 400}));
    // A scissor at the outer mask would cut off just the part the dimmer has to show.
    EXPECT_FALSE(list.commands[5].clipped);
    EXPECT_FALSE(list.commands[7].clipped);
    for (const eng::Object* g : {static_cast<eng::Object*>(deep), static_cast<eng::Object*>(beside),
                                 static_cast<eng::Object*>(after)})
        EXPECT_NE(Drawn(list, g), nullptr);
}

// The camera canvas has the highest order, 9, and still comes first: the render mode counts before
// the sorting order. The overlays then follow as -1, 0, 5, and the disabled canvas is missing
// although its order 1 would fit between them.
TEST_F(UiBatcherTest, CanvasesDrawInOrderWithOverlaysLast) {
    auto makeCanvas = [&](const char* name, int order, eng::RenderMode mode) {
        auto* c = eng::GameObject::Create(name)->AddComponent<eng::Canvas>();
        c->SetRenderMode(mode);
        c->sortingOrder = order;
        return ImageAt(std::string(name) + "Image", {0, 0}, {10, 10}, c->gameObject());
    };
    eng::Image* base = ImageAt("BaseImage", {0, 0}, {10, 10});  // the fixture's canvas, order 0
    eng::Image* top = makeCanvas("Top", 5, eng::RenderMode::ScreenSpaceOverlay);
    eng::Image* under = makeCanvas("Under", -1, eng::RenderMode::ScreenSpaceOverlay);
    eng::Image* camera = makeCanvas("CameraCanvas", 9, eng::RenderMode::ScreenSpaceCamera);
    eng::Image* off = makeCanvas("Off", 1, eng::RenderMode::ScreenSpaceOverlay);
    off->canvas()->SetEnabled(false);

    auto list = Build();
    // The list holds graphics in the order they are drawn, so comparing the pointers checks the
    // canvas order directly.
    std::vector<const eng::Object*> order;
    for (const auto& d : list.graphics) order.push_back(d.graphic);
    EXPECT_EQ(order, (std::vector<const eng::Object*>{camera, under, base, top}));
}

TEST_F(UiBatcherTest, CanvasGroupAlphaFadesEveryVertexAndZeroDrawsNothing) {
    auto* group = canvas->gameObject()->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0.5f);
    eng::Image* image = ImageAt("Image", {0, 0}, {10, 10});
    image->SetColor({1, 1, 1, 0.8f});
    auto list = Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Image alpha 0.8 times group alpha 0.5.
    for (const auto& v : list.vertices) EXPECT_FLOAT_EQ(v.color.w, 0.4f);

    group->SetAlpha(0);
    EXPECT_TRUE(Build().commands.empty());
}

TEST_F(UiBatcherTest, RawImageShowsItsUvRectAndAPreviewShowsItsCameraTarget) {
    auto* raw = Node("Raw", {0, 0}, {100, 100})->gameObject()->AddComponent<eng::RawImage>();
    eng::Texture* picture = eng::Texture::Create(
        std::make_shared<eng::RgbaImage>(eng::RgbaImage{2, 2, std::vector<uint8_t>(16, 255)}));
    raw->texture = picture;
    // Corner v values come from 1 minus the height in the uv rect: the bottom at 0.5 stays 0.5,
    // and the top at 0.5 + 0.5 = 1 becomes 0.
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};

    auto* panel = Node("Preview", {0, 0}, {100, 100})->gameObject();
    auto* shown = Node("Shown", {0, 0}, {100, 100}, panel)->gameObject()->AddComponent<eng::RawImage>();
    auto* preview = panel->AddComponent<eng::ModelPreview>();
    auto* cam = eng::GameObject::Create("PreviewCamera")->AddComponent<eng::Camera>();
    // The test hands the camera its target directly and gives the shown image no texture of its
    // own, so the second command can only get its picture by way of the preview.
    cam->targetTexture = eng::Texture::CreateRenderTarget(64, 64);
    preview->previewCamera = cam;
    preview->target = shown;

    auto list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture.texture, picture);
    EXPECT_EQ(list.commands[1].texture.texture, cam->targetTexture.Get());
    const auto* d = Drawn(list, raw);
    // Lower left of the rectangle samples the uv rect's lower left (v counts from the top row).
    EXPECT_EQ(list.vertices[static_cast<size_t>(d->firstVertex)].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(list.vertices[static_cast<size_t>(d->firstVertex) + 2].uv, glm::vec2(0.75f, 0.0f));
}

// A quarter turn about the centre swaps the sides: the 100 x 20 arm becomes 20 wide and 100 tall
// around (640, 360). The edges are compared with a tolerance because the rotation brings rounding.
TEST_F(UiBatcherTest, RotatedPartsOfASkeletonDrawAsRotatedQuads) {
    eng::Image* part = ImageAt("Arm", {0, 0}, {100, 20});
    part->transform()->SetLocalEulerAngles({0, 0, 90});
    auto list = Build();
    auto [xs, ys] = Edges(list, part);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(*xs.begin(), 630, 1e-3f);
    EXPECT_NEAR(*xs.rbegin(), 650, 1e-3f);
    EXPECT_NEAR(*ys.begin(), 310, 1e-3f);
    EXPECT_NEAR(*ys.rbegin(), 410, 1e-3f);
}

// At 0.01 units per pixel a world unit is 100 pixels. The canvas scale of 0.01 turns the 100 x 10
// bar into 1 x 0.1 world units around (3, 2), so x 2.5..3.5 lands on 250..350 and y 1.95..2.05 on
// 195..205.
TEST_F(UiBatcherTest, WorldCanvasIsSeenThroughTheMainCameraAndNotFromBehind) {
    auto* camGo = eng::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<TestCamera>();
    cam->unitsPerPixel = 0.01f;
    // The UI system asks for the camera through this function, and the lambda holds a bare
    // pointer, so the camera must live as long as the function can be called.
    eng::UiSystem::Get().mainCamera = [cam]() -> const eng::ViewCamera* { return cam; };

    auto* world = eng::GameObject::Create("OverFighter")->AddComponent<eng::Canvas>();
    world->SetRenderMode(eng::RenderMode::WorldSpace);
    world->transform()->SetPosition({3, 2, 5});
    world->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    eng::RectTransform::Of(world->gameObject())->SetSizeDelta({200, 50});
    eng::Image* bar = ImageAt("HealthBar", {0, 0}, {100, 10}, world->gameObject());
    canvas->SetEnabled(false);

    auto list = Build();
    auto [xs, ys] = Edges(list, bar);
    // World (3 +- 0.5, 2 +- 0.05) at 100 pixels per unit.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(*xs.begin(), 250, 1e-2f);
    EXPECT_NEAR(*xs.rbegin(), 350, 1e-2f);
    EXPECT_NEAR(*ys.begin(), 195, 1e-2f);
    EXPECT_NEAR(*ys.rbegin(), 205, 1e-2f);

    // The camera moves to z 10 while the canvas stays at z 5.
    cam->origin = {0, 0, 10};  // the canvas is now behind the camera
    EXPECT_TRUE(Build().commands.empty());
}

// Labels drawn from the glyphs of the installed Noto fonts.
class UiBatcherLabelTest : public UiBatcherTest {
public:
    // The base set-up runs first, then the real glyph source replaces the one in use, so that
    // quads come from actual font outlines. The font asset is written here because LabelOf loads
    // it by its path.
    void SetUp() override {
        UiBatcherTest::SetUp();
        eng::UiSystem::Get().SetGlyphSource(std::make_shared<eng::FreeTypeGlyphs>());
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
    }
    // The 600 x 100 box is centred on the screen, so it spans 340..940 across and 310..410
    // upwards.
    eng::Label* LabelOf(const std::string& text) {
        auto* label = Node("Label", {0, 0}, {600, 100})->gameObject()->AddComponent<eng::Label>();
        label->font = eng::Resources::Load<eng::Font>("Fonts/NotoSans");
        label->fontSize = 32;
        label->SetText(text);
        return label;
    }
    // One quad per drawn glyph: their colours and left edges, in order.
    static std::vector<std::pair<glm::vec4, float>> Quads(const eng::UiDrawList& list) {
        // Takes four vertices at a time and reads the first of each group, so it fits lists that
        // hold nothing but label quads. Underline bars are quads too and are counted with the
        // glyphs. Adding 3 to the index, rather than subtracting from the size, keeps an empty
        // list from wrapping round.
        std::vector<std::pair<glm::vec4, float>> out;
        for (size_t i = 0; i + 3 < list.vertices.size(); i += 4)
            out.emplace_back(list.vertices[i].color, list.vertices[i].position.x);
        return out;
    }
};

// The tag replaces the red, green and blue of its run while the label's alpha of 0.5 still
// applies, so B comes out as (1, 0, 0, 0.5).
TEST_F(UiBatcherLabelTest, EachShownGlyphIsAQuadColouredByItsRun) {
    eng::Label* label = LabelOf("A<color=#FF0000>B</color> C");
    label->SetColor({1, 1, 1, 0.5f});
    auto list = Build();
    auto quads = Quads(list);
    ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
    EXPECT_EQ(quads[0].first, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(quads[1].first, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(quads[2].first, glm::vec4(1, 1, 1, 0.5f));
    const auto& glyphs = label->layout().glyphs;
    // Each quad starts near its laid-out pen position (label x -300 is screen 340).
    for (size_t i = 0, q = 0; i < glyphs.size(); ++i) {
        // The layout keeps an entry for the space but no quad exists for it, so the quad index
        // moves on only for visible glyphs. The 4-pixel slack allows for a bitmap that does not
        // begin exactly at its pen position.
        if (glyphs[i].codePoint == ' ') continue;
        EXPECT_NEAR(quads[q++].second, 640 + glyphs[i].x, 4.0f) << i;
    }
    // The glyphs sit in the top line of the box and sample the atlas page's pixels.
    for (const auto& v : list.vertices) {
        EXPECT_GT(v.position.y, 410 - 40);
        EXPECT_LE(v.position.y, 410);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.kind, eng::UiTextureKind::GlyphPage);
}

// Tags do not count as characters: a limit of 3 shows a, b and c. The bars under a and b make it
// five quads.
TEST_F(UiBatcherLabelTest, OnlyVisibleCharactersDrawAndUnderlinesAddABar) {
    eng::Label* label = LabelOf("<u>ab</u>cd");
    label->maxVisibleCharacters = 3;
    auto list = Build();
    // Three glyphs, the first two with their underline bars.
    EXPECT_EQ(Quads(list).size(), 2u + 3u);
    label->maxVisibleCharacters = 0;
    EXPECT_TRUE(Build().commands.empty());
}

// One atlas both measures the text and supplies the drawn glyphs, so this test needs a batcher of
// its own built on that shared atlas instead of the fixture's.
TEST_F(UiBatcherLabelTest, WhileTheAtlasMeasuresAFontlessLabelDrawsEveryScriptSideBySide) {
    auto shared = std::make_shared<eng::GlyphAtlas>();
    eng::UiSystem::Get().SetGlyphSource(shared);
    eng::UiBatcher drawing(*shared);
    eng::Label* label = LabelOf("Đảo 島 섬");
    // With no font set, each character has to find its glyph elsewhere; the missing count of 0
    // below shows that they did.
    label->font = nullptr;
    Frame();
    eng::UiDrawList list;
    drawing.Build(list);
    EXPECT_EQ(label->missingGlyphCount(), 0);
    auto quads = Quads(list);
    // Five letters, as the two spaces draw nothing. Quads 3 and 4 are the wide glyphs, and the gap
    // of 28 is a little under the font size of 32.
    ASSERT_EQ(quads.size(), 5u);
    // Wide glyphs take a full em: no quad starts inside the one before.
    for (size_t i = 3; i < quads.size(); ++i) EXPECT_GT(quads[i].second - quads[i - 1].second, 28) << i;
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace

namespace {

// With no speed and no shape radius the particles stay on the emitter, at x 640 + 100 = 740. Size
// 20 then gives edges at 730 and 750. Three particles make three quads, or 12 vertices.
TEST_F(UiBatcherTest, UiParticlesDrawEachLiveParticleAsASquareOfItsSizeWhereItIsInTheUi) {
    for (const eng::ParticleSimulationSpace space :
         {eng::ParticleSimulationSpace::Local, eng::ParticleSimulationSpace::World}) {
        eng::RectTransform* node = Node("Sparks", {100, 0}, {10, 10});
        // Kept inactive while the components are set up, so that the system wakes with playOnAwake
        // already off and emits nothing by itself.
        node->gameObject()->SetActive(false);
        auto* system = node->gameObject()->AddComponent<eng::ParticleSystem>();
        system->playOnAwake = false;
        system->emissionRate = 0;
        system->startSpeed = eng::RandomRange<float>(0);
        system->startSize = eng::RandomRange<float>(20);
        system->startLifetime = eng::RandomRange<float>(10);
        system->shapeRadius = 0;
        system->simulationSpace = space;
        auto* graphic = node->gameObject()->AddComponent<eng::UiParticles>();
        graphic->SetColor({1, 0.5f, 0, 1});
        node->gameObject()->SetActive(true);
        // This build also runs a frame with the node in its first place, before any particle is
        // born there.
        auto list = Build();
        EXPECT_EQ(Drawn(list, graphic), nullptr) << "nothing to draw before a particle lives";
        system->Emit(3);
        // World particles stay where they were born; local ones go with their object.
        node->SetAnchoredPosition({100, 50});
        list = Build();
        const auto* drawn = Drawn(list, graphic);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->vertexCount, 12);
        auto [xs, ys] = Edges(list, graphic);
        // The node moves up by 50 after the birth: local particles go along to 410, world ones
        // stay at 360.
        const float y = space == eng::ParticleSimulationSpace::Local ? 410 : 360;
        EXPECT_EQ(xs, (std::set<float>{730, 750}));
        EXPECT_EQ(ys, (std::set<float>{y - 10, y + 10}));
        EXPECT_EQ(list.vertices[static_cast<size_t>(drawn->firstVertex)].color, glm::vec4(1, 0.5f, 0, 1));
        eng::DestroyImmediate(node->gameObject());
    }
}

}  // namespace
