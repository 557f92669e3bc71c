/*
 * Tests how queued input events become the state that game code reads frame by frame. Events go
 * into the scripted input, Frame() applies them, and the Input queries are then checked. A press
 * and its release queued together are spread over two frames, so neither is lost, while moves of
 * one finger are merged into a single frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;

class InputTest : public EngineTest {
public:
    eng::ScriptedInput& in() { return Input::Scripted(); }
    // A missing finger is reported as a failure and answered with Canceled, so the test goes on
    // instead of following a null pointer.
    TouchPhase PhaseOf(int finger) {
        const eng::Touch* t = eng::InputSystem::Get().FindTouch(finger);
        EXPECT_NE(t, nullptr) << "finger " << finger;
        return t ? t->phase : TouchPhase::Canceled;
    }
};

TEST_F(InputTest, TapQueuedAtOnceShowsDownFrameThenUpFrame) {
    in().TouchDown(3, {10, 20});
    in().TouchUp(3);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));
    // The release was held back to this frame; the touch still counts while it is Ended and is
    // gone one frame later.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesOfOneFrameAddUpAndHeldFingerTurnsStationary) {
    in().TouchDown(0, {0, 0});
    Frame();
    in().TouchMove(0, {5, 0});
    in().TouchMove(0, {8, 4});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    // The delta is measured from the last frame's position: (0,0) to (5,0) to (8,4) gives (8,4),
    // not just the last step of (3,4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 4));
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhases) {
    in().TouchDown(0, {1, 1});
    Frame();
    in().TouchDown(1, {50, 50});
    // Queued after the other finger's press, yet applied in the same frame: only events of the
    // same finger have to wait for each other here.
    in().TouchMove(0, {2, 2});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    in().TouchUp(0);
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    // Finger 1 had no event this frame, so its Began turns into Stationary by itself.
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
}

TEST_F(InputTest, MouseClickQueuedAtOnceTakesTwoFramesAndReleaseFrameHasNoPress) {
    in().MouseDown(0, {100, 40});
    in().MouseUp(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 40));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // On the release frame the button no longer counts as held, only as just released.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeyPressGivesDownThenUpAndTextArrivesWithItsFrame) {
    // Queues both the press and the release, so the text typed next lands behind the release.
    in().PressKey(KeyCode::L);
    in().Type("42");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::L));
    EXPECT_TRUE(Input::GetKey(KeyCode::L));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // The text was queued after the key's release, so it waits behind it.
    EXPECT_EQ(Input::inputString(), "");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::L));
    EXPECT_FALSE(Input::GetKey(KeyCode::L));
    EXPECT_EQ(Input::inputString(), "42");
    Frame();
    // Text lasts for one frame only and is not gathered up.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, MoveOfAFingerThatIsNotDownIsIgnored) {
    // Without an earlier TouchDown neither event may create a touch, not even one that is just
    // ending.
    in().TouchMove(7, {3, 3});
    in().TouchUp(7, {3, 3});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
