// The hero's revival on the shipped Island 1: back on the respawn ring, on the
// ground, free to walk away, whether it fell standing or on a walk to a foe.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/entities/monsters/Monster.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/world/Map.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// Lets the shipped hero die away from the respawn ring and revives it there, once after standing
// still and once in the middle of a walk to a monster. Each pass spawns a new hero, moves it off,
// empties its health and lets the frames handle the death. It then checks position, height and
// walking state, and finally that the joystick moves the hero. The hero and the static local
// player are cleared after each pass.
class ReviveOnIsland : public ShippedIslandTest {
public:
    void SetUp() override {
        ShippedIslandTest::SetUp();
        LoadIsland("Island1");
        map = eng::FindObjectOfType<Map>();
    }
    // Distance on the ground plane only. Height is checked separately through the altitude.
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    Map* map = nullptr;
};

TEST_F(ReviveOnIsland, TheHeroComesBackOnTheRingOnTheGroundAndWalksOff) {
    ASSERT_NE(map, nullptr);
    const glm::vec3 ring = map->respawnTransfrom->position();
    for (bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "fell on a walk to a foe" : "fell standing");
        Player* hero = SpawnPlayerTemplate(ring + glm::vec3(0, 0.5f, 0));
        ASSERT_NE(hero, nullptr);
        Frames(10);
        // 14 away from the ring, far more than the 0.6 allowed at the end, so a hero revived where
        // it fell would fail the test.
        hero->movement->Warp(ring + map->respawnTransfrom->forward() * 14.0f);
        Frames(10);
        if (walking) {
            Monster* foe = eng::FindObjectOfType<Monster>();
            ASSERT_NE(foe, nullptr);
            hero->SetTarget(foe);
            // A cast at a target out of reach makes the hero walk there first, which is the state
            // this pass needs at the moment of death.
            hero->input->CastSkill(0);
            Frames(20);
            ASSERT_TRUE(hero->usingAutoMovement) << "on its way to the foe";
        }
        hero->health->SetCurrent(0);
        Frames(10);
        ASSERT_FALSE(hero->alive());
        hero->Revive(0.8f, 0.8f, false);
        // Long enough for a leftover walk to carry the hero away from the ring again, so the
        // position check also catches a walk that survived the death.
        Frames(120);
        EXPECT_LT(Flat(hero->position(), ring), 0.6f) << "on the ring, not beside it";
        EXPECT_LT(hero->altitude, 0.3f) << "standing on the ground";
        EXPECT_FALSE(hero->usingAutoMovement) << "the walk died with the hero";
        // And the stick moves it.
        const glm::vec3 before = hero->position();
        hero->input->SetInputDirection({0, 1});
        Frames(40);
        hero->input->SetInputDirection({0, 0});
        EXPECT_GT(Flat(hero->position(), before), 1.5f);
        eng::Destroy(hero->gameObject());
        // The static pointer is cleared by hand, so the second pass does not start with a
        // reference to the destroyed hero.
        Player::localPlayer = nullptr;
        Frames(2);
    }
}

}  // namespace
