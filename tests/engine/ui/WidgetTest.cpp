/*
 * Drives each widget both from code and through simulated touches and keys, then checks its value,
 * its visuals and the events it fired. The screen is 1280 by 720 and nodes are anchored at its
 * centre, so a node at (0, 0) sits on pixel (640, 360), and the touch points in the tests follow
 * from that. Listeners append to local lists, which shows missing and repeated events alike. The
 * last test checks that component and asset types are registered by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using ::testing::ElementsAre;

class WidgetTest : public UiTest {
public:
    // Builds a node with an Image and then the widget on the same object, so the widget has a
    // graphic of its own from the start. The parent is the canvas when none is given.
    template <class W>
    W* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = Node(name, pos, size, parent)->gameObject();
        go->AddComponent<eng::Image>();
        return go->AddComponent<W>();
    }
    eng::ScriptedInput& in() { return eng::Input::Scripted(); }
};

TEST_F(WidgetTest, DropdownValueFromCodeFiresOnceAndTheSameValueNotAtAll) {
    auto* d = Widget<eng::Dropdown>("Language", {0, 0}, {200, 40});
    auto* caption =
        Node("Caption", {0, 0}, {200, 40}, d->gameObject())->gameObject()->AddComponent<eng::Label>();
    d->captionText = caption;
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    d->ClearOptions();
    d->AddOptions({"English", "Española", "日本人", "한국어", "Português", "Tiếng Việt"});
    d->SetValue(3);
    d->SetValue(3);
    d->SetValue(99);  // past the end: the last option
    // The dropdown starts at 0, so 3 is a change, the second 3 is not, and 99 is cut to 5, the
    // last of six indices. Listeners get the clamped value, not the one passed in.
    EXPECT_THAT(changes, ElementsAre(3, 5));
    EXPECT_EQ(caption->text(), "Tiếng Việt");
    d->SetValueWithoutNotify(0);
    // The quiet setter skips the listeners but must still refresh the caption, or the text would
    // no longer match the value.
    EXPECT_THAT(changes, ElementsAre(3, 5));
    EXPECT_EQ(caption->text(), "English");
}

TEST_F(WidgetTest, DropdownListOpensOnATapAndPickingAnItemSetsTheValue) {
    auto* d = Widget<eng::Dropdown>("Language", {0, 200}, {200, 40});
    eng::RectTransform* list = Node("Template", {0, 0}, {200, 300}, d->gameObject());
    list->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
    auto* item = Widget<eng::Button>("Item", {0, 0}, {200, 40}, list->gameObject());
    d->itemText =
        Node("Text", {0, 0}, {200, 40}, item->gameObject())->gameObject()->AddComponent<eng::Label>();
    // The template holds one item whose label is itemText. It is wired up first and then hidden,
    // so that only the list opened from it is seen.
    d->itemTemplate = item;
    d->listTemplate = list->gameObject();
    list->gameObject()->SetActive(false);
    d->AddOptions({"English", "Española", "日本人"});
    // -1 is no valid index, so a listener that never ran cannot be mistaken for a pick of the
    // first option.
    int changed = -1;
    d->onValueChanged.AddListener([&](int v) { changed = v; });

    ASSERT_TRUE(driver->Tap("Language"));
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_NE(d->ItemButton(2), nullptr);
    EXPECT_EQ(d->ItemButton(2)->GetComponentInChildren<eng::Label>()->text(), "日本人");
    driver->Tap(d->ItemButton(2)->gameObject());
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(d->value(), 2);
    EXPECT_FALSE(d->IsExpanded());
    // The dropdown counts as closed right after the pick, but the list object is gone only once a
    // frame has run.
    Frame();
    EXPECT_EQ(driver->Find("Dropdown List"), nullptr);
}

TEST_F(WidgetTest, InputFieldFromCodeAndTypingBothFireChangedWithinTypeAndLimit) {
    auto* field = Widget<eng::InputField>("Amount", {0, 0}, {200, 50});
    auto* shown =
        Node("Text", {0, 0}, {200, 50}, field->gameObject())->gameObject()->AddComponent<eng::Label>();
    field->textComponent = shown;
    field->contentType = eng::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

    field->SetText("12");
    field->SetText("12");
    // Setting the same text again is no change, so the second call adds no event.
    EXPECT_THAT(changes, ElementsAre("12"));
    // Typing before the field is tapped goes nowhere.
    driver->Type("5");
    EXPECT_EQ(field->text(), "12");
    driver->Tap("Amount");
    EXPECT_TRUE(field->isFocused());
    driver->Type("3a45");
    // After "12" the 3 is taken, the letter is dropped as no part of an integer, the 4 fills the
    // limit of four characters and the 5 no longer fits.
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(shown->text(), "1234");
    in().PressKey(eng::KeyCode::Backspace);
    Frames(2);
    EXPECT_EQ(field->text(), "123");
    in().PressKey(eng::KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    // Text typed in one go fires one event with the final text, not one per character. The refused
    // "5" from before the focus leaves no trace.
    EXPECT_THAT(changes, ElementsAre("12", "1234", "123"));
    EXPECT_THAT(ends, ElementsAre("123"));
    field->SetText("-7x8");
    // Text set from code goes through the same filter: the leading minus is kept, the letter is
    // dropped, and three characters are within the limit.
    EXPECT_EQ(field->text(), "-78");
}

TEST_F(WidgetTest, InputFieldAsksForTheKeyboardWhileFocusedAndEndsEditWhenHidden) {
    auto* field = Widget<eng::InputField>("Name", {0, 0}, {200, 50});
    std::vector<bool> keyboard;
    std::vector<std::string> ends;
    eng::UiSystem::Get().textInput = [&](bool wanted) { keyboard.push_back(wanted); };
    field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    driver->Tap("Name");
    driver->Type("Ann");
    // The field covers x 540 to 740 and y 335 to 385, so this point is well outside it.
    driver->TapAt({10, 10});  // a tap elsewhere takes the focus away
    EXPECT_THAT(keyboard, ElementsAre(true, false));
    EXPECT_THAT(ends, ElementsAre("Ann"));
    driver->Tap("Name");
    // Hiding a focused field must also release the keyboard and end the edit; otherwise the
    // keyboard would stay up for a field nobody can see.
    field->gameObject()->SetActive(false);
    EXPECT_THAT(keyboard, ElementsAre(true, false, true, false));
    // The second edit changed nothing, yet its end is reported again: onEndEdit follows the focus,
    // not the text.
    EXPECT_THAT(ends, ElementsAre("Ann", "Ann"));
}

TEST_F(WidgetTest, ToggleFlipsOnATapAndShowsItsCheck) {
    auto* t = Widget<eng::Toggle>("Sound", {0, 0}, {80, 40});
    auto* check = Node("Check", {0, 0}, {20, 20}, t->gameObject())->gameObject()->AddComponent<eng::Image>();
    t->graphic = check;
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    driver->Tap("Sound");
    // A new toggle is on, so the first tap turns it off and disables the check image with it.
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->IsEnabled());
    t->SetIsOn(true);
    t->SetIsOnWithoutNotify(false);
    // The tap and SetIsOn each fire once. The quiet setter turns the toggle off again without
    // adding a third entry.
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(WidgetTest, SliderClampsItsValueMovesItsFillAndFollowsADrag) {
    auto* s = Widget<eng::Slider>("Health", {0, 0}, {200, 20});
    eng::RectTransform* fill = Node("Fill", {0, 0}, {0, 0}, s->gameObject());
    s->fillRect = fill;
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s->SetValue(0.25f);
    s->SetValue(3);
    EXPECT_FLOAT_EQ(s->value(), 1);
    // The slider shows its value through the fill's right anchor, so the clamped 3 puts the anchor
    // at 1, not beyond the slider's edge.
    EXPECT_EQ(fill->anchorMax().x, 1);
    s->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    // The fill has no size of its own, so its width is the anchor span: 0.5 * 200 = 100 pixels.
    EXPECT_EQ(fill->ScreenRect(nullptr).width, 100);
    driver->Drag({640, 360}, {540 + 150, 360});
    // The slider spans x 540 to 740, so releasing at 690 gives (690 - 540) / 200 = 0.75.
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    // Only the first event is checked, as a drag may pass through values on its way to the last.
    EXPECT_FLOAT_EQ(changes.front(), 0.25f);
}

TEST_F(WidgetTest, JoystickGivesItsDeflectionWhileHeldWithTheDeadZone) {
    auto* stick = Widget<eng::Joystick>("Stick", {-440, -160}, {200, 200});
    stick->handle = Node("Handle", {0, 0}, {60, 60}, stick->gameObject());
    stick->deadZone = 0.1f;
    // The stick's centre on screen: 640 - 440 and 360 - 160. Half its width, 100 pixels, is full
    // deflection.
    glm::vec2 centre(200, 200);
    struct Case {
        glm::vec2 to;
        glm::vec2 direction;
    };
    // 50 pixels give 0.5, not rescaled for the dead zone. 200 pixels up are cut to length 1, and
    // so is the diagonal, which keeps its angle. 5 pixels give 0.05, below the dead zone of 0.1,
    // so they count as none.
    for (const Case& c : {Case{{250, 200}, {0.5f, 0}}, Case{{200, 400}, {0, 1}},
                          Case{{500, 500}, {0.70710678f, 0.70710678f}}, Case{{205, 200}, {0, 0}}}) {
        in().TouchDown(0, centre);
        Frame();
        in().TouchMove(0, c.to + glm::vec2(0, 0.001f));  // past the drag threshold, or still within it
        in().TouchMove(0, c.to);
        Frame();
        EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-4f) << c.to.x << "," << c.to.y;
        in().TouchUp(0);
        Frame();
        // Letting go must clear the direction, or a character steered by it would keep walking. It
        // also gives the next case a clean start.
        EXPECT_EQ(stick->direction(), glm::vec2(0));
    }
    EXPECT_EQ(stick->handle->anchoredPosition(), glm::vec2(0));
}

TEST_F(WidgetTest, JoystickKeepsItsFingerWhileAnotherFingerTapsAButton) {
    auto* stick = Widget<eng::Joystick>("Stick", {-440, -160}, {200, 200});
    int jumps = 0;
    Widget<eng::Button>("Jump", {440, -160}, {120, 120})->onClick.AddListener([&] { ++jumps; });
    in().TouchDown(0, {200, 200});
    Frame();
    in().TouchMove(0, {300, 200});
    Frame();
    // The button's centre is (640 + 440, 360 - 160). The tap uses finger 1, as finger 0 is still
    // holding the stick at full right.
    driver->TapAt({1080, 200}, 1);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(stick->direction(), glm::vec2(1, 0));
    // A second finger landing on the held stick does not take it over.
    in().TouchDown(1, {200, 300});
    Frames(2);
    // Had the second finger taken over, its place straight above the centre would give (0, 1).
    EXPECT_EQ(stick->direction(), glm::vec2(1, 0));
    stick->gameObject()->SetActive(false);
    // No touch up arrives before this check, so hiding the stick has to reset it by itself.
    EXPECT_EQ(stick->direction(), glm::vec2(0));
}

TEST_F(WidgetTest, ScrollViewDragsItsContentOnlyAlongEnabledAxesAndWithinBounds) {
    auto* view = Widget<eng::ScrollRect>("Store", {0, 0}, {300, 200});
    eng::RectTransform* content = Node("Content", {0, 0}, {300, 600}, view->gameObject());
    // Anchored to the view's top edge and stretched to its width, so anchoredPosition.y is the
    // distance scrolled down. The size is set again because with stretched anchors its x is added
    // to the view's width, and 300 would double it.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    view->content = content;
    view->horizontal = false;
    driver->Drag({640, 360}, {700, 460});
    // The drag moves by (60, 100), but with horizontal off only the 100 counts.
    EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 100));
    driver->Drag({640, 300}, {640, 1000});
    // Content of 600 in a view of 200 can scroll by 400. The drag asks for 100 + 700 and stops at
    // that bound.
    EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 400));
    view->vertical = false;
    driver->Drag({640, 360}, {640, 200});
    EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 400));
    // The normalized position is 1 at the top and 0 at the bottom, so 0.75 below means (1 - 0.75)
    // * 400 = 100.
    EXPECT_FLOAT_EQ(view->NormalizedPosition(eng::RectAxis::Vertical), 0);
    view->SetNormalizedPosition(eng::RectAxis::Vertical, 0.75f);
    EXPECT_EQ(content->anchoredPosition(), glm::vec2(0, 100));
    EXPECT_FLOAT_EQ(view->NormalizedPosition(eng::RectAxis::Vertical), 0.75f);
    // Scrolled to the top from code.
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    // The view is 200 high around y 360, so its top edge is at 460, and the content's top must
    // meet it.
    EXPECT_EQ(content->ScreenRect(nullptr).max().y, 460);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(eng::RectAxis::Vertical), 1);
}

TEST_F(WidgetTest, ImageFillAndNativeSizeFollowTheSprite) {
    WriteAsset("Resources/ui/Icons.json", R"({"type": "SpriteAtlas", "fields": {"texture": "ui/icons.png",
        "sprites": [{"name": "coin", "rect": [0, 0, 64, 48]}, {"name": "gem", "rect": [64, 0, 32, 32]}]}})");
    auto* atlas = eng::Resources::Load<eng::SpriteAtlas>("ui/Icons");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetSprite("gem"), nullptr);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    auto* image = Node("Icon", {0, 0}, {10, 10})->gameObject()->AddComponent<eng::Image>();
    image->sprite = atlas->GetSprite("coin");
    image->SetNativeSize();
    // The sprite's rect replaces the 10 by 10 the node was made with.
    EXPECT_EQ(image->rectTransform()->rect().size(), glm::vec2(64, 48));
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0);
    // A picture decoded at run time: whole, centred, 100 pixels per unit.
    eng::Sprite* picture = eng::Sprite::Create(nullptr, {0, 0, 128, 128}, {0.5f, 0.5f}, 100);
    image->sprite = picture;
    image->SetNativeSize();
    // The native size is the rect in pixels; the 100 pixels per unit do not shrink it to 1.28.
    EXPECT_EQ(image->rectTransform()->rect().size(), glm::vec2(128, 128));
}

TEST_F(WidgetTest, PanelFromATemplateIsTappedByNameAndItsComponentsReachItsWidgets) {
    WriteAsset("Resources/ui/Confirm.json", R"({"template": {"name": "Confirm", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "id": 2}],
        "children": [
          {"name": "Yes", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [-100, -200], "sizeDelta": [160, 60]}},
            {"type": "Image", "id": 4},
            {"type": "Button", "id": 5, "fields": {"targetGraphic": {"ref": 4}}}]},
          {"name": "Message", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [600, 100]}},
            {"type": "Label", "id": 7, "fields": {"text": "Sure?", "fontSize": 30,
                                                  "color": [1, 0.92156863, 0.015686275, 1]}}]}]}})");
    auto* tpl = eng::Resources::Load<eng::GameObject>("ui/Confirm");
    ASSERT_NE(tpl, nullptr);
    eng::GameObject* panel = eng::Instantiate(tpl, canvas->transform());
    Frame();
    auto* yes = driver->Find("Confirm(Clone)/Yes")->GetComponent<eng::Button>();
    ASSERT_NE(yes, nullptr);
    // The "ref" in the data names the image by its id. After Instantiate it must lead to the
    // copy's own image, not to the template's.
    EXPECT_EQ(yes->targetGraphic.Get(), yes->GetComponent<eng::Image>());
    int clicks = 0;
    yes->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(driver->Tap("Yes"));
    EXPECT_EQ(clicks, 1);
    auto* message = panel->GetComponentInChildren<eng::Label>();
    EXPECT_EQ(message->text(), "Sure?");
    EXPECT_EQ(message->color(), glm::vec4(1, 0.92156863f, 0.015686275f, 1));
    // The full-screen backdrop takes taps that miss the buttons.
    driver->TapAt({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST(UiTypes, EveryUiComponentAndAssetCanBeNamedInPanelData) {
    for (const char* name : {"RectTransform",
                             "Canvas",
                             "CanvasGroup",
                             "Image",
                             "RawImage",
                             "Mask",
                             "Label",
                             "Button",
                             "Toggle",
                             "Slider",
                             "InputField",
                             "Dropdown",
                             "ScrollRect",
                             "HorizontalLayoutGroup",
                             "VerticalLayoutGroup",
                             "GridLayoutGroup",
                             "ContentSizeFitter",
                             "Joystick",
                             "SkeletonPlayer",
                             "ModelPreview",
                             "Sprite",
                             "SpriteAtlas",
                             "Font",
                             "SkeletonData"}) {
        const eng::TypeInfo* t = eng::TypeRegistry::Find(name);
        // Stops the test at an unknown name, since the next check reads through the pointer. The
        // message tells which type is not registered.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(static_cast<bool>(t->create)) << name;
    }
}

}  // namespace
