// How a fresh player fares at Island 1 with the fists, on the shipped player,
// weapon and monster templates: each kind alone, and two bandits at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/entities/monsters/Monster.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerInput.h"
#include "support/PlayerSpawn.h"

namespace {

class FirstCampBalance : public PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        // Added after the base set-up, which creates the runtime, and before any template is
        // loaded from that folder.
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    Player* Hero() {
        // With the game's definitions, so the hero starts with its fists.
        Player* p = SpawnPlayerTemplate({0, 0, 0});
        // A few frames let the spawned hero start up before a test uses its input or equipment.
        Frames(3);
        return p;
    }
    Monster* Foe(const std::string& kind, glm::vec3 at) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/monsters/" + kind);
        // A missing template, or one without a Monster, comes back as null; the tests assert on it
        // before use.
        if (tpl == nullptr) return nullptr;
        // Turned half round about the vertical axis, so a foe placed at positive z faces the hero
        // at the origin.
        auto* m = eng::Instantiate(tpl, at, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)))
                      ->GetComponent<Monster>();
        // Stops idle wandering, so the starting distance stays the one the test chose.
        if (m != nullptr) m->moveProbability = 0;
        return m;
    }
    // The player taps the foe and then the attack button, as on the phone.
    static void Attack(Player* p, Monster* foe) {
        p->SetTarget(foe);
        p->input->CastSkill(0);
    }
};

// The outcome of one fight: simulated seconds, not wall-clock time, and the health left as a
// fraction from 0 to 1.
struct FirstCampFight {
    double seconds = 0;
    bool won = false;
    float healthLeft = 0;
};

TEST_F(FirstCampBalance, ATappedFarBanditIsReachedAndStruckAndTheButtonAloneFindsTheNearest) {
    struct Case {
        const char* what;
        bool tapped;
        float distance;
    };
    // The first two cases set the target beforehand. The last sets none, so the attack button has
    // to pick the only foe, 9 m away, by itself.
    const Case cases[] = {
        {"tapped at 7 m", true, 7}, {"tapped at 2 m", true, 2}, {"no target, 9 m", false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player* p = Hero();
        ASSERT_NE(p, nullptr);
        Monster* foe = Foe("Bandit", {0, 0, c.distance});
        ASSERT_NE(foe, nullptr);
        Frames(2);
        const int32_t full = foe->health->current();
        if (c.tapped) p->SetTarget(foe);
        p->input->CastSkill(0);
        // Waits for the first loss of health, not for a kill, and gives up after 6 s; the check
        // below then reports the failure.
        RunUntil([&] { return foe->health->current() < full; }, 6);
        EXPECT_LT(foe->health->current(), full) << "the hero closes in and lands a blow";
        EXPECT_EQ(p->target.Get(), foe);
        // Even from 7 or 9 m the hero must end up within striking distance, so the blow was not
        // dealt from afar.
        EXPECT_LT(Flat(p->position(), foe->position()), 2.3f);
        // Both are switched off, destroyed and given two frames to go, so the next case's search
        // for a target cannot find this bandit.
        p->gameObject()->SetActive(false);
        foe->gameObject()->SetActive(false);
        eng::Destroy(p->gameObject());
        eng::Destroy(foe->gameObject());
        Frames(2);
    }
}

TEST_F(FirstCampBalance, AFreshPlayerBeatsEachFirstCampMonsterAloneAndSurvivesTwoForAWhile) {
    // Each kind alone: the first camp's bandit must fall with the hero well
    // alive; the others are written down for the figures.
    for (const char* kind : {"Bandit", "Monkey"}) {
        SCOPED_TRACE(kind);
        Player* p = Hero();
        ASSERT_NE(p, nullptr);
        Monster* foe = Foe(kind, {0, 0, 1.6f});
        ASSERT_NE(foe, nullptr);
        Frames(2);
        Attack(p, foe);
        FirstCampFight f;
        // Ends when either side falls or after 60 simulated seconds, so a fight nobody wins cannot
        // hang the test.
        for (; f.seconds < 60 && foe->alive() && p->alive(); f.seconds += kFrame) {
            // Attacks again only once auto-attack has stopped and no skill is being cast, so a
            // blow in progress is not interrupted.
            if (!p->autoAttack && p->equipment->castingSkill.Get() == nullptr) Attack(p, foe);
            Frame();
        }
        // A timeout, or both falling in the same frame, does not count as a win.
        f.won = !foe->alive() && p->alive();
        f.healthLeft = p->health->Percent();
        RecordProperty(std::string(kind) + "Seconds", std::to_string(f.seconds));
        RecordProperty(std::string(kind) + "HealthLeft", std::to_string(f.healthLeft));
        std::printf("%s alone: %s in %.1f s, %.0f%% health left\n", kind, f.won ? "won" : "lost", f.seconds,
                    f.healthLeft * 100);
        // Only the bandit has to meet limits; the monkey's figures are just recorded and printed.
        if (std::string(kind) == "Bandit") {
            EXPECT_TRUE(f.won);
            EXPECT_GT(f.healthLeft, 0.5f) << "one bandit at a time leaves room for the next";
        }
        p->gameObject()->SetActive(false);
        foe->gameObject()->SetActive(false);
        eng::Destroy(p->gameObject());
        eng::Destroy(foe->gameObject());
        Frames(2);
    }

    // Two bandits at once, both on the hero from the start.
    Player* p = Hero();
    ASSERT_NE(p, nullptr);
    Monster* a = Foe("Bandit", {0, 0, 1.6f});
    // About 1.7 m from the hero, sqrt(1.4 * 1.4 + 1 * 1), against 1.6 m for the first, so both
    // start close by.
    Monster* b = Foe("Bandit", {1.4f, 0, 1.0f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Frames(2);
    // Targets are set by hand, so neither bandit waits to notice the hero or to be hit first.
    a->SetTarget(p);
    b->SetTarget(p);
    Attack(p, a);
    double alive = 0;
    for (; alive < 60 && p->alive() && (a->alive() || b->alive()); alive += kFrame) {
        // The hero finishes the first bandit before turning to the second; the loop condition
        // ensures that one of them is still alive here.
        Monster* next = a->alive() ? a : b;
        if (!p->autoAttack && p->equipment->castingSkill.Get() == nullptr) Attack(p, next);
        Frame();
    }
    std::printf("two bandits: %s after %.1f s\n", p->alive() ? "won" : "died", alive);
    RecordProperty("TwoBanditsSeconds", std::to_string(alive));
    // The time counts up to the end of the fight, whichever side falls, and has to exceed 8 s.
    EXPECT_GT(alive, 8.0) << "two at once take about ten seconds to beat the hero";
}

}  // namespace
