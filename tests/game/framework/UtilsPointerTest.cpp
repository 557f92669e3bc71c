/*
 * Checks that the pointer-over-UI query takes in the mouse and the touches, and that the WiFi
 * settings open through the installed device launcher. Input is scripted, and a frame runs between
 * a change of input and the query that depends on it.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "game/framework/Utils.h"

namespace {

// A 200 x 200 button image in the middle of a 1280 x 720 screen.
class PointerOverUi : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        Node("Button", {0, 0}, {200, 200})->gameObject()->AddComponent<eng::Image>();
        Frame();
    }
    // The centred button covers x 540 to 740 and y 260 to 460.
    static constexpr glm::vec2 onButton{640, 360};
    static constexpr glm::vec2 offButton{100, 100};
};

TEST_F(PointerOverUi, MouseOrAnyTouchOverAWidgetCounts) {
    auto& input = eng::Input::Scripted();
    input.MouseMove(offButton);
    Frame();
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());
    input.MouseMove(onButton);
    Frame();
    EXPECT_TRUE(Utils::IsCursorOverUserInterface());
    input.MouseMove(offButton);
    input.TouchDown(3, offButton);
    input.TouchDown(4, onButton);
    Frame();
    // The mouse and touch 3 are both off the button, so touch 4 alone must give the answer.
    EXPECT_TRUE(Utils::IsCursorOverUserInterface());
    input.TouchUp(4, onButton);
    Frames(2);
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());
}

TEST(UtilsWiFi, OpensTheSettingsThroughTheDeviceLauncher) {
    auto launcher = std::make_shared<eng::RecordingLauncher>();
    eng::DeviceServices::SetLauncher(launcher);
    Utils::OpenWiFiSettings();
    EXPECT_EQ(launcher->wifiSettingsOpened, 1);
    // The launcher is set through a static call and would otherwise outlast this test.
    eng::DeviceServices::SetLauncher(nullptr);
}

}  // namespace
