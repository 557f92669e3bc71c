// The counters' counting and the fly-in effects: when icons leave, how many,
// when the label counts and for how long, a spend that only counts down, and
// an item's icon gone before its callback runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/hud/UIIngame.h"
#include "support/EngineFixture.h"

namespace {

// Builds a counter display with three labels, their fly targets and a container that holds the
// icons in flight. The tests start an effect, step frames and watch from outside: the container's
// child count tells how many icons are in the air, the label's text when counting begins, and the
// callback's time when all is done. Times are compared with about a frame and a half of slack,
// since things are only seen at frame steps. The setup's closing frame lets the layout settle
// before anything flies.
class HudFlights : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the screen, so that points such as (640, 300) in the tests always mean the same
        // place.
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        WriteAsset("Resources/Coin.json",
                   R"({"template": {"name": "CoinIcon", "components": [{"type": "Image"}]}})");
        // The scale of 0.9 is deliberately not 1: the item test uses it to show that a flying copy
        // keeps the template's scale.
        WriteAsset("Resources/Reward.json", R"({"template": {"name": "RewardIcon", "scale": [0.9, 0.9, 0.9],
            "components": [{"type": "FlyItemReward", "fields": {"iconImg": {"ref": 1}}}, {"type": "Image", "id": 1}]}})");
        eng::GameObject* root = eng::GameObject::Create("Hud");
        eng::RectTransform::Of(root);
        root->AddComponent<eng::Canvas>();
        hud = root->AddComponent<UIIngame>();
        hud->goldTxt = Under(root, "Gold", {-100, 300})->AddComponent<eng::Label>();
        hud->gemTxt = Under(root, "Gem", {-300, 300})->AddComponent<eng::Label>();
        hud->coinTxt = Under(root, "Coin", {-500, 300})->AddComponent<eng::Label>();
        // Each currency flies to its own counter: the target is the rect of the label itself.
        hud->targetGold = eng::RectTransform::Of(hud->goldTxt->gameObject());
        hud->targetGem = eng::RectTransform::Of(hud->gemTxt->gameObject());
        hud->targetCoin = eng::RectTransform::Of(hud->coinTxt->gameObject());
        hud->startCoinPos = eng::RectTransform::Of(Under(root, "CoinStart", {0, -200}));
        hud->inventoryBtn = eng::RectTransform::Of(Under(root, "Inventory", {500, -300}));
        fly = Under(root, "Fly", {0, 0})->transform();
        hud->currencyContainer = fly;
        // One plain icon serves all three currencies, since the tests count icons and do not look
        // at their pictures.
        eng::GameObject* icon = eng::Resources::Load<eng::GameObject>("Coin");
        hud->goldFlyTemplate = icon;
        hud->gemFlyTemplate = icon;
        hud->coinFlyTemplate = icon;
        hud->itemFlyTemplate = eng::Resources::Load<eng::GameObject>("Reward")->GetComponent<FlyItemReward>();
        hud->skinFlyTemplate = hud->itemFlyTemplate;
        Frame();
    }
    static eng::GameObject* Under(eng::GameObject* parent, const char* name, glm::vec2 at) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        eng::RectTransform* rect = eng::RectTransform::Of(go);
        rect->SetSizeDelta({60, 60});
        rect->SetAnchoredPosition(at);
        return go;
    }
    int Flying() const { return fly->childCount(); }

    UIIngame* hud = nullptr;
    eng::Transform* fly = nullptr;
};

