// The floating notices: one line per distinct text, 3 s each, slots taken in
// push order, the gap closed when a line leaves, and the line template's label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/ui/hud/IngameNotification.h"
#include "support/EngineFixture.h"

namespace {

// Pushes texts into a widget and follows its lines through entering, resting and leaving, by
// counted frames. A living line is in the notifies list and its text in ShownTexts; when its time
// is up it leaves both and moves under a second parent to fade. The two parents let the tests
// count each group separately. The instance pointer is static and shared between tests, so it is
// cleared before and after each one.
class Notices : public EngineTest {
public:
    static constexpr float kSpace = 50;

    void SetUp() override {
        EngineTest::SetUp();
        // The first widget to wake keeps the instance, so one left from an earlier test would hold
        // the place that this fixture's widget needs.
        IngameNotification::Instance = nullptr;
        // The line component finds its label through a reference by id: contentTxt names id 2,
        // which is the Label on the child object.
        WriteAsset("Resources/NotifyLine.json", R"({"template": {"name": "Line",
            "components": [{"type": "NotifyText", "fields": {"contentTxt": {"ref": 2}}}],
            "children": [{"name": "Text", "components": [{"type": "Label", "id": 2}]}]}})");
        eng::GameObject* root = eng::GameObject::Create("Notices");
        notices = root->AddComponent<IngameNotification>();
        eng::GameObject* slots = eng::GameObject::Create("Container");
        slots->transform()->SetParent(root->transform(), false);
        eng::GameObject* away = eng::GameObject::Create("Leaving");
        away->transform()->SetParent(root->transform(), false);
        notices->container = slots->transform();
        notices->spawnNotify = away->transform();
        notices->notifyTemplate = eng::Resources::Load<eng::GameObject>("NotifyLine");
        notices->spaceBetweenNotify = kSpace;
    }
    void TearDown() override {
        IngameNotification::Instance = nullptr;
        EngineTest::TearDown();
    }
    // The resting y of each living line, oldest first.
    std::vector<float> Ys() const {
        std::vector<float> out;
        for (const auto& line : notices->notifies) out.push_back(line->transform()->localPosition().y);
        return out;
    }
    // Rounds to the nearest frame at 64 a second: 0.2 s gives 13 frames and 0.8 s gives 51,
    // together exactly one second.
    void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }

    IngameNotification* notices = nullptr;
};

TEST_F(Notices, ADuplicateIsShownOnceAndAnewAfterTheFirstHasLeft) {
    notices->PushNotification("Level Up!");
    notices->PushNotification("Level Up!");
    notices->PushNotification("<color=white>Level Up!</color>");
    EXPECT_EQ(notices->ShownTexts(),
              (std::vector<std::string>{"Level Up!", "<color=white>Level Up!</color>"}))
        << "texts that differ only in markup are different";
    // The second push comes at 2.9 s, while the line still lives, and must neither add a line nor
    // renew the old one: 0.2 s later, just past 3 s, everything is gone.
    Seconds(2.9);
    notices->PushNotification("Level Up!");
    EXPECT_EQ(notices->ShownTexts().size(), 2u);
    Seconds(0.2);
    EXPECT_TRUE(notices->ShownTexts().empty()) << "a line lives 3 s";
    notices->PushNotification("Level Up!");
    EXPECT_EQ(notices->ShownTexts(), std::vector<std::string>{"Level Up!"});
}

// Two groups of three are pushed one second apart, so the first leaves while the second still has
// a second to live and has to move up by three slots.
TEST_F(Notices, LinesSlideIntoTheirSlotsAndTheSurvivorsMoveUpWhenTheEldersLeave) {
    notices->PushNotification("A");
    notices->PushNotification("B");
    notices->PushNotification("C");
    // Read before any frame runs, so this is the height at which the push itself places the line.
    EXPECT_FLOAT_EQ(notices->notifies[0]->transform()->localPosition().y, 200) << "enters above its slot";
    Seconds(0.2);
    EXPECT_EQ(Ys(), (std::vector<float>{0, -kSpace, -2 * kSpace}));
    EXPECT_EQ(notices->notifies[1]->contentTxt->text(), "B");
    Seconds(0.8);
    notices->PushNotification("D");
    notices->PushNotification("E");
    notices->PushNotification("F");
    Seconds(0.2);
    EXPECT_EQ(Ys(), (std::vector<float>{0, -kSpace, -2 * kSpace, -3 * kSpace, -4 * kSpace, -5 * kSpace}));
    // Adds up to 192 frames, exactly 3 s after the first push. The second group is 2 s old and
    // stays until 4 s.
    Seconds(2.0 - 0.2);  // A, B and C leave at 3 s
    ASSERT_EQ(notices->ShownTexts(), (std::vector<std::string>{"D", "E", "F"}));
    EXPECT_EQ(notices->spawnNotify->childCount(), 3) << "leaving lines rise under their own parent";
    // Long enough both for the 0.5 s exit and for the survivors' slide: D, E and F go from -150,
    // -200 and -250 to 0, -50 and -100.
    Seconds(0.55);
    EXPECT_EQ(Ys(), (std::vector<float>{0, -kSpace, -2 * kSpace}));
    EXPECT_EQ(notices->spawnNotify->childCount(), 0) << "gone after their 0.5 s";
    // Pushed at about 3.55 s, while three lines still live, so it gets the fourth slot at -150 and
    // not the one after the six that were pushed before it.
    notices->PushNotification("G");
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Ys().back(), -3 * kSpace);
}

TEST_F(Notices, ALeavingLineRisesAndFadesOut) {
    notices->PushNotification("A");
    Seconds(3.0);
    ASSERT_EQ(notices->spawnNotify->childCount(), 1);
    // The line is taken from the leaving parent, since it is no longer in the list of living ones.
    eng::Transform* leaving = notices->spawnNotify->Children().front();
    auto* label = leaving->gameObject()->GetComponentInChildren<eng::Label>();
    const float start = leaving->localPosition().y;
    // Half of the 0.5 s exit, so the alpha must lie strictly between 1 and 0: neither untouched
    // nor already gone.
    Seconds(0.25);
    EXPECT_GT(leaving->localPosition().y, start);
    EXPECT_LT(label->color().w, 1);
    EXPECT_GT(label->color().w, 0);
}

TEST_F(Notices, DisablingTheWidgetClearsTheLivingLines) {
    notices->PushNotification("A");
    notices->PushNotification("B");
    Frame();
    // The texts must be gone as soon as this returns, while the objects are counted only after the
    // next frame. A text left in the list would block the same push after the widget is enabled
    // again.
    notices->gameObject()->SetActive(false);
    EXPECT_TRUE(notices->ShownTexts().empty());
    Frame();
    EXPECT_EQ(notices->container->childCount(), 0);
    notices->gameObject()->SetActive(true);
    notices->PushNotification("A");
    EXPECT_EQ(notices->ShownTexts(), std::vector<std::string>{"A"});
}

TEST_F(Notices, TheFirstWidgetStaysTheInstance) {
    EXPECT_EQ(IngameNotification::Instance.Get(), notices);
    // A later widget must not take over, or pushes through the instance would go to a different
    // container.
    eng::GameObject::Create("Second")->AddComponent<IngameNotification>();
    EXPECT_EQ(IngameNotification::Instance.Get(), notices);
}

}  // namespace
