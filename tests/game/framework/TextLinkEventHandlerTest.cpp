/*
 * Drives a label holding two links with scripted pointer and tap input and reads what the handler
 * reports. SetUp puts the label and the handler on one node and makes a recorder; PointAt moves
 * the mouse and runs a frame so the handler can react. Hover events are tested through both kinds
 * of listener, since only one kind switches hovering on.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiFixture.h"
#include "game/framework/TextLinkEventHandler.h"

namespace {

using Orvik::Utilities::TextLinkEventHandler;

class LinkRecorder : public eng::Behaviour {
    ENG_TYPE(LinkRecorder, eng::Behaviour)
public:
    static void Operations(eng::OpTable<LinkRecorder>& ops) { ops("OnLink", &LinkRecorder::OnLink); }
    void OnLink(std::string id, std::string text, int index) {
        seen.push_back(id + "/" + text + "/" + std::to_string(index));
    }
    std::vector<std::string> seen;
};

// "Read aaaa or bbbb", 10 px a letter, the box's top-left corner at (440, 410).
class TextLinks : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        auto* node = Node("Privacy", {0, 0}, {400, 100});
        label = node->gameObject()->AddComponent<eng::Label>();
        label->fontSize = 20;
        label->SetText("Read <link=\"A\">aaaa</link> or <link=\"B\">bbbb</link>");
        handler = node->gameObject()->AddComponent<TextLinkEventHandler>();
        recorder = eng::GameObject::Create("recorder")->AddComponent<LinkRecorder>();
        Frame();
    }
    void PointAt(glm::vec2 p) {
        eng::Input::Scripted().MouseMove(p);
        Frame();
    }
    // "Read " takes 50 px, so "aaaa" spans x 490 to 530 and 510 is its middle.
    static constexpr glm::vec2 overA{440 + 70, 410 - 12};
    // " or " takes 40 px more, so "bbbb" spans x 570 to 610 and 590 is its middle.
    static constexpr glm::vec2 overB{440 + 150, 410 - 12};
    eng::Label* label = nullptr;
    TextLinkEventHandler* handler = nullptr;
    LinkRecorder* recorder = nullptr;
};

TEST_F(TextLinks, SelectionFiresOncePerChangeOfLinkUnderThePointer) {
    handler->onLinkSelection.AddPersistentListener(recorder, "OnLink");
    PointAt(overA);
    // 515 is still inside "aaaa", so no second event may follow.
    PointAt(overA + glm::vec2(5, 0));
    PointAt({440 + 110, 410 - 12});  // on " or ": the selection stays
    PointAt(overB);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"A/aaaa/0", "B/bbbb/1"}));
    EXPECT_EQ(handler->m_selectedLink, 1);
    // Outside the box altogether, which clears the selection, unlike the gap between the links.
    PointAt({100, 100});
    EXPECT_EQ(handler->m_selectedLink, -1);
}

TEST_F(TextLinks, HoverIsIgnoredWithoutListenersJoinedInTheScene) {
    int calls = 0;
    handler->onLinkSelection.AddListener([&](std::string, std::string, int) { ++calls; });
    PointAt(overA);
    EXPECT_EQ(calls, 0);
    // Still -1: without a scene listener the hover is not even tracked, not just left unreported.
    EXPECT_EQ(handler->m_selectedLink, -1);
}

TEST_F(TextLinks, ClickOnALinkFiresItsEventAndAClickBesideDoesNot) {
    std::vector<std::string> clicks;
    handler->onLinkClick.AddListener(
        [&](std::string id, std::string, int i) { clicks.push_back(id + std::to_string(i)); });
    driver->TapAt(overB);
    // 455 falls on the plain word "Read": inside the label but on no link.
    driver->TapAt({440 + 15, 410 - 12});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B1"}));
}

}  // namespace
