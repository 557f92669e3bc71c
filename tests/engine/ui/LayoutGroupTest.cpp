/*
 * Checks where layout groups put their children, how fitters size a container to its content, and
 * that the result is up to date after a frame or a forced rebuild. Most tests build a container
 * and its children, run a frame and compare screen rectangles worked out by hand. Screen y grows
 * upwards, so a list fills from its top edge down and each rectangle's y is its lower edge. The
 * last test compares the frame's result with a full rebuild instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using eng::Rect;

// Containers are centred on the screen: a 300x400 one spans x 490..790, y 160..560.
class LayoutTest : public UiTest {
public:
    // Creates the children in list order, which is also the order in which the groups place them.
    // Numbering restarts at Row0 on each call, so siblings can share a name; use the returned
    // pointers to tell them apart. The group places the new rows at the next frame or forced
    // rebuild.
    std::vector<eng::RectTransform*> Rows(eng::GameObject* parent, std::vector<glm::vec2> sizes) {
        std::vector<eng::RectTransform*> out;
        for (size_t i = 0; i < sizes.size(); ++i)
            out.push_back(Node("Row" + std::to_string(i), {0, 0}, sizes[i], parent));
        return out;
    }
};

TEST_F(LayoutTest, VerticalListStacksChildrenAndReflowsWhenOneIsResized) {
    eng::RectTransform* list = Node("List", {0, 0}, {300, 400});
    auto* group = list->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The sides leave 300 - 20 = 280 px for the rows, and
    // the first row's top is at 560 - 5 = 555.
    group->padding = {10, 10, 5, 0};
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    auto rows = Rows(list->gameObject(), {{50, 40}, {50, 60}, {50, 30}});
    Frame();
    // From 555 the first row goes down 40 to 515. Each later row starts 10 lower: 515 - 10 - 60 =
    // 445, then 445 - 10 - 30 = 405. Widths are stretched to 280 while heights stay as created.
    EXPECT_EQ(rows[0]->ScreenRect(nullptr), (Rect{500, 515, 280, 40}));
    EXPECT_EQ(rows[1]->ScreenRect(nullptr), (Rect{500, 445, 280, 60}));
    EXPECT_EQ(rows[2]->ScreenRect(nullptr), (Rect{500, 405, 280, 30}));
    // An ability line sized after its text: the rows below move on the next pass.
    rows[0]->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, 100);
    // A hidden row gives up its spacing along with its height, so the third row lands at 455 - 10
    // - 30 = 415.
    rows[1]->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(rows[0]->ScreenRect(nullptr), (Rect{500, 455, 280, 100}));
    EXPECT_EQ(rows[2]->ScreenRect(nullptr), (Rect{500, 415, 280, 30}));
}

TEST_F(LayoutTest, HorizontalRowAlignsChildrenItDoesNotSize) {
    eng::RectTransform* row = Node("Days", {0, 0}, {300, 100});
    auto* group = row->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = eng::TextAnchor::MiddleCenter;
    auto slots = Rows(row->gameObject(), {{60, 60}, {80, 40}});
    Frame();
    // The slots and the gap take 60 + 20 + 80 = 160 of 300 px, leaving 70 on each side, so the
    // first starts at 490 + 70 = 560. Each slot is centred vertically about 360 by its own height.
    EXPECT_EQ(slots[0]->ScreenRect(nullptr), (Rect{560, 330, 60, 60}));
    EXPECT_EQ(slots[1]->ScreenRect(nullptr), (Rect{640, 340, 80, 40}));
}

TEST_F(LayoutTest, GridFillsRowsOfCellsFromTheTopLeft) {
    eng::RectTransform* grid = Node("Slots", {0, 0}, {320, 400});
    auto* group = grid->gameObject()->AddComponent<eng::GridLayoutGroup>();
    group->cellSize = {100, 100};
    group->spacing = {10, 10};
    auto cells = Rows(grid->gameObject(), std::vector<glm::vec2>(7, glm::vec2(10, 10)));
    Frame();
    // Three cells and two gaps take exactly 320 px, so a full fit must still count as three
    // columns. Cell 4 is in the second row and column, 110 px right of and below cell 0. The cells
    // get the group's cell size, whatever size they were created with.
    EXPECT_EQ(cells[0]->ScreenRect(nullptr), (Rect{480, 460, 100, 100}));
    EXPECT_EQ(cells[4]->ScreenRect(nullptr), (Rect{590, 350, 100, 100}));
    EXPECT_EQ(cells[6]->ScreenRect(nullptr), (Rect{480, 240, 100, 100}));
    group->constraint = eng::GridConstraint::FixedColumnCount;
    group->constraintCount = 2;
    Frame();
    // With two columns cell 4 opens the third row, at 460 - 2 * 110 = 240.
    EXPECT_EQ(cells[4]->ScreenRect(nullptr), (Rect{480, 240, 100, 100}));
}

TEST_F(LayoutTest, FitterSizesAListToItsRowsAndARebuildNeedsNoFrame) {
    eng::RectTransform* content = Node("Content", {0, 0}, {300, 0});
    // With the pivot on the top edge the content grows downwards from y 360, and its top stays put
    // as rows are added.
    content->SetPivot({0.5f, 1});
    auto* group = content->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 5;
    content->gameObject()->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
    Rows(content->gameObject(), {{300, 50}, {300, 50}});
    Frame();
    // Padding, rows and spacing add up to 10 + 50 + 5 + 50 + 10 = 125. A third row adds 55 more.
    EXPECT_FLOAT_EQ(content->rect().height, 125);
    // Rows instantiated while filling a shop: the container is laid out at once.
    auto more = Rows(content->gameObject(), {{300, 50}});
    eng::UiSystem::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->rect().height, 180);
    // The new row is the last, so it rests on the bottom padding of 10 above the content's lower
    // edge at 360 - 180.
    EXPECT_EQ(more[0]->ScreenRect(nullptr).y, 360 - 180 + 10);
}

TEST_F(LayoutTest, ListOfWrappedLabelsTakesTheirHeightsAtTheListWidth) {
    eng::RectTransform* list = Node("Quests", {0, 0}, {100, 400});
    auto* group = list->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = true;
    std::vector<eng::Label*> labels;
    for (const char* text : {"aaaa bbbb cccc", "aaaa"}) {
        auto* l =
            Node("Line", {0, 0}, {10, 10}, list->gameObject())->gameObject()->AddComponent<eng::Label>();
        l->fontSize = 20;
        l->SetText(text);
        labels.push_back(l);
    }
    Frame();
    // The width has to be settled before the height is measured. At 100 px the first text wraps
    // into 2 lines, 50 px high; at the 10 px the node starts with, it would break after each
    // letter.
    EXPECT_EQ(labels[0]->rectTransform()->ScreenRect(nullptr), (Rect{590, 510, 100, 50}));
    EXPECT_EQ(labels[1]->rectTransform()->ScreenRect(nullptr), (Rect{590, 485, 100, 25}));
    EXPECT_EQ(labels[0]->lineCount(), 2);
}

// The layout runs only after a change; each kind of change, made after the UI
// has settled, still shows at the next frame exactly as a full pass lays it out.
TEST_F(LayoutTest, EveryKindOfChangeShowsAtTheNextFrameAsAFullPassWouldLayItOut) {
    eng::RectTransform* list = Node("List", {0, 0}, {300, 400});
    auto* group = list->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    group->childControlHeight = true;
    auto rows = Rows(list->gameObject(), {{50, 40}, {50, 60}, {50, 30}});
    auto* label = eng::GameObject::Create("Caption");
    label->transform()->SetParent(list->transform(), false);
    auto* text = label->AddComponent<eng::Label>();
    text->SetText("one line");
    auto* fitted = Node("Fitted", {0, 0}, {10, 10}, list->gameObject());
    // The fitter sets this child's width, which the group leaves alone, while the group controls
    // its height.
    fitted->gameObject()->AddComponent<eng::ContentSizeFitter>()->horizontalFit = eng::FitMode::PreferredSize;
    fitted->gameObject()->AddComponent<eng::Label>()->SetText("wide");

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another: each starts from the state the one before it left. Keep
    // the order, because the row must be hidden before it can be shown again, and rows[0] is
    // resized before it is destroyed and must not be used after that.
    const std::vector<Change> changes = {
        {"spacing written directly", [&] { group->spacing = 12; }},
        {"padding written directly", [&] { group->padding.top = 20; }},
        {"alignment written directly", [&] { group->childAlignment = eng::TextAnchor::LowerRight; }},
        {"a row hidden", [&] { rows[1]->gameObject()->SetActive(false); }},
        {"the row shown again", [&] { rows[1]->gameObject()->SetActive(true); }},
        {"rows reordered", [&] { rows[2]->transform()->SetAsFirstSibling(); }},
        {"a row resized",
         [&] {
             rows[0]->SetSizeDelta({50, 90});
         }},
        {"the caption's text", [&] { text->SetText("a caption long enough to wrap onto a second line"); }},
        {"the caption's font size written directly", [&] { text->fontSize = 40; }},
        {"the fitted label's text", [&] { fitted->GetComponent<eng::Label>()->SetText("much wider text"); }},
        {"a row added",
         [&] {
             Rows(list->gameObject(), {{50, 25}});
         }},
        {"a row destroyed", [&] { eng::Destroy(rows[0]->gameObject()); }},
        {"the list resized",
         [&] {
             list->SetSizeDelta({200, 500});
         }},
        {"the list's anchors",
         [&] {
             // The list now stretches over half the canvas width plus its 200, which is 840 px.
             // The screen change that follows makes that 700.
             list->SetAnchors({0, 0}, {0.5f, 1});
         }},
        {"the screen size",
         [&] {
             eng::UiSystem::Get().SetScreenSize({1000, 800});
         }},
    };
    // Takes the children's rectangles in sibling order and then the list's own, so a change of
    // order, count or list size shows up too.
    auto snapshot = [&] {
        std::vector<Rect> out;
        for (eng::Transform* t : list->transform()->Children())
            out.push_back(eng::RectTransform::Of(t->gameObject())->ScreenRect(nullptr));
        out.push_back(list->ScreenRect(nullptr));
        return out;
    };
    // Lets the initial build settle, so that what moves later comes from the change under test.
    Frames(3);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> before = snapshot();
        c.apply();
        Frame();
        std::vector<Rect> shown = snapshot();
        EXPECT_NE(shown, before) << "the change moved nothing: the case shows nothing";
        // Rebuilding from the canvas down gives the reference. If the frame skipped something the
        // change affects, the two snapshots differ.
        eng::UiSystem::ForceRebuildLayoutImmediate(eng::RectTransform::Of(canvas->gameObject()));
        EXPECT_EQ(shown, snapshot());
        Frames(2);  // settled again: idle frames change nothing
        EXPECT_EQ(shown, snapshot());
    }
}

}  // namespace
