// The obtained-item card: the amount only above one, the fragment's mark and
// its name less the last five characters, the rarity border, and the flight
// that grows the card and calls back on landing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIChessReward.h"
#include "support/EngineFixture.h"

namespace {

// Builds a card by hand and checks what Show puts on it, first as still content and then as a
// flight over time. The icon, name, amount and flag hang under the frame, so moving the frame
// carries them all, while the growing scale is applied to the card's root. The root starts
// inactive and Show has to wake it. The fixture owns the border sprites and the card only refers
// to them.
class ChessRewardCard : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        eng::GameObject* root = eng::GameObject::Create("Card");
        eng::RectTransform::Of(root);
        root->SetActive(false);
        card = root->AddComponent<UIChessReward>();
        card->frameRarity = Under(root, "Frame")->AddComponent<eng::Image>();
        eng::GameObject* frame = card->frameRarity->gameObject();
        card->icon = Under(frame, "Icon")->AddComponent<eng::Image>();
        card->itemNameTxt = Under(frame, "Name")->AddComponent<eng::Label>();
        card->amountTxt = Under(frame, "Amount")->AddComponent<eng::Label>();
        card->flagIcon = Under(frame, "Flag");
        // One border per rarity, in the order of the enum's values, because the test looks the
        // expected sprite up by that value.
        for (int i = 0; i < 4; ++i) {
            borders[i] = std::make_unique<eng::Sprite>();
            card->rarityBorders.emplace_back(borders[i].get());
        }
    }
    // Makes a child with a rect transform; the parent is set without keeping the world position,
    // so the child sits at its parent's origin.
    static eng::GameObject* Under(eng::GameObject* parent, const char* name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        eng::RectTransform::Of(go);
        return go;
    }

    UIChessReward* card = nullptr;
    std::unique_ptr<eng::Sprite> borders[4];
};

// One card shows all the items in turn, so every Show must also undo the previous one: the hat
// after two fragments has to switch the flag and the amount off again.
TEST_F(ChessRewardCard, ShowsTheItemAsItsKindAndAmountAsk) {
    struct Case {
        const char* name;
        ItemType type;
        ItemRarity rarity;
        int amount;
        const char* shownName;
        bool flag;
        const char* amountText;  // null when hidden
    };
    // "Katana_frag" has 11 characters and loses 5, leaving "Katana". "Flame" has exactly 5 and
    // becomes empty, the shortest name the cut can take. Amounts 1 and 0 both hide the label.
    const Case cases[] = {
        {"Katana", ItemType::SWORD, ItemRarity::RARE, 1, "Katana", false, nullptr},
        {"Katana_frag", ItemType::FLAGMENT, ItemRarity::LEGENDARY, 3, "Katana", true, "x3"},
        {"Flame", ItemType::FLAGMENT, ItemRarity::COMMON, 2, "", true, "x2"},
        {"Straw Hat", ItemType::HAT, ItemRarity::UNCOMMON, 0, "Straw Hat", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemData item;
        item.itemName = c.name;
        item.itemType = c.type;
        item.rarity = c.rarity;
        // The callback may be null. No frame runs before Hide, so each card is put away with its
        // flight barely begun.
        card->Show(&item, {0, -300}, {0, 40}, nullptr, c.amount);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->itemNameTxt->text(), c.shownName);
        EXPECT_EQ(card->flagIcon->activeSelf(), c.flag);
        EXPECT_EQ(card->amountTxt->gameObject()->activeSelf(), c.amountText != nullptr);
        if (c.amountText) {
            EXPECT_EQ(card->amountTxt->text(), c.amountText);
        }
        EXPECT_EQ(card->frameRarity->sprite.Get(), borders[static_cast<int>(c.rarity)].get());
        card->Hide();
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
}

TEST_F(ChessRewardCard, TheCardGrowsOnItsFlightAndCallsBackOnLanding) {
    ItemData item;
    item.itemName = "Katana";
    int landed = 0;
    card->Show(
        &item, {0, -300}, {0, 40}, [&] { ++landed; }, 1);
    // Position is read from the frame and scale from the card, because the flight drives two
    // different objects.
    eng::RectTransform* frame = card->frameRarity->rectTransform();
    EXPECT_EQ(frame->anchoredPosition(), glm::vec2(0, -300));
    EXPECT_EQ(card->transform()->localScale(), glm::vec3(0));
    // Ten frames are about 0.16 s, roughly half of the flight: the card is already past half its
    // size and on its way, but must not have called back.
    Frames(10);
    EXPECT_EQ(landed, 0);
    EXPECT_GT(card->transform()->localScale().x, 0.5f);
    EXPECT_GT(frame->anchoredPosition().y, -300);
    // Twenty frames make about 0.31 s. The end values are compared exactly, so the flight has to
    // finish on its target and not merely near it.
    Frames(10);  // past 0.3 s
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(frame->anchoredPosition(), glm::vec2(0, 40));
    EXPECT_EQ(card->transform()->localScale(), glm::vec3(1));
}

}  // namespace
