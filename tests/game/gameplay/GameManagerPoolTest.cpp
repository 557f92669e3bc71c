#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/gameplay/GameManager.h"
#include "support/EngineFixture.h"

namespace {

// The game manager alone, and an effect template to take from its pools.
class GameManagerPools : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("scenes/Island2.json", R"({"objects": [{"name": "Ground"}]})");
        game = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        WriteAsset("Resources/HitEffect.json", R"({"template": {"name": "HitEffect", "components": []}})");
        effect = eng::Resources::Load<eng::GameObject>("HitEffect");
    }
    // One second of play and a frame, the wait before a pool rebuild.
    void Second() { Frames(65); }

    GameManager* game = nullptr;
    eng::GameObject* effect = nullptr;
};

TEST_F(GameManagerPools, NoPoolInTheFirstSecondThenBothByName) {
    EXPECT_EQ(GameManager::GameEffectPool(), nullptr);
    EXPECT_EQ(GameManager::SoundEffectPool(), nullptr);
    Frames(60);
    EXPECT_FALSE(PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL));
    Frames(5);
    ASSERT_NE(GameManager::GameEffectPool(), nullptr);
    ASSERT_NE(GameManager::SoundEffectPool(), nullptr);
    EXPECT_EQ(GameManager::GameEffectPool(), PoolManagerMy::Get("GameEffect"));
    EXPECT_EQ(GameManager::SoundEffectPool(), PoolManagerMy::Get("SoundEffect"));
    EXPECT_EQ(GameManager::GameEffectPool()->name(), "GameEffect");
}

// Effects still held by other objects when the pools are rebuilt: the holders
// read none, the objects they hung on live on, and nothing pending fires late.
TEST_F(GameManagerPools, ASceneLoadRebuildsThePoolsAndOldEffectsReadNone) {
    Second();
    eng::Pool* pool = GameManager::GameEffectPool();
    ASSERT_NE(pool, nullptr);
    const uint64_t oldPoolId = pool->InstanceId();
    eng::GameObject* hand = eng::GameObject::Create("Hand");
    eng::Ref<eng::GameObject> onHand =
        pool->Spawn(effect, glm::vec3(0), glm::quat(1, 0, 0, 0), hand->transform()).gameObject();
    eng::Ref<eng::GameObject> returning =
        pool->Spawn(effect, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0)).gameObject();
    ASSERT_TRUE(onHand && returning);
    pool->Despawn(returning.Get(), 1.5f);
    eng::Ref<eng::Pool> oldPool(pool);

    eng::SceneManager::LoadScene("Island2");
    Frames(30);
    // The old pools serve until the rebuild.
    EXPECT_EQ(GameManager::GameEffectPool()->InstanceId(), oldPoolId);
    EXPECT_TRUE(onHand);
    Frames(40);
    EXPECT_FALSE(onHand);
    EXPECT_FALSE(returning);
    EXPECT_FALSE(oldPool);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(hand));
    EXPECT_TRUE(hand->transform()->childCount() == 0);
    ASSERT_NE(GameManager::GameEffectPool(), nullptr);
    EXPECT_NE(GameManager::GameEffectPool()->InstanceId(), oldPoolId);
    Frames(120);  // past the old delayed return

    // The new pool serves as the old one did.
    eng::Ref<eng::GameObject> fresh =
        GameManager::GameEffectPool()->Spawn(effect, glm::vec3(0), glm::quat(1, 0, 0, 0)).gameObject();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(GameManagerPools, ADisabledManagerIgnoresSceneLoadsAndLoadPoolAlwaysMakesBoth) {
    Second();
    const uint64_t first = GameManager::GameEffectPool()->InstanceId();
    game->SetEnabled(false);
    eng::SceneManager::LoadScene("Island2");
    Second();
    EXPECT_EQ(GameManager::GameEffectPool()->InstanceId(), first);

    PoolManagerMy::Create("Other");
    game->LoadPool();
    EXPECT_FALSE(PoolManagerMy::Exists("Other"));
    EXPECT_NE(GameManager::GameEffectPool()->InstanceId(), first);
    EXPECT_NE(GameManager::SoundEffectPool(), nullptr);
}

}  // namespace
