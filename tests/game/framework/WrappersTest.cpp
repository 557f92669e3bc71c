/*
 * Covers the thin helpers around resources, JSON arrays, child removal, moves and pools. Each test
 * sets up its own assets or objects, calls the helper and checks the outcome, running frames where
 * the effect is delayed. The timed checks count on a frame lasting 1/64 s.
 */
#include <gtest/gtest.h>

#include "game/framework/CommonsUtils.h"
#include "game/framework/Helper.h"
#include "game/framework/JsonHelper.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/PoolUtils.h"
#include "game/framework/ResourceManager.h"
#include "support/EngineFixture.h"

namespace {

class ItemProbe : public eng::Asset {
    ENG_TYPE(ItemProbe, eng::Asset)
public:
    std::string itemName;
    template <class V>
    void Visit(V& v) {
        v("itemName", itemName);
    }
};

struct LevelRow {
    int level = 0;
    int exp = 0;
    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("exp", exp);
    }
};

class Wrappers : public EngineTest {};

TEST_F(Wrappers, MissingResourceIsLoggedOnEveryCallUntilItExistsThenCached) {
    EXPECT_EQ(ResourceManager::GetData<ItemProbe>("Items/Katana"), nullptr);
    EXPECT_EQ(ResourceManager::GetData<ItemProbe>("Items/Katana"), nullptr);
    // Two calls leave two lines, so a miss is not remembered and the lookup after the file is
    // written can succeed. The text is compared exactly, spelling included.
    EXPECT_EQ(log.Lines(eng::LogLevel::Info),
              (std::vector<std::string>{"Cant found this file in : Items/Katana",
                                        "Cant found this file in : Items/Katana"}));
    WriteAsset("Resources/Items/Katana.json", R"({"type": "ItemProbe", "fields": {"itemName": "Katana"}})");
    ItemProbe* item = ResourceManager::GetData<ItemProbe>("Items/Katana");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemName, "Katana");
    EXPECT_EQ(ResourceManager::GetData<ItemProbe>("Items/Katana"), item);
}

TEST_F(Wrappers, ArraysTravelAsItems) {
    EXPECT_TRUE(JsonHelper::FromJson<LevelRow>(R"({"Items":[]})").empty());
    auto rows = JsonHelper::FromJson<LevelRow>(R"({"Items":[{"level":1,"exp":100},{"level":2,"exp":250}]})");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].exp, 250);
    // The keys come out in alphabetical order, exp before level, although Visit names level first.
    EXPECT_EQ(JsonHelper::ToJson(rows), R"({"Items":[{"exp":100,"level":1},{"exp":250,"level":2}]})");
    // The second argument asks for output spread over lines, recognised here by a line break.
    EXPECT_NE(JsonHelper::ToJson(rows, true).find('\n'), std::string::npos);
}

TEST_F(Wrappers, RemoveAllChildrenDestroysThemAtTheEndOfTheFrame) {
    auto* list = eng::GameObject::Create("list");
    Commons::Utils::RemoveAllChildren(list->transform());  // no children: nothing happens
    for (int i = 0; i < 3; ++i) eng::GameObject::Create("row")->transform()->SetParent(list->transform());
    Commons::Utils::RemoveAllChildren(list->transform());
    // Still 3, as destruction waits for the frame: code that refills a list right after clearing
    // it finds the old rows still counted.
    EXPECT_EQ(list->transform()->childCount(), 3);
    Frame();
    EXPECT_EQ(list->transform()->childCount(), 0);
    EXPECT_FALSE(list->IsDestroyed());
}

TEST_F(Wrappers, HelperMovesLinearlyAndCallsBackAtTheEnd) {
    auto* go = eng::GameObject::Create("icon");
    bool done = false;
    Helper::MoveX(go->transform(), 10, 1.0f, false, [&] { done = true; });
    // Half a second at 1/64 s a frame, so a linear move is at 5 of 10. One frame covers about
    // 0.16, and the tolerance of 0.35 allows for roughly two frames either way.
    Frames(32);
    EXPECT_NEAR(go->transform()->position().x, 5, 0.35f);
    // 65 frames in all, one more than the 64 that make up the full second.
    Frames(33);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 10);
    EXPECT_TRUE(done);
}

TEST_F(Wrappers, PoolUtilsSpawnsAndReturnsOnlyActiveInstances) {
    auto* tpl = eng::GameObject::Create("Spark");
    tpl->SetActive(false);
    // No pool of this name exists yet, and the call must get through without one.
    PoolUtils::AddToPoolSafe({tpl, 1, 0}, "GameEffect");  // before the pool exists
    PoolManagerMy::Create("GameEffect");
    eng::Transform* spark =
        PoolUtils::Spawn(tpl->transform(), {1, 2, 3}, glm::quat(1, 0, 0, 0), "GameEffect");
    ASSERT_NE(spark, nullptr);
    // The template is inactive, yet the spawned copy must come out switched on.
    EXPECT_TRUE(spark->gameObject()->activeInHierarchy());
    eng::Pool* pool = PoolManagerMy::Get("GameEffect");
    // An instance switched off while out is left alone by both forms.
    spark->gameObject()->SetActive(false);
    PoolUtils::Despawn(spark, true, "GameEffect");
    PoolUtils::Despawn(spark, 0.0f, "GameEffect");
    Frame();
    // Still counted as out: switching an instance off by hand does not return it to the pool. It
    // has to be active again before Despawn takes it back.
    EXPECT_TRUE(pool->IsSpawned(spark->gameObject()));
    spark->gameObject()->SetActive(true);
    PoolUtils::Despawn(spark, true, "GameEffect");
    EXPECT_FALSE(spark->gameObject()->activeInHierarchy());
    EXPECT_FALSE(pool->IsSpawned(spark->gameObject()));

    eng::Transform* later =
        PoolUtils::Spawn(tpl->transform(), {0, 0, 0}, glm::quat(1, 0, 0, 0), "GameEffect");
    ASSERT_NE(later, nullptr);
    // 0.1 s is 6.4 frames, so the instance is still out right after the call and back in the pool
    // by the eighth frame.
    PoolUtils::Despawn(later, 0.1f, "GameEffect");
    EXPECT_TRUE(pool->IsSpawned(later->gameObject()));
    Frames(8);  // 0.125 s
    EXPECT_FALSE(pool->IsSpawned(later->gameObject()));
}

}  // namespace
