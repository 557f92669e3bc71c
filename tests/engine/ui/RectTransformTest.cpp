/*
 * Checks how anchors, pivot, offsets and parents decide a node's rectangle, and how that rectangle
 * maps to and from the screen. Most tests place nodes on the fixture's canvas, change the screen
 * size, parent, scale or canvas, and compare the outcome with positions worked out by hand. Later
 * tests cover a canvas seen through a camera, copies of a template, and which canvas counts as a
 * root. Some reads follow a frame and others come straight after a change, since both have to give
 * current values.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace eng {
// Lives in the same namespace as Rect so that argument-dependent lookup finds it when GoogleTest
// prints a mismatch, for example as (500, 515 280x40).
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
}
}  // namespace eng

namespace {

using eng::Rect;
using eng::RectTransform;

// Allows a distance below a thousandth of a unit, for positions that pass through scales and
// rotations and pick up rounding on the way.
bool Near(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b) < 1e-3f;
}

// Anchors are fractions of the parent's rectangle, the anchored position runs from the anchors to
// the pivot, and the size delta is added to the span between the anchors. With both anchors at one
// point the delta is therefore the size itself.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect landscape;  // screen rectangle at 1280x720
    Rect portrait;   // and at 720x1280
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, RectLandsWhereItsAnchorsPutItWhenTheScreenTurns) {
    const AnchorCase& c = GetParam();
    // Under a full-screen panel inset by 20 and 10, so parents' rectangles count.
    RectTransform* panel = Node("Panel", {0, 0}, {-40, -20});
    panel->SetAnchors({0, 0}, {1, 1});
    RectTransform* r = Node("R", {0, 0}, {0, 0}, panel->gameObject());
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchoredPosition);
    Frame();
    EXPECT_EQ(r->ScreenRect(nullptr), c.landscape);

    // From here only the screen changes; the new rectangle must follow from the anchor values
    // already set.
    eng::UiSystem::Get().SetScreenSize({720, 1280});
    Frame();
    // Read the pivot through the Transform: the frame's pass, not a lazy read, moved it.
    glm::vec2 pivotAt = c.portrait.min() + c.portrait.size() * c.pivot;
    // The pivot's place is the rectangle's corner plus the pivot's share of its size. For TopLeft
    // in portrait that is (40, 1190 + 50) = (40, 1240).
    EXPECT_TRUE(Near(glm::vec2(r->transform()->position()), pivotAt))
        << r->transform()->position().x << "," << r->transform()->position().y;
    EXPECT_EQ(r->ScreenRect(nullptr), c.portrait);
    // Turning the screen moves the node but must leave its stored offset from the anchors as it
    // was.
    EXPECT_TRUE(Near(r->anchoredPosition(), c.anchoredPosition));
}

// TopLeft, landscape: x is 20 + 20 = 40, and the top is 710 - 30 = 680, so the lower edge is at
// 630. TopBar: the width is 1240 - 100 = 1140, with 50 px lost on each side, hence x 70. Its pivot
// is on the top edge, so it hangs 80 px down from 700 to 620.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorLayout,
    ::testing::Values(
        AnchorCase{"Centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {590, 335, 100, 50},
                   {310, 615, 100, 50}},
        AnchorCase{
            "TopLeft", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {40, 630, 100, 50}, {40, 1190, 100, 50}},
        AnchorCase{"BottomRight",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-10, 10},
                   {60, 40},
                   {1190, 20, 60, 40},
                   {630, 20, 60, 40}},
        AnchorCase{"Stretched",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -20},
                   {40, 20, 1200, 680},
                   {40, 20, 640, 1240}},
        AnchorCase{"TopBar",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, -10},
                   {-100, 80},
                   {70, 620, 1140, 80},
                   {70, 1180, 580, 80}},
        AnchorCase{"RightMiddleOffCentrePivot",
                   {1, 0.5f},
                   {1, 0.5f},
                   {1, 0.5f},
                   {-5, 0},
                   {30, 30},
                   {1225, 345, 30, 30},
                   {665, 625, 30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, CanvasScaleFollowsTheScreenFromItsReferenceResolution) {
    canvas->scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // A match of 0 follows the width and 1 follows the height: 720 / 1280 = 0.5625, but 1280 / 720
    // is about 1.78. Where the screen keeps the reference's shape both ratios agree, so the match
    // makes no difference.
    for (const Case& c : {Case{{1280, 720}, 0.5f, 1}, Case{{2560, 1440}, 0.5f, 2}, Case{{640, 360}, 0, 0.5f},
                          Case{{720, 1280}, 0, 0.5625f}, Case{{720, 1280}, 1, 1280.0f / 720}}) {
        eng::UiSystem::Get().SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        // The factor is read without a frame in between, so it must already reflect the new screen
        // and match.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiTest, PhoneAndDesktopWindowsShowTheSameLayout) {
    canvas->scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    RectTransform* button = Node("Button", {100, -60}, {200, 80});
    button->SetAnchors({0, 1}, {0, 1});
    Frame();
    Rect desktop = button->ScreenRect(nullptr);
    eng::UiSystem::Get().SetScreenSize({640, 360});
    Frame();
    Rect phone = button->ScreenRect(nullptr);
    // At half the reference size the scale is 0.5, so the rectangle goes from (0, 620 200x80) to
    // (0, 310 100x40). The anchored position is in canvas units and does not change.
    EXPECT_EQ(phone, (Rect{desktop.x / 2, desktop.y / 2, desktop.width / 2, desktop.height / 2}));
    EXPECT_EQ(button->anchoredPosition(), glm::vec2(100, -60));
}

TEST_F(UiTest, WorldPositionOnAnOverlayIsTheScreenPixelAndReadsBackAsAnchoredPosition) {
    RectTransform* icon = Node("Icon", {0, 0}, {50, 50});
    EXPECT_EQ(glm::vec2(icon->transform()->position()), glm::vec2(640, 360));
    // The write lands 60 right of and 40 above the anchors at the screen's centre, and must be
    // turned into that anchored position for later layout to keep it.
    icon->transform()->SetPosition({700, 400, 0});
    EXPECT_TRUE(Near(icon->anchoredPosition(), {60, 40}));
    // Anchors moving afterwards carry the written place along.
    icon->SetAnchors({0, 0}, {0, 0});
    // The offset is kept, not the pixel: with the anchors at the canvas's lower left corner the
    // node moves from (700, 400) to (60, 40).
    EXPECT_TRUE(Near(icon->anchoredPosition(), {60, 40}));
    EXPECT_TRUE(Near(glm::vec2(icon->transform()->position()), {60, 40}));
}

TEST_F(UiTest, OffsetsResizeAboutThePivotAndKeepTheAnchors) {
    // A wheel slot resized to 80x40 about its centre by moving both offsets.
    RectTransform* r = Node("Slot", {10, 20}, {100, 100});
    // Moving one corner leaves the opposite one in place, so after this call alone the slot is
    // 90x70 and its centre is off. Only once the second offset is set is it 80x40 about (10, 20)
    // again.
    r->SetOffsetMin({10 - 40, 20 - 20});
    r->SetOffsetMax({10 + 40, 20 + 20});
    EXPECT_EQ(r->sizeDelta(), glm::vec2(80, 40));
    EXPECT_TRUE(Near(r->anchoredPosition(), {10, 20}));

    // Stretched across a parent: offsets are insets from the anchors.
    RectTransform* zone = Node("ClickZone", {0, 0}, {0, 0});
    zone->SetAnchors({0, 0}, {1, 1});
    zone->SetOffsetMin({-30, -20});
    zone->SetOffsetMax({30, 0});
    // Negative minimum and positive maximum offsets push the edges outwards: 1280 + 60 = 1340 wide
    // and 720 + 20 = 740 high.
    EXPECT_EQ(zone->ScreenRect(nullptr), (Rect{-30, -20, 1340, 740}));
    EXPECT_EQ(zone->offsetMin(), glm::vec2(-30, -20));
    EXPECT_EQ(zone->offsetMax(), glm::vec2(30, 0));
}

TEST_F(UiTest, ReparentingKeepsThePlaceOnScreen) {
    RectTransform* from = Node("From", {-300, 100}, {200, 200});
    RectTransform* to = Node("To", {300, -100}, {100, 100});
    to->transform()->SetLocalScale({2, 2, 1});
    RectTransform* line = Node("Line", {20, 30}, {40, 10}, from->gameObject());
    glm::vec3 before = line->transform()->position();
    // The second argument asks for the world position to be kept, so the anchored position has to
    // be worked out anew under the new parent.
    line->transform()->SetParent(to->transform(), true);
    Frame();
    EXPECT_TRUE(Near(glm::vec2(line->transform()->position()), glm::vec2(before)));
    // The line stays at (360, 490) while its new parent's centre is (940, 260). The difference is
    // halved because the parent is scaled by 2, giving (-290, 115).
    EXPECT_TRUE(Near(line->anchoredPosition(), (glm::vec2(before) - glm::vec2(940, 260)) / 2.0f));
}

TEST_F(UiTest, ScreenPointsMapIntoRotatedAndScaledNodes) {
    RectTransform* r = Node("Wheel", {0, 0}, {100, 50});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    r->transform()->SetLocalScale({2, 2, 1});
    glm::vec2 local;
    // Local (40, 0) is scaled to (80, 0) and then turned a quarter to point up, which is the pixel
    // 80 above the centre. The test stops here on failure, as local would hold no value to
    // compare.
    ASSERT_TRUE(r->ScreenPointToLocalPoint({640, 360 + 80}, nullptr, local));
    EXPECT_TRUE(Near(local, {40, 0}));
    // Turned and doubled, the 100x50 box reaches 100 px up and down but only 50 px sideways, so 95
    // up is inside and 60 right is outside.
    EXPECT_TRUE(r->ContainsScreenPoint({640, 360 + 95}, nullptr));
    EXPECT_FALSE(r->ContainsScreenPoint({640 + 60, 360}, nullptr));
    r->transform()->SetLocalScale({0, 0, 1});
    // With a scale of zero there is no way back from screen to local space, so even the node's own
    // centre must count as a miss.
    EXPECT_FALSE(r->ContainsScreenPoint({640, 360}, nullptr));
}

TEST_F(UiTest, CameraCanvasFillsTheViewAndMapsScreenPointsThroughTheCamera) {
    auto* camGo = eng::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<TestCamera>();
    cam->origin = {-64, -36, -10};
    // At 0.1 units a pixel the 1280x720 view is 128 by 72 units. Starting from (-64, -36), its
    // centre is at the world's origin, where the canvas has to sit, scaled by 0.1.
    cam->unitsPerPixel = 0.1f;
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    RectTransform* r = Node("Box", {100, 0}, {50, 50});
    Frame();
    EXPECT_TRUE(Near(glm::vec2(canvas->transform()->position()), {0, 0}));
    EXPECT_NEAR(canvas->transform()->lossyScale().x, 0.1f, 1e-6f);
    EXPECT_EQ(canvas->eventCamera(), cam);
    // The box is centred 100 px right of the middle and covers x 715 to 765. Its world centre is
    // at x 10, so a test that took world units for pixels would miss it.
    EXPECT_TRUE(r->ContainsScreenPoint({740, 360}, cam));
    EXPECT_FALSE(r->ContainsScreenPoint({640, 360}, cam));
    EXPECT_EQ(r->ScreenRect(cam), (Rect{715, 335, 50, 50}));
}

TEST_F(UiTest, TemplateCopiesKeepTheirAnchoredPlacesUnderANewParent) {
    // Icon leaves out its pivot, so its expected place below also relies on the default centre
    // pivot.
    WriteAsset("Resources/ui/Card.json", R"({"template": {"name": "Card", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [10, -20], "sizeDelta": [120, 60]}}],
        "children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                                 "anchoredPosition": [-15, 15],
                                                 "sizeDelta": [30, 30]}}]}]}})");
    auto* tpl = eng::Resources::Load<eng::GameObject>("ui/Card");
    ASSERT_NE(tpl, nullptr);
    RectTransform* holder = Node("Holder", {0, 0}, {400, 300});
    eng::GameObject* card = eng::Instantiate(tpl, holder->transform());
    Frame();
    auto* r = card->GetComponent<RectTransform>();
    ASSERT_NE(r, nullptr);
    // The holder's top left corner is (440, 510), so the card's is (450, 490) and its lower edge
    // is at 430.
    EXPECT_EQ(r->ScreenRect(nullptr), (Rect{450, 430, 120, 60}));
    auto* icon = card->transform()->Find("Icon")->gameObject()->GetComponent<RectTransform>();
    // The icon's centre is 15 px in from the card's lower right corner at (570, 430), so a 30 px
    // square fits exactly into that corner.
    EXPECT_EQ(icon->ScreenRect(nullptr), (Rect{540, 430, 30, 30}));
    // A copy of the copy lands the same way.
    eng::GameObject* again = eng::Instantiate(card, holder->transform());
    // Read with no frame after the copy was made, so its rectangle must be right at once.
    EXPECT_EQ(again->GetComponent<RectTransform>()->ScreenRect(nullptr), (Rect{450, 430, 120, 60}));
}

// A canvas is a root until one stands above it: moved under another
// canvas, one added above it, or the one above it destroyed or moved away.
TEST_F(UiTest, ACanvasIsARootExactlyWhileNoCanvasStandsAboveIt) {
    RectTransform* panel = Node("Panel", {0, 0}, {100, 100});
    // Created without a parent, so it starts out as a root.
    auto* inner = eng::GameObject::Create("Inner")->AddComponent<eng::Canvas>();
    EXPECT_TRUE(inner->isRootCanvas());
    inner->transform()->SetParent(panel->transform(), false);
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), canvas);
    // The inner canvas leaves together with its parent, so its own state must change although its
    // direct parent did not.
    panel->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(inner->isRootCanvas());
    auto* added = panel->gameObject()->AddComponent<eng::Canvas>();
    EXPECT_FALSE(inner->isRootCanvas());
    // Removed at once rather than later, so the next line can already see the result.
    eng::DestroyImmediate(added);
    EXPECT_TRUE(inner->isRootCanvas());
    panel->transform()->SetParent(canvas->transform(), false);
    EXPECT_FALSE(inner->isRootCanvas());
    // Only the canvas component is destroyed. The object it sat on still holds the panel and the
    // inner canvas, which becomes a root without being moved.
    eng::DestroyImmediate(canvas);
    // The fixture's pointer would otherwise dangle.
    canvas = nullptr;
    EXPECT_TRUE(inner->isRootCanvas());
    // The list of roots must have dropped both destroyed canvases and hold the inner one just
    // once.
    EXPECT_EQ(eng::UiSystem::Get().RootCanvases(), std::vector<eng::Canvas*>{inner});
}

}  // namespace
