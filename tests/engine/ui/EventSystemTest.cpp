/*
 * Checks how pointer input reaches widgets: which one is hit, which events it gets and in what
 * order, and when a press becomes a click. Tests queue touches or mouse moves on the scripted
 * input, or let the driver tap and drag, and a following frame has the event system handle them.
 * Buttons count clicks and Pad records raw events. Positions given to widgets are offsets from the
 * screen centre, pixel (640, 360), while pointer positions are pixels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"

namespace {

using ::testing::ElementsAre;

// Notes every pointer event it gets as "Kind:pointer@x,y".
class Pad : public eng::Behaviour,
            public eng::PointerDownHandler,
            public eng::PointerUpHandler,
            public eng::PointerEnterHandler,
            public eng::PointerExitHandler,
            public eng::BeginDragHandler,
            public eng::DragHandler,
            public eng::EndDragHandler {
public:
    // All the handlers write to one list, so a test can check the order between kinds of event,
    // such as Exit before Drag.
    void OnPointerDown(const eng::PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const eng::PointerEventData& e) override { Note("Up", e); }
    void OnPointerEnter(const eng::PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(const eng::PointerEventData& e) override { Note("Exit", e); }
    void OnBeginDrag(const eng::PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const eng::PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(const eng::PointerEventData& e) override { Note("EndDrag", e); }
    void Note(const char* kind, const eng::PointerEventData& e) {
        // The casts drop any fraction of a pixel. Touches carry the id they were scripted with,
        // and the mouse shows up as -1.
        events.push_back(std::string(kind) + ":" + std::to_string(e.pointerId) + "@" +
                         std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    }
    std::vector<std::string> events;
};

class EventTest : public UiTest {
public:
    eng::Image* Box(const std::string& name, glm::vec2 pos, glm::vec2 size,
                    eng::GameObject* parent = nullptr) {
        // The Image is what a raycast hits; the Button or Pad added to the same object then
        // receives the events.
        return Node(name, pos, size, parent)->gameObject()->AddComponent<eng::Image>();
    }
    eng::Button* ButtonAt(const std::string& name, glm::vec2 pos, glm::vec2 size, int* clicks,
                          eng::GameObject* parent = nullptr) {
        auto* b = Box(name, pos, size, parent)->gameObject()->AddComponent<eng::Button>();
        // The pointer is copied into the listener, so the counter must live as long as the button
        // can be clicked.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Pad* PadAt(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        return Box(name, pos, size)->gameObject()->AddComponent<Pad>();
    }
    eng::ScriptedInput& in() { return eng::Input::Scripted(); }
};

TEST_F(EventTest, TapOnAButtonClicksItAndATapBesideItDoesNot) {
    int clicks = 0;
    ButtonAt("Ok", {0, 0}, {200, 80}, &clicks);
    // The button reaches 100 px to each side and 40 px up and down, so (+90, -30) is inside and
    // +110 across is outside.
    driver->TapAt({640 + 90, 360 - 30});
    EXPECT_EQ(clicks, 1);
    driver->TapAt({640 + 110, 360});
    EXPECT_EQ(clicks, 1);
    // Tap by name returns whether it found a widget to tap; an unknown name gives false instead of
    // failing the test.
    EXPECT_TRUE(driver->Tap("Ok"));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(driver->Tap("Missing"));
}

TEST_F(EventTest, ReleaseOffTheButtonOrACancelledTouchDoesNotClick) {
    int clicks = 0;
    ButtonAt("Ok", {0, 0}, {100, 100}, &clicks);
    // Each step gets its own frame, so the event system sees the press, the move and the release
    // apart. At x = 900 the finger is well outside the button, which ends at 690.
    in().TouchDown(0, {640, 360});
    Frame();
    in().TouchMove(0, {900, 360});
    Frame();
    in().TouchUp(0);
    Frame();
    EXPECT_EQ(clicks, 0);
    // Pressed and cancelled before a frame runs: the cancel must not pass for a release over the
    // button.
    in().TouchDown(1, {640, 360});
    in().TouchCancel(1);
    Frames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, ButtonUnderAGroupWithInteractableOffIgnoresATapAndHidesWhatIsBelow) {
    int below = 0, top = 0;
    ButtonAt("Below", {0, 0}, {300, 300}, &below);
    auto* panel = Node("Panel", {0, 0}, {300, 300})->gameObject();
    auto* group = panel->AddComponent<eng::CanvasGroup>();
    eng::Button* b = ButtonAt("Top", {0, 0}, {100, 100}, &top, panel);
    // The group stops its buttons from reacting, but they are still hit, so the tap ends at "Top"
    // and "Below" does not get it.
    group->interactable = false;
    driver->TapAt({640, 360});
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);
    // interactable() is the button's own flag, still true; IsInteractable() also takes the groups
    // above it into account.
    EXPECT_TRUE(b->interactable());
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->currentState(), eng::SelectionState::Disabled);
    group->interactable = true;
    driver->TapAt({640, 360});
    EXPECT_EQ(top, 1);
    // Not blocking hit tests lets the tap through to what is below.
    group->blocksRaycasts = false;
    // Now the whole panel is passed over by hit tests, though the group is interactable again.
    driver->TapAt({640, 360});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(EventTest, TapOnOverlappingWidgetsReachesOnlyTheTopmostRaycastTarget) {
    int first = 0, second = 0;
    ButtonAt("First", {0, 0}, {200, 200}, &first);
    ButtonAt("Second", {50, 0}, {200, 200}, &second);
    eng::Image* veil = Box("Veil", {0, 0}, {400, 400});
    veil->raycastTarget = false;
    // "First" covers x 540 to 740 and "Second" 590 to 790. Both contain 640, and the later sibling
    // is drawn on top and wins. The veil covers both but is no raycast target yet.
    driver->TapAt({640, 360});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // x = 560 lies on "First" alone.
    driver->TapAt({560, 360});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A target drawn above everything swallows the tap.
    veil->raycastTarget = true;
    driver->TapAt({640, 360});
    EXPECT_EQ(second, 1);
}

TEST_F(EventTest, TwoPointersHeldAtOnceEachDriveTheirOwnWidget) {
    // The stick covers x 140 to 340 and the camera pad 740 to 1140, so pointer 0 starts on the one
    // and pointer 1 on the other.
    Pad* left = PadAt("Stick", {-400, 0}, {200, 200});
    Pad* right = PadAt("CameraPad", {300, 0}, {400, 400});
    in().TouchDown(0, {240, 360});
    in().TouchDown(1, {940, 360});
    Frame();
    in().TouchMove(0, {260, 360});  // 20 px: past the drag threshold
    in().TouchMove(1, {940, 330});
    Frame();
    // The stick's finger wanders onto the camera pad: the stick keeps it.
    in().TouchMove(0, {900, 360});
    Frame();
    in().TouchUp(0);
    in().TouchUp(1);
    Frame();
    // Drag, Up and EndDrag stay with the widget that was pressed, even after the finger has left
    // it. Enter and Exit follow the position instead, so no second Exit comes at the release.
    EXPECT_THAT(left->events,
                ElementsAre("Enter:0@240,360", "Down:0@240,360", "BeginDrag:0@260,360", "Drag:0@260,360",
                            "Exit:0@900,360", "Drag:0@900,360", "Up:0@900,360", "EndDrag:0@900,360"));
    // The visiting finger brings just Enter and Exit, with no Down or Drag. Pointer 1 rests in the
    // third frame and adds no Drag there. When a touch ends, the widget under it gets an Exit,
    // after Up and EndDrag.
    EXPECT_THAT(right->events, ElementsAre("Enter:1@940,360", "Down:1@940,360", "BeginDrag:1@940,330",
                                           "Drag:1@940,330", "Enter:0@900,360", "Exit:0@900,360",
                                           "Up:1@940,330", "EndDrag:1@940,330", "Exit:1@940,330"));
}

TEST_F(EventTest, PointerLeavingAndReenteringWhileDownIsReported) {
    Pad* pad = PadAt("Scale", {0, 0}, {100, 100});
    in().TouchDown(2, {640, 360});
    Frame();
    // One jump of 160 px both leaves the pad, which ends at x = 690, and passes the drag
    // threshold. The Exit is reported before BeginDrag.
    in().TouchMove(2, {800, 360});
    Frame();
    in().TouchMove(2, {650, 360});
    Frame();
    in().TouchUp(2);
    Frame();
    // Coming back gives a new Enter but no new Down, and the drag goes on without another
    // BeginDrag.
    EXPECT_THAT(pad->events,
                ElementsAre("Enter:2@640,360", "Down:2@640,360", "Exit:2@800,360", "BeginDrag:2@800,360",
                            "Drag:2@800,360", "Enter:2@650,360", "Drag:2@650,360", "Up:2@650,360",
                            "EndDrag:2@650,360", "Exit:2@650,360"));
}

TEST_F(EventTest, DragThatAScrollingParentTakesCancelsTheButtonsClick) {
    Pad* list = PadAt("List", {0, 0}, {400, 400});
    int clicks = 0;
    // The row is a child of the list. The button takes the press, and the drag goes up to the
    // list, the parent that handles drags.
    ButtonAt("Row", {0, 0}, {300, 60}, &clicks, list->gameObject());
    driver->Drag({640, 360}, {640, 420});
    EXPECT_EQ(clicks, 0);
    // The drag begins 15 px into the 60 px path, once the finger has passed the threshold.
    EXPECT_THAT(list->events, ::testing::Contains("BeginDrag:0@640,375"));
    // A still tap on the row clicks it.
    driver->TapAt({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, PointerOverUiIsKnownForTheMouseAndForEachTouch) {
    Box("Panel", {0, 0}, {200, 200});
    eng::EventSystem& es = eng::EventSystem::current();
    in().MouseMove({640, 360});
    Frame();
    // Without an id the question is about the mouse; touches are asked for by their own id.
    EXPECT_TRUE(es.IsPointerOverGameObject());
    in().MouseMove({10, 10});
    Frame();
    EXPECT_FALSE(es.IsPointerOverGameObject());
    in().TouchDown(4, {10, 10});
    in().TouchDown(5, {650, 350});
    Frame();
    EXPECT_FALSE(es.IsPointerOverGameObject(4));
    EXPECT_TRUE(es.IsPointerOverGameObject(5));
    in().TouchUp(5);
    Frame();
    // The check comes two frames after the release, when an ended touch must no longer count as
    // being over anything.
    Frame();
    EXPECT_FALSE(es.IsPointerOverGameObject(5));
}

// A resting pointer is tested again when the UI under it changes: a panel
// moving under it, hidden and shown again (an inactive one gets no events), or
// shrinking away from it.
TEST_F(EventTest, RestingPointerSeesTheUiChangeUnderIt) {
    // The pad covers x 890 to 990 at first, clear of the mouse at 680. The mouse then rests for
    // the whole test, so each later event comes from a change in the UI.
    Pad* pad = PadAt("Pad", {300, 0}, {100, 100});
    in().MouseMove({680, 360});
    Frames(2);
    EXPECT_TRUE(pad->events.empty());
    // Now the pad covers 590 to 690 and has come under the mouse.
    pad->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_EQ(pad->events, (std::vector<std::string>{"Enter:-1@680,360"}));
    pad->gameObject()->SetActive(false);
    Frame();
    pad->gameObject()->SetActive(true);
    Frames(2);
    // Two Enters with no Exit between them: the pad was inactive when the pointer lost it, so it
    // was not told.
    EXPECT_EQ(pad->events, (std::vector<std::string>{"Enter:-1@680,360", "Enter:-1@680,360"}));
    // At a tenth of its size the pad covers 635 to 645, and the mouse is off it again.
    pad->transform()->SetLocalScale({0.1f, 0.1f, 1});
    Frame();
    EXPECT_EQ(pad->events.back(), "Exit:-1@680,360");
}

TEST_F(EventTest, MouseClicksButtonsWhenNoFingerIsDown) {
    int clicks = 0;
    ButtonAt("Ok", {0, 0}, {100, 100}, &clicks);
    // Press and release are both queued before a frame runs, and neither may be lost: together
    // they make one click.
    in().MouseDown(0, {640, 360});
    in().MouseUp(0);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    // A release with no press in its frame or before clicks nothing.
    in().MouseUp(0, {640, 360});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, HigherSortingOrderCanvasIsOnTopAndADisabledCanvasTakesNoTaps) {
    int low = 0, high = 0;
    // Both buttons lie at the same spot on different canvases, so the sorting order decides: 5 is
    // above 1.
    auto* top = eng::GameObject::Create("Popup")->AddComponent<eng::Canvas>();
    top->sortingOrder = 5;
    canvas->sortingOrder = 1;
    ButtonAt("Low", {0, 0}, {100, 100}, &low);
    ButtonAt("High", {0, 0}, {100, 100}, &high, top->gameObject());
    driver->TapAt({640, 360});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // A disabled canvas is left out of hit tests, and the same tap now reaches "Low".
    top->SetEnabled(false);
    driver->TapAt({640, 360});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);
}

TEST_F(EventTest, MaskClipsTapsOfItsChildrenAndAnOutsideImageIsHitOnlyOutsideTheHole) {
    int inner = 0;
    auto* hole = Box("Hole", {0, 0}, {100, 100});
    hole->gameObject()->AddComponent<eng::Mask>();
    // The button covers x 340 to 940, but the mask lets through only 590 to 690.
    ButtonAt("Wide", {0, 0}, {600, 100}, &inner, hole->gameObject());
    driver->TapAt({640, 360});
    EXPECT_EQ(inner, 1);
    driver->TapAt({840, 360});  // on the button, but clipped away
    EXPECT_EQ(inner, 1);

    // A dimming layer over the whole screen with a hole where the mask is.
    eng::Image* dim = Box("Dim", {0, 0}, {1280, 720}, hole->gameObject());
    dim->drawOutsideMask = true;
    auto hits = eng::EventSystem::current().RaycastAll({640, 360});
    // Stops the test here if nothing was hit, because front() on an empty list is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(hits.front().graphic, dim);
    hits = eng::EventSystem::current().RaycastAll({100, 100});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic, dim);
}

TEST_F(EventTest, WorldCanvasOverAFighterIsHitThroughTheMainCamera) {
    auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<TestCamera>();
    // The camera maps a pixel to 0.01 world units from its origin, so the plate at (3, 2) appears
    // at pixel (300, 200). The plate's own scale of 0.01 then makes one canvas unit one pixel.
    cam->origin = {0, 0, -50};
    cam->unitsPerPixel = 0.01f;
    // World canvases find their camera through this hook, so it must be set before the plate asks
    // for its event camera.
    eng::UiSystem::Get().mainCamera = [cam] { return cam; };
    auto* plate = eng::GameObject::Create("NamePlate")->AddComponent<eng::Canvas>();
    plate->SetRenderMode(eng::RenderMode::WorldSpace);
    plate->transform()->SetPosition({3, 2, 0});
    plate->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    eng::RectTransform::Of(plate->gameObject())->SetSizeDelta({200, 50});
    int clicks = 0;
    ButtonAt("Target", {0, 0}, {100, 50}, &clicks, plate->gameObject());
    EXPECT_EQ(plate->eventCamera(), cam);
    // The button reaches 50 px to each side: +40 hits it, while +60 is still on the 200 px wide
    // plate but beside the button.
    driver->TapAt({300 + 40, 200});
    EXPECT_EQ(clicks, 1);
    driver->TapAt({300 + 60, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* outer = Node("Panel", {0, 0}, {400, 400})->gameObject();
    auto* inner = Node("Row", {0, 0}, {200, 200}, outer)->gameObject();
    outer->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    inner->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    eng::Image* icon = Box("Icon", {0, 0}, {50, 50}, inner);
    icon->SetAlpha(0.8f);
    // 0.8 * 0.5 * 0.5 = 0.2. The groups affect just the drawn colour; the icon's own alpha stays
    // 0.8.
    EXPECT_FLOAT_EQ(icon->drawColor().w, 0.2f);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.8f);
    outer->GetComponent<eng::CanvasGroup>()->SetEnabled(false);
    // A disabled group no longer counts: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(icon->drawColor().w, 0.4f);
}

TEST_F(EventTest, ClickSoundHookHearsEveryAcceptedClick) {
    int clicks = 0, sounds = 0;
    eng::Button* b = ButtonAt("Ok", {0, 0}, {100, 100}, &clicks);
    eng::UiSystem::Get().clickSound = [&](eng::Button& who) {
        EXPECT_EQ(&who, b);
        ++sounds;
    };
    driver->Tap(b->gameObject());
    // The second tap lands on a button that refuses it, so neither the listener nor the sound hook
    // runs.
    b->SetInteractable(false);
    driver->Tap(b->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
}

TEST_F(EventTest, ButtonColourStatesTintItsGraphic) {
    int clicks = 0;
    eng::Button* b = ButtonAt("Ok", {0, 0}, {100, 100}, &clicks);
    auto* image = b->GetComponent<eng::Image>();
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    in().TouchDown(0, {640, 360});
    Frame();
    // The state follows the press in the same frame, before any release.
    EXPECT_EQ(b->currentState(), eng::SelectionState::Pressed);
    EXPECT_EQ(image->stateTint(), b->colors.pressedColor);
    in().TouchUp(0);
    Frame();
    b->SetInteractable(false);
    // The tint changes inside SetInteractable itself; no frame runs in between.
    EXPECT_EQ(image->stateTint(), b->colors.disabledColor);
    // The tint is kept apart from the image's own colour and multiplied in for drawing. White
    // times the tint is the tint, so the drawn colour equals disabledColor.
    EXPECT_EQ(image->color(), glm::vec4(1));
    EXPECT_EQ(image->drawColor(), b->colors.disabledColor);
}

}  // namespace
