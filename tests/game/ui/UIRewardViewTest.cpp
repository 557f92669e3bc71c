// The reward list and its slots: each kind's icon size and place, the amount
// shown only for gold and gems, the rarity frame of an equipment reward (and
// the log line of an unknown one), and a fill that replaces the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameDatabase.h"
#include "game/ui/UIRewardView.h"
#include "support/EngineFixture.h"

namespace {

// Feeds reward records to a view and inspects the slots it makes from a template. Equipment
// rewards carry just a name, so a small item database is set up first for the rarity and kind to
// be looked up in. The sprites must exist before MakeSlot, which puts them into the template, and
// the view gets that template last. Both tests reuse one view across fills, so they also show that
// nothing of an earlier fill stays behind.
class RewardViewTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Resources/Items/Katana.json",
                   R"({"type": "WeaponData", "fields": {"itemName": "Katana", "itemType": "SWORD",
                                                        "rarity": "RARE"}})");
        // No rarity is given here, so the item keeps the default, and the test expects the first
        // frame for it.
        WriteAsset("Resources/Items/StrawHat.json",
                   R"({"type": "AccessoryData", "fields": {"itemName": "Straw Hat", "itemType": "HAT"}})");
        eng::GameObject* dbObject = eng::GameObject::Create("Database");
        // Kept inactive until its item list is filled, so that whatever the database does on
        // waking already sees both items.
        dbObject->SetActive(false);
        auto* db = dbObject->AddComponent<GameDatabase>();
        db->itemsData = {eng::Resources::Load<ItemData>("Items/Katana"),
                         eng::Resources::Load<ItemData>("Items/StrawHat")};
        dbObject->SetActive(true);
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteOf("Frame" + std::to_string(i), 10, 10));
        // Twice as wide as high, so a lost aspect ratio shows up in the icon's size.
        picture = SpriteOf("Picture", 100, 50);
        plain = SpriteOf("Plain", 4, 4);

        eng::GameObject* root = eng::GameObject::Create("View");
        view = root->AddComponent<UIRewardView>();
        eng::GameObject* container = eng::GameObject::Create("Slots");
        container->transform()->SetParent(root->transform(), false);
        eng::RectTransform::Of(container);
        view->rewardsContainer = container->transform();
        view->slotTemplate = MakeSlot();
    }

    // Writes a sprite asset and loads it back, so the sprite comes through the resource loader as
    // in the game. The rect is written with std::to_string, giving "100.000000", which is still a
    // valid JSON number.
    eng::Sprite* SpriteOf(const std::string& name, float w, float h) {
        WriteAsset("Resources/Sprites/" + name + ".json",
                   R"({"type": "Sprite", "fields": {"name": ")" + name + R"(", "rect": [0, 0, )" +
                       std::to_string(w) + ", " + std::to_string(h) + "]}}");
        return eng::Resources::Load<eng::Sprite>("Sprites/" + name);
    }
    // A slot as the scene's template has it, kept inactive.
    UIRewardSlot* MakeSlot() {
        eng::GameObject* go = eng::GameObject::Create("Slot");
        // Inactive before its component is added, so the template itself never runs as a visible
        // slot.
        go->SetActive(false);
        eng::RectTransform::Of(go);
        auto* slot = go->AddComponent<UIRewardSlot>();
        slot->bg = go->AddComponent<eng::Image>();
        // The template's own background differs from every rarity frame, so a slot that wrongly
        // got a frame can be told from one left alone.
        slot->bg->sprite = plain;
        auto child = [&](const char* name) {
            eng::GameObject* c = eng::GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            eng::RectTransform::Of(c);
            return c;
        };
        slot->icon = child("Icon")->AddComponent<eng::Image>();
        slot->amountTxt = child("Amount")->AddComponent<eng::Label>();
        // Frames go in by rarity order; the rare Katana is expected to pick index 2.
        for (eng::Sprite* f : frames) slot->rarityFrames.emplace_back(f);
        return slot;
    }
    int Children() const { return view->rewardsContainer->childCount(); }

    UIRewardView* view = nullptr;
    std::vector<eng::Sprite*> frames;
    eng::Sprite* picture = nullptr;
    eng::Sprite* plain = nullptr;
};

