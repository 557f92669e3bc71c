/*
 * Feeds hand-made SDL events to an SdlInputSource and checks what the engine's input system
 * reports once a frame has run. The small builders fill just the event fields the tests vary. The
 * fixture keeps the same source object that it gives to the input system, so events passed to
 * Handle() show up in touches, keys and mouse state after the next Frame(). Order matters: events
 * handled before one Frame() are seen together, and an ended touch stays listed for one frame
 * before it goes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "support/EngineFixture.h"

namespace {

// The id in `which` tells a real mouse, 0 here, from mouse events SDL makes out of a touch, which
// carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, uint8_t button, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from its top left, not pixels. In the 400 x 800
// test window (0.5, 0.25) is pixel (200, 200), which the input system reports as (200, 600)
// because it counts y upwards.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y, int64_t device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlInputSourceTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        source = std::make_shared<eng::SdlInputSource>();
        // The size is needed to turn finger fractions into pixels and to flip y, so it is set
        // before any event is handled.
        source->SetWindowSize(400, 800);
        eng::InputSystem::Get().SetSource(source);
    }
    eng::InputSystem& input() { return eng::InputSystem::Get(); }
    std::shared_ptr<eng::SdlInputSource> source;
};

TEST_F(SdlInputSourceTest, TheLeftButtonIsAlsoOneTouch) {
    source->Handle(MouseButton(true, SDL_BUTTON_LEFT, 100, 200));
    Frame();
    ASSERT_EQ(input().touches().size(), 1u);
    const eng::Touch& t = input().touches()[0];
    EXPECT_EQ(t.fingerId, eng::SdlInputSource::kMouseFinger);
    EXPECT_EQ(t.phase, eng::TouchPhase::Began);
    EXPECT_EQ(t.position, glm::vec2(100, 600));  // counted from the bottom
    EXPECT_TRUE(input().MouseWentDown(0));

    // With the button held, motion belongs to the touch: 110 - 100 gives a delta of 10 in x and
    // none in y.
    source->Handle(MouseMotion(110, 200));
    Frame();
    EXPECT_EQ(input().touches()[0].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(input().touches()[0].deltaPosition, glm::vec2(10, 0));

    source->Handle(MouseButton(false, SDL_BUTTON_LEFT, 110, 200));
    Frame();
    EXPECT_EQ(input().touches()[0].phase, eng::TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input().touches().empty());
}

TEST_F(SdlInputSourceTest, OtherButtonsAndPlainMotionMakeNoTouch) {
    source->Handle(MouseMotion(5, 5));
    // SDL's right button is index 1 in the input system, and it sets the button state without
    // starting a touch.
    source->Handle(MouseButton(true, SDL_BUTTON_RIGHT, 5, 5));
    Frame();
    EXPECT_TRUE(input().touches().empty());
    EXPECT_TRUE(input().MouseWentDown(1));
    EXPECT_EQ(input().mousePosition(), glm::vec2(5, 795));
}

TEST_F(SdlInputSourceTest, EventsSdlMadeFromTheOtherDeviceArriveOnce) {
    // A real finger, plus the mouse events SDL copies from it.
    source->Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // Pixel (200, 200) is the very spot of the finger above, so letting this event through would
    // give a second touch and a left click for one tap.
    source->Handle(MouseButton(true, SDL_BUTTON_LEFT, 200, 200, SDL_TOUCH_MOUSEID));
    // And a touch SDL copies from the mouse.
    source->Handle(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    Frame();
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_NE(input().touches()[0].fingerId, eng::SdlInputSource::kMouseFinger);
    EXPECT_EQ(input().touches()[0].position, glm::vec2(200, 600));
    EXPECT_FALSE(input().MouseWentDown(0));
}

TEST_F(SdlInputSourceTest, FingersKeepTheirIdsUntilLifted) {
    source->Handle(Finger(SDL_FINGERDOWN, 900, 0.0f, 0.0f));
    source->Handle(Finger(SDL_FINGERDOWN, 901, 1.0f, 1.0f));
    Frame();
    ASSERT_EQ(input().touches().size(), 2u);
    // SDL's own ids, 900 and 901, are not expected back. The engine's id is read from the list,
    // which relies on the finger that went down first being listed first.
    int first = input().touches()[0].fingerId;
    source->Handle(Finger(SDL_FINGERMOTION, 900, 0.5f, 0.0f));
    source->Handle(Finger(SDL_FINGERUP, 901, 1.0f, 1.0f));
    source->Handle(Finger(SDL_FINGERMOTION, 901, 0.2f, 0.2f));  // after lifting: ignored
    Frame();
    const eng::Touch* moved = input().FindTouch(first);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->position, glm::vec2(200, 800));
    // The lifted finger was still listed as ended in the frame before, so it takes this further
    // frame to get down to one touch.
    Frame();
    EXPECT_EQ(input().touches().size(), 1u);
}

TEST_F(SdlInputSourceTest, LosingFocusCancelsEveryTouch) {
    source->Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    source->Handle(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    Frame();
    // Cancelled touches are reported for one frame, with no movement, and are gone after the next.
    source->CancelTouches();
    Frame();
    ASSERT_EQ(input().touches().size(), 2u);
    for (const eng::Touch& t : input().touches()) {
        EXPECT_EQ(t.phase, eng::TouchPhase::Canceled);
        EXPECT_EQ(t.deltaPosition, glm::vec2(0));
    }
    // The mouse's release after that makes no second end.
    source->Handle(MouseButton(false, SDL_BUTTON_LEFT, 10, 10));
    Frame();
    EXPECT_TRUE(input().touches().empty());
    // Button state is kept apart from touches: the release still counts as the button going up
    // although its touch was already cancelled.
    EXPECT_TRUE(input().MouseWentUp(0));
}

TEST_F(SdlInputSourceTest, KeysAndText) {
    struct Case {
        SDL_Keycode sdl;
        eng::KeyCode key;
    };
    const Case cases[] = {
        {SDLK_a, eng::KeyCode::A},
        {SDLK_z, eng::KeyCode::Z},
        {SDLK_0, eng::KeyCode::Alpha0},
        {SDLK_ESCAPE, eng::KeyCode::Escape},
        {SDLK_SPACE, eng::KeyCode::Space},
        {SDLK_UP, eng::KeyCode::UpArrow},
        {SDLK_LEFT, eng::KeyCode::LeftArrow},
        {SDLK_BACKSPACE, eng::KeyCode::Backspace},
        {SDLK_F1, eng::KeyCode::F1},
        {SDLK_F9, eng::KeyCode::F9},
        {SDLK_F12, eng::KeyCode::F12},
    };
    // The repeat and the release fall in the same frame, so the second check sees a key that went
    // up and did not go down again.
    for (const Case& c : cases) {
        source->Handle(Key(true, c.sdl));
        Frame();
        EXPECT_TRUE(input().KeyWentDown(c.key)) << c.sdl;
        source->Handle(Key(true, c.sdl, 1));  // auto-repeat is not a new press
        source->Handle(Key(false, c.sdl));
        Frame();
        EXPECT_FALSE(input().KeyWentDown(c.key)) << c.sdl;
        EXPECT_TRUE(input().KeyWentUp(c.key)) << c.sdl;
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is UTF-8: an h and an accented e, three bytes for two characters. They must come
    // out of typedText() unchanged.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xc3\xa9");
    EXPECT_TRUE(source->Handle(text));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // Handle() returns whether it used the event, so a window event it has no use for gives false.
    EXPECT_FALSE(source->Handle(other));
    Frame();
    EXPECT_EQ(input().typedText(), "h\xc3\xa9");
}

}  // namespace
