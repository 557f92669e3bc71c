// The small interface components: an inverse-masked image drawn only outside
// its mask, a picture taken from an atlas by name, and the hint hand's
// endless way to its target and back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/MaskInversedUI.h"
#include "game/ui/SpriteFromAtlas.h"
#include "game/ui/UIHandMovement.h"

namespace {

// Drives three unrelated components through real frames and checks their effect from outside. The
// mask test reads the stencil comparison of each draw in a freshly built batch list, the atlas
// test reads the image's sprite and the log, and the hand test samples a position at fixed times.
// The components do their work once frames run, so fields are set between adding a component and
// the first Frame.
class SmallUiComponents : public UiTest {
public:
    // The stencil tests of the draws, in order (draws of one state merge).
    std::vector<eng::UiStencilCompare> DrawCompares() {
        Frame();
        eng::UiDrawList list;
        batcher.Build(list);
        std::vector<eng::UiStencilCompare> out;
        // Only real draws count; the list also holds commands of other kinds, which would blur the
        // comparison.
        for (const eng::UiDrawCommand& c : list.commands)
            if (c.kind == eng::UiCommandKind::Draw) out.push_back(c.compare);
        return out;
    }

    // Must stay above the batcher, which takes it in its initializer: members are built in the
    // order they are declared.
    eng::GlyphAtlas atlas{256};
    eng::UiBatcher batcher{atlas};
};

// Two images sit under one mask. In the plain case both draw with Equal and merge into a single
// draw; in the inversed case the large one needs NotEqual, so two draws remain, in sibling order.
TEST_F(SmallUiComponents, AnInverseMaskedImageLeavesAHoleAtItsMask) {
    using C = eng::UiStencilCompare;
    for (const bool inversed : {true, false}) {
        SCOPED_TRACE(inversed ? "inversed" : "plain");
        eng::RectTransform* window = Node("Window", {0, 0}, {100, 100});
        window->gameObject()->AddComponent<eng::Image>();
        // With its own graphic hidden, the window adds no visible draw, and the expected list
        // holds only its children.
        window->gameObject()->AddComponent<eng::Mask>()->showMaskGraphic = false;
        Node("Inside", {0, 0}, {50, 50}, window->gameObject())->gameObject()->AddComponent<eng::Image>();
        eng::GameObject* dim = Node("Dim", {0, 0}, {1280, 720}, window->gameObject())->gameObject();
        if (inversed)
            dim->AddComponent<MaskInversedUI>();
        else
            dim->AddComponent<eng::Image>();
        EXPECT_EQ(DrawCompares(),
                  inversed ? (std::vector<C>{C::Equal, C::NotEqual}) : (std::vector<C>{C::Equal}));
        // Destroyed at once, so the second pass does not find the first window's images in its
        // draw list.
        eng::DestroyImmediate(window->gameObject());
    }
}

TEST_F(SmallUiComponents, SpriteFromAtlasTakesItsPictureByNameWhenItStarts) {
    WriteAsset("UI/Atlas.json", R"({"type": "SpriteAtlas", "fields": {"texture": "UI/Atlas.png",
        "sprites": [{"name": "Badge", "rect": [0, 0, 48, 48]}, {"name": "Close", "rect": [50, 0, 64, 64]}]}})");
    auto* sheet = eng::Resources::LoadAsset<eng::SpriteAtlas>("UI/Atlas");
    ASSERT_NE(sheet, nullptr);
    struct Case {
        const char* name;
        bool found;
    };
    // The name serves as both object name and sprite name. The missing one must leave the image
    // empty and log a warning that begins with the object's name.
    for (const Case& c : {Case{"Close", true}, Case{"Missing", false}}) {
        eng::GameObject* go = Node(c.name, {0, 0}, {10, 10})->gameObject();
        auto* image = go->AddComponent<eng::Image>();
        auto* picture = go->AddComponent<SpriteFromAtlas>();
        picture->atlas = sheet;
        picture->spriteName = c.name;
        EXPECT_EQ(image->sprite.Get(), nullptr) << "not before it starts";
        Frame();
        EXPECT_EQ(image->sprite.Get(), c.found ? sheet->GetSprite("Close") : nullptr);
        // Compares two booleans, so it checks both directions: a warning when the sprite is
        // missing, and none when it is found.
        EXPECT_EQ(
            log.ContainsAt(eng::LogLevel::Warning,
                           std::string(c.name) + ": SpriteFromAtlas finds no sprite \"" + c.name + "\""),
            !c.found);
    }
}

TEST_F(SmallUiComponents, TheHintHandIsBackAtItsStartAfterTwoDurations) {
    eng::RectTransform* target = Node("Target", {200, 0}, {10, 10});
    eng::RectTransform* hand = Node("Hand", {0, 0}, {10, 10});
    auto* move = hand->gameObject()->AddComponent<UIHandMovement>();
    move->targetPos = target->transform();
    move->duration = 0.5f;
    // Both ends are read before any frame runs, since the hand moves away from its start
    // afterwards.
    const glm::vec3 start = hand->transform()->localPosition();
    const glm::vec3 goal = target->transform()->localPosition();
    // The first frame lets the component start; the frame counts below run from there at 1/64 s
    // each.
    Frame();
    Frames(32);  // 0.5 s after the start
    EXPECT_NEAR(hand->transform()->localPosition().x, goal.x, 0.5f);
    // 16 more frames make 0.75 s, half of the way back, so the hand must be midway between the two
    // ends. A jump straight back to the start would fail here.
    Frames(16);
    EXPECT_NEAR(hand->transform()->localPosition().x, (start.x + goal.x) / 2, 1);
    Frames(16);  // two durations
    EXPECT_NEAR(hand->transform()->localPosition().x, start.x, 0.5f);
    // 1.5 s after the start, the third leg ends at the target again, which shows that the loop
    // does not stop after one round trip.
    Frames(32);
    EXPECT_NEAR(hand->transform()->localPosition().x, goal.x, 0.5f) << "and on again";
}

}  // namespace
