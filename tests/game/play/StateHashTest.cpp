// The state hash over fighters built as the scenes wire them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/data/GameConstant.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/StatusEffectHandler.h"
#include "game/play/StateHash.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/skills/BaseSkill.h"
#include "support/DataFolderFixture.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// Fighters for the hash tests. They are made by Build and not in SetUp, so that a test can seed
// the random numbers before the first fighter exists.
class StateHashTest : public FighterTest {
public:
    void Build() {
        player = Make<Player>("Player", {0, 0, 0});
        wolf = Make<Monster>("Wolf", {4, 0, 2});
        boar = Make<Monster>("Boar", {-3, 0, 5});
        rival = Make<FakePlayer>("Rival", {6, 0, -2});
        Frames(2);
    }
    // The cast is unchecked: it holds because Build makes the rival as a FakePlayer, and it may be
    // used only after Build has run.
    FakePlayer& fighter() { return *static_cast<FakePlayer*>(rival.entity); }
    Parts player, wolf, boar, rival;
};

// Both worlds start from the same seed, make the same fighters in the same order and run the same
// two frames. The seed is set again after SetUp, since the first world may have drawn numbers.
// TearDown and SetUp are called by hand here, and the test framework's own TearDown then clears
// the second world.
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

// Each case changes one thing and the hash must move, then puts it back and the hash must return.
// No frame runs in between, so the change is the only possible cause. A new piece of state that
// affects play belongs here as a case of its own.
TEST_F(StateHashTest, EveryPartOfTheFutureChangesTheHash) {
    Build();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // These are read before any case runs, because the undo steps write them back. The random
    // state is kept whole, since a number once drawn cannot be undone by arithmetic.
    const glm::vec3 at = wolf.entity->transform()->position();
    const int32_t hp = wolf.health->current();
    const int32_t mp = player.mana->current();
    const eng::Random::State random = eng::Random::GetState();
    const PlayerState rivalState = fighter().state;
    // Several undo steps write a fixed value, such as no target, a cacheSkill of -1, IDLE or a
    // time scale of 1. They work only while Build leaves the fighters in just that state; if a
    // starting value changes, the second check of that case fails. The position case moves the
    // wolf by only 0.001, so the hash must notice steps that small.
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
        {"rival state", [&] { fighter().state = PlayerState::DEAD; }, [&] { fighter().state = rivalState; }},
        {"rival kills", [&] { ++fighter().killedMonstersInArea; }, [&] { --fighter().killedMonstersInArea; }},
        {"rival kill goal", [&] { fighter().numOfEnemyBeKillForDone += 1; },
         [&] { fighter().numOfEnemyBeKillForDone -= 1; }},
        {"rival time on the island", [&] { fighter().playOnThisIsLandTime += 1; },
         [&] { fighter().playOnThisIsLandTime -= 1; }},
        {"random", [&] { eng::Random::NextUInt(); }, [&] { eng::Random::SetState(random); }},
        {"time scale", [&] { eng::Time::SetTimeScale(0.5f); }, [&] { eng::Time::SetTimeScale(1); }},
    };
    // Taken once for all cases, so a change that is not fully undone shows up in the case that
    // made it.
    const uint64_t base = StateHash::Compute();
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(StateHash::Compute(), base) << c.what;
        c.undo();
        EXPECT_EQ(StateHash::Compute(), base) << c.what;
    }
    // Nothing is changed by hand here, yet one frame must move the hash. Two runs can therefore be
    // compared only at the same frame.
    Frame();
    EXPECT_NE(StateHash::Compute(), base) << "the frame clock";
}

// The shipped hero on Island1: its stick, movement and camera are in the hash.
class PlayerStateHash : public ShippedIslandTest {
public:
    // The fixture must be set up before the island can be loaded into it.
    void SetUp() override {
        ShippedIslandTest::SetUp();
        LoadIsland("Island1");
    }
};

TEST_F(PlayerStateHash, TheStickMovementAndCameraChangeTheHash) {
    Map* map = eng::FindObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    Player* player = SpawnPlayerTemplate(map->transform()->position());
    ASSERT_NE(player, nullptr);
    Frames(3);
    PlayerInput* input = player->input.Get();
    PlayerMovement* move = player->playerMovement();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(move, nullptr);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // The check below stops the test if any link from the equipment to the first skill is missing,
    // and its order matters: the skills list is looked at only once a weapon is known, and its
    // first entry only once the list is not empty.
    Weapon* weapon = player->equipment ? player->equipment->weaponInUse() : nullptr;
    ASSERT_TRUE(weapon != nullptr && !weapon->skills.empty() && weapon->skills[0])
        << "the hero's fists and their attack";
    BaseSkill* attack = weapon->skills[0].Get();
    ASSERT_NE(player->statusEffectHandler.Get(), nullptr);
    // A reference to the handler's own list and not a copy, so the status effect case changes what
    // the hash reads, and its undo removes just the entry it added.
    std::vector<StatusEffect>& effects = player->statusEffectHandler->statusEffects;
    const glm::vec2 stick = input->inputDirection;
    const glm::vec3 way = move->direction;
    const float yaw = move->cameraYaw;
    const float fall = move->accelerationY;
    // The control case flips the flag both ways, so it works whichever value the hero starts with.
    // The vertical speed case adds to the y part of the direction alone, leaving the sideways
    // movement as it was.
    const Case cases[] = {
        {"stick", [&] { input->inputDirection = stick + glm::vec2(0.25f, 0); },
         [&] { input->inputDirection = stick; }},
        {"vertical speed", [&] { move->direction = way + glm::vec3(0, 1, 0); },
         [&] { move->direction = way; }},
        {"camera yaw", [&] { move->cameraYaw = yaw + 1; }, [&] { move->cameraYaw = yaw; }},
        {"time in the air", [&] { move->accelerationY = fall - 0.1f; }, [&] { move->accelerationY = fall; }},
        {"control", [&] { move->allowControl = !move->allowControl; },
         [&] { move->allowControl = !move->allowControl; }},
        {"skill cooldown", [&] { attack->coolDownEnd += 1; }, [&] { attack->coolDownEnd -= 1; }},
        {"status effect", [&] { effects.emplace_back(nullptr, eng::SpawnHandle{}, 9); },
         [&] { effects.pop_back(); }},
    };
    // The three frames run before this and none after it, so the hero's own movement cannot alter
    // the hash between cases.
    const uint64_t base = StateHash::Compute();
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(StateHash::Compute(), base) << c.what;
        c.undo();
        EXPECT_EQ(StateHash::Compute(), base) << c.what;
    }
}

// Small values keep their leading zeros, so every hash is written at the same width, highest digit
// first and in lower case.
TEST(StateHashText, IsSixteenHexDigits) {
    EXPECT_EQ(StateHash::Hex(0), "0000000000000000");
    EXPECT_EQ(StateHash::Hex(0xfedcba9876543210ull), "fedcba9876543210");
}

}  // namespace
