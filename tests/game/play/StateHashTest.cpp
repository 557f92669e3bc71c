// The state hash over fighters built as the scenes wire them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/entities/FighterFixture.h"
#include "game/play/StateHash.h"

namespace {

class StateHashTest : public FighterTest {
public:
    void Build() {
        player = Make<Player>("Player", {0, 0, 0});
        wolf = Make<Monster>("Wolf", {4, 0, 2});
        boar = Make<Monster>("Boar", {-3, 0, 5});
        Frames(2);
    }
    Parts player, wolf, boar;
};

TEST_F(StateHashTest, TheSameWorldBuiltTwiceHashesTheSame) {
    eng::Random::InitState(11);
    Build();
    const uint64_t first = StateHash::Compute();
    TearDown();
    SetUp();
    eng::Random::InitState(11);
    Build();
    EXPECT_EQ(StateHash::Compute(), first);
}

TEST_F(StateHashTest, EveryPartOfTheFutureChangesTheHash) {
    Build();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const glm::vec3 at = wolf.entity->transform()->position();
    const int32_t hp = wolf.health->current();
    const int32_t mp = player.mana->current();
    const eng::Random::State random = eng::Random::GetState();
    const Case cases[] = {
        {"position", [&] { wolf.entity->transform()->SetPosition(at + glm::vec3(0, 0, 0.001f)); },
         [&] { wolf.entity->transform()->SetPosition(at); }},
        {"health", [&] { wolf.health->_current = hp - 1; }, [&] { wolf.health->_current = hp; }},
        {"mana", [&] { player.mana->_current = mp - 1; }, [&] { player.mana->_current = mp; }},
        {"level", [&] { ++boar.level->current; }, [&] { --boar.level->current; }},
        {"target", [&] { player.entity->target = wolf.entity; }, [&] { player.entity->target = nullptr; }},
        {"other target", [&] { player.entity->target = boar.entity; },
         [&] { player.entity->target = nullptr; }},
        {"stun", [&] { wolf.entity->isStuned = true; }, [&] { wolf.entity->isStuned = false; }},
        {"life clock", [&] { boar.entity->entityLifeTime += 0.5; },
         [&] { boar.entity->entityLifeTime -= 0.5; }},
        {"cast", [&] { player.equipment->cacheSkill = 1; }, [&] { player.equipment->cacheSkill = -1; }},
        {"shown", [&] { boar.entity->gameObject()->SetActive(false); },
         [&] { boar.entity->gameObject()->SetActive(true); }},
        {"monster state", [&] { static_cast<Monster*>(wolf.entity)->state = MonsterState::MOVING; },
         [&] { static_cast<Monster*>(wolf.entity)->state = MonsterState::IDLE; }},
        {"random", [&] { eng::Random::NextUInt(); }, [&] { eng::Random::SetState(random); }},
        {"time scale", [&] { eng::Time::SetTimeScale(0.5f); }, [&] { eng::Time::SetTimeScale(1); }},
    };
    const uint64_t base = StateHash::Compute();
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(StateHash::Compute(), base) << c.what;
        c.undo();
        EXPECT_EQ(StateHash::Compute(), base) << c.what;
    }
    Frame();
    EXPECT_NE(StateHash::Compute(), base) << "the frame clock";
}

TEST(StateHashText, IsSixteenHexDigits) {
    EXPECT_EQ(StateHash::Hex(0), "0000000000000000");
    EXPECT_EQ(StateHash::Hex(0xfedcba9876543210ull), "fedcba9876543210");
}

}  // namespace