// Each case loads a single reward into the same view, so a size, offset or frame left over from
// the case before would fail the next one.
TEST_F(RewardViewTest, EachKindDrawsItsIconSizePlaceAmountAndFrame) {
    struct Case {
        RewardType type;
        std::string text;
        glm::vec2 size;      // of the 100 x 50 picture
        glm::vec2 position;  // the icon's anchored position
        bool amountShown;
        int frame;  // rarity frame on the background, -1 for the template's own
    };
    // Sizes follow from the 100 x 50 picture: gold and gems scale by 0.8 to 80 x 40 and sit 19
    // higher, a skin scales by 1.18 to 118 x 59, and the others keep the picture's size. A hat is
    // moved 10 down. An unknown item name keeps the plain background.
    const Case cases[] = {
        {RewardType::GOLD, "250", {80, 40}, {0, 19}, true, -1},
        {RewardType::GEM, "12", {80, 40}, {0, 19}, true, -1},
        {RewardType::COIN, "3", {100, 50}, {0, 0}, false, -1},
        {RewardType::SKIN, "ninja", {118, 59}, {0, 0}, false, -1},
        {RewardType::REMOVE_ADS, "", {100, 50}, {0, 0}, false, -1},
        {RewardType::EQUIPMENT, "Katana", {100, 50}, {0, 0}, false, 2},
        {RewardType::EQUIPMENT, "Straw Hat", {100, 50}, {0, -10}, false, 0},
        {RewardType::EQUIPMENT, "Wooden Spoon", {100, 50}, {0, 0}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.type) + " " + c.text);
        // Cleared per case, so the error lines read below belong to this fill alone.
        log.Clear();
        view->LoadData({RewardData(c.type, c.text, picture)});
        ASSERT_EQ(view->slots.size(), 1u);
        const UIRewardSlot* slot = view->slots[0].Get();
        const eng::RectTransform* icon = slot->icon->rectTransform();
        EXPECT_NEAR(icon->sizeDelta().x, c.size.x, 1e-3f);
        EXPECT_NEAR(icon->sizeDelta().y, c.size.y, 1e-3f);
        EXPECT_EQ(icon->anchoredPosition(), c.position);
        EXPECT_EQ(slot->icon->sprite.Get(), picture);
        EXPECT_EQ(slot->amountTxt->gameObject()->activeSelf(), c.amountShown);
        // The text is written even when its label is hidden, so the amount check above looks at
        // the active flag and not at an empty string.
        EXPECT_EQ(slot->amountTxt->text(), c.text);
        EXPECT_EQ(slot->bg->sprite.Get(), c.frame < 0 ? plain : frames[static_cast<size_t>(c.frame)]);
        const auto errors = log.Lines(eng::LogLevel::Error);
        const bool unknown = c.text == "Wooden Spoon";
        // Compares the whole list of errors: the unknown name must log exactly one line, and all
        // the other kinds none.
        EXPECT_EQ(errors, unknown ? std::vector<std::string>{"Not found equipment with name:Wooden Spoon"}
                                  : std::vector<std::string>{});
        Frame();
    }
}

// Three fills in a row: three slots, then two, then none. The second is shorter and in another
// order, so slots merely kept or appended would show.
TEST_F(RewardViewTest, AFillReplacesTheLastAndAnEmptyOneLeavesNothing) {
    view->LoadData({RewardData(RewardType::GOLD, "1", picture), RewardData(RewardType::GEM, "2", picture),
                    RewardData(RewardType::COIN, "3", picture)});
    Frame();
    ASSERT_EQ(Children(), 3);
    // Remembers the first slot's identity; a different id after the next fill shows that the slot
    // is a new object and not the old one with new text.
    const uint64_t firstGold = view->slots[0]->InstanceId();
    view->LoadData({RewardData(RewardType::GEM, "9", picture), RewardData(RewardType::GOLD, "8", picture)});
    // The children are counted after a frame, leaving room for removals that are put off until the
    // frame ends.
    Frame();
    ASSERT_EQ(view->slots.size(), 2u);
    EXPECT_EQ(Children(), 2);
    EXPECT_NE(view->slots[0]->InstanceId(), firstGold);
    EXPECT_EQ(view->slots[0]->amountTxt->text(), "9");
    EXPECT_EQ(view->slots[1]->amountTxt->text(), "8");
    // Slots are laid out in record order under the container.
    EXPECT_EQ(view->rewardsContainer->GetChild(0)->gameObject(), view->slots[0]->gameObject());

    // Whatever else sits in the container goes too.
    eng::GameObject::Create("Stray")->transform()->SetParent(view->rewardsContainer.Get(), false);
    // An empty list is a valid fill: it must clear the slot list and the container, including a
    // child the view did not make.
    view->LoadData({});
    Frame();
    EXPECT_TRUE(view->slots.empty());
    EXPECT_EQ(Children(), 0);
}

}  // namespace