// Every row names an effect, the label it changes and the times expected of it. The rows share one
// display and run one after another, each given 160 frames, or 2.5 s, so that none overlaps the
// next.
TEST_F(HudFlights, CountsAndFlightsKeepTheirTimes) {
    const glm::vec2 p(640, 300);
    struct Row {
        const char* name;
        std::function<void(std::function<void()>)> run;
        std::function<eng::Label*()> label;
        int32_t target;
        float countStart, countLength;
        int icons;
        float lastLaunch;
    };
    // Flown counts start at 0.6 s and take 0.033 s a step: 3 gold take 0.099 s, and 25 gems send
    // 10 icons and take 0.33 s. The three gold icons leave over 0.1 s, the ten gems together. A
    // coin spend of 5 takes 0.165 s with no icons. Plain changes differ: ten takes 0.15 s, a
    // thousand 1 s, and no change calls back at once.
    const Row rows[] = {
        {"no change", [&](auto done) { hud->GoldChangeEffect(100, 100, done); },
         [&] { return hud->goldTxt.Get(); }, 100, 0, 0, 0, 0},
        {"a thousand", [&](auto done) { hud->GoldChangeEffect(0, 1000, done); },
         [&] { return hud->goldTxt.Get(); }, 1000, 0, 1, 0, 0},
        {"a fall of ten", [&](auto done) { hud->GemChangeEffect(100, 90, done); },
         [&] { return hud->gemTxt.Get(); }, 90, 0, 0.15f, 0, 0},
        {"three gold", [&](auto done) { hud->GoldFlyAnimate(500, 503, p, done); },
         [&] { return hud->goldTxt.Get(); }, 503, 0.6f, 0.099f, 3, 0.1f},
        {"many gems", [&](auto done) { hud->GemFlyAnimate(0, 25, p, done); },
         [&] { return hud->gemTxt.Get(); }, 25, 0.6f, 0.33f, 10, 0},
        {"a coin spend", [&](auto done) { hud->CoinFlyAnimate(7, 2, done); },
         [&] { return hud->coinTxt.Get(); }, 2, 0, 0.165f, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double start = eng::Time::time();
        // Stays -1 until the callback runs, so a callback that never came differs from one at time
        // 0.
        double done = -1;
        row.run([&] { done = eng::Time::time() - start; });
        int most = 0;
        double lastLaunch = 0, countStarted = -1;
        // Read after the effect has been started, so a start value the call writes at once is not
        // taken for the beginning of the count.
        const std::string before = row.label()->text();
        for (int f = 0; f < 160; ++f) {
            const int flying = Flying();
            // Only a new highest count moves the time, so it ends as the moment the last icon
            // joined. This holds because the icons all leave before the first one lands.
            if (flying > most) {
                most = flying;
                lastLaunch = eng::Time::time() - start;
            }
            if (countStarted < 0 && row.label()->text() != before) countStarted = eng::Time::time() - start;
            Frame();
        }
        EXPECT_EQ(most, row.icons);
        if (row.icons > 0) {
            EXPECT_NEAR(lastLaunch, row.lastLaunch, 1.5 * kFrame);
        }
        EXPECT_EQ(row.label()->text(), std::to_string(row.target));
        ASSERT_GE(done, 0) << "the callback ran";
        EXPECT_NEAR(done, row.countStart + row.countLength, 1.5 * kFrame);
        // The first whole number moves a little into the count.
        if (row.countLength > 0) {
            // This also fails when no change was ever seen, because -1 lies below any start time
            // less one frame.
            EXPECT_GE(countStarted, row.countStart - kFrame);
            EXPECT_LE(countStarted, row.countStart + row.countLength / 2 + kFrame);
        }
        EXPECT_EQ(Flying(), 0) << "every icon landed and went";
    }
}

// The null sprite is accepted, as only movement and timing matter here. The icon must exist as
// soon as the call returns.
TEST_F(HudFlights, AnItemIconBurstsAndFliesToTheInventoryInEightTenths) {
    double doneAt = -1;
    const double start = eng::Time::time();
    hud->ItemFlyAnimate(nullptr, {640, 300}, [&] { doneAt = eng::Time::time() - start; });
    ASSERT_EQ(Flying(), 1);
    eng::Transform* icon = fly->GetChild(0);
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.9f) << "the template's scale";
    // 20 frames cover the 0.3 s burst. Its end is random, so the test checks a box: up to 180 to
    // either side and above the start point, but at most 50 below it.
    Frames(static_cast<int>(std::ceil(0.3 / kFrame)));
    const glm::vec2 burst(icon->position());
    EXPECT_GE(burst.x, 640 - 180);
    EXPECT_LT(burst.x, 640 + 180);
    EXPECT_GE(burst.y, 300 - 50);
    EXPECT_LT(burst.y, 300 + 180);
    // 80 frames in all, 1.25 s, well past the expected 0.8 s. The icon pointer must not be used
    // after this, as the icon is gone by then.
    Frames(60);
    EXPECT_NEAR(doneAt, 0.8, 1.5 * kFrame);
    EXPECT_EQ(Flying(), 0);
}

// The second effect starts in the same frame, while the first is still in the air. Taking over the
// label must not swallow the first one's callback, or whatever waits on it would hang.
TEST_F(HudFlights, TwoEffectsOnOneCounterBothRunTheirCallbacks) {
    int done = 0;
    hud->GoldFlyAnimate(0, 5, {640, 300}, [&] { ++done; });
    hud->GoldChangeEffect(5, 8, [&] { ++done; });
    Frames(120);
    EXPECT_EQ(done, 2);
}

}  // namespace
