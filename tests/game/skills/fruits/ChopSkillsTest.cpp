// The chop power's skills on a caster with hands half a unit to each side:
// hands that fly to where the target was and back to their arms, shells
// called in from either side, bombs from the sky and a travelling twister.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/skills/fruits/ChopAutoAttack.h"
#include "game/skills/fruits/ChopCallCanon.h"
#include "game/skills/fruits/ChopFury.h"
#include "game/skills/fruits/ChopTornado.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// Casts four skills on one caster and checks where their objects fly, when, with what share of the
// damage, and what stays behind once they are pooled. Two tests just wait with RunUntil and
// Frames. The other two register templates with Watch and advance through Step or StepFor, which
// compare each object's pooled state with the frame before and file fresh copies in spawns. Watch
// has to come before the cast, since a copy already out when its template is registered is not
// filed.
class ChopSkillsTest : public PayloadTest {
public:
    void SetUp() override {
        PayloadTest::SetUp();
        caster = MakeCaster<Player>("Hero");
    }
    void TearDown() override {
        // Tweens are reached through static calls, not through the fixture, so a flight left by a
        // failed test could run on into the next one and spoil its LiveCount check.
        eng::Tweens::KillAll();
        PayloadTest::TearDown();
    }

    // Notes each time a copy of the template is taken out of the pool: when, and where it stood.
    struct Spawn {
        double at;
        glm::vec3 where;
    };
    void Watch(eng::GameObject* tpl) { watched.emplace_back(tpl); }
    // Runs one frame, then files the watched copies that went from pooled to out during it. An
    // object met for the first time counts as having been pooled, so a copy made and handed out in
    // the same frame is filed too. Time and place are read after the frame and may lag the spawn
    // by up to one frame.
    void Step() {
        Frame();
        for (const auto& go : rt->objects) {
            if (!go || go->IsDestroyed()) continue;
            const bool out = pool->IsSpawned(go.get());
            bool& was = wasOut[go.get()];
            // Copies are matched by the start of their name, so one watched name must not begin
            // with another: a copy of "BombTrail" would be filed under "Bomb" as well.
            if (out && !was)
                for (const eng::Ref<eng::GameObject>& tpl : watched)
                    if (tpl && go->name().rfind(tpl->name(), 0) == 0)
                        spawns[tpl->name()].push_back({eng::Time::time(), go->transform()->position()});
            was = out;
        }
    }
    void StepFor(double seconds) {
        const double end = eng::Time::time() + seconds;
        while (eng::Time::time() < end) Step();
    }

    Caster caster;
    std::vector<eng::Ref<eng::GameObject>> watched;
    std::map<eng::GameObject*, bool> wasOut;
    std::map<std::string, std::vector<Spawn>> spawns;
};

TEST_F(ChopSkillsTest, HandsFlyToWhereTheTargetWasHitOnTheWayOutAndFollowTheirArmsHome) {
    struct Case {
        const char* name;
        bool targetSteps;
        int hits;
    };
    for (const Case& c :
         {Case{"a target that stands", false, 2}, Case{"a target that steps aside", true, 0}}) {
        SCOPED_TRACE(c.name);
        Parts target = MakeMonster(std::string("Target ") + c.name, {0, 0, 4});
        auto* attack = Give<ChopAutoAttack>(caster.parts, 8, 1);
        attack->rightHandTemplate = Template("RightHand");
        attack->leftHandTemplate = Template("LeftHand");
        attack->releaseDamageTime = 0.5f;
        // The left hand leaves once the right one has hit, so each hand's launch
        // renews the list before its own hit.
        attack->releaseDamageTimeSecondPhase = 1.0f;
        attack->speed = 8;
        attack->autoAttack = false;
        Frames(2);
        caster.parts.weapon->LoadSkill(caster.parts.entity);
        caster.parts.entity->SetTarget(target.entity);
        caster.combat->hits.clear();
        eng::Ref<eng::GameObject> right;
        Cast(caster.parts, attack);
        RunUntil([&] { return Out(attack->rightHandTemplate) > 0; }, 1);
        // Moved only once the right hand is out and its goal is fixed at (0, 1, 4), three units
        // from where the target now stands. The left hand leaves later and has to miss as well,
        // for this case expects 0 hits in all.
        if (c.targetSteps) target.entity->transform()->SetPosition({3, 0, 4});
        for (const auto& go : rt->objects)
            if (go && pool->IsSpawned(go.get()) && go->name().rfind("RightHand", 0) == 0) right = go.get();
        ASSERT_TRUE(right);
        // Out to the target's body as it was at the release.
        float nearest = 100;
        RunUntil(
            [&] {
                nearest =
                    std::min(nearest, glm::distance(right->transform()->position(), glm::vec3(0, 1, 4)));
                return nearest < 0.01f;
            },
            1);
        EXPECT_LT(nearest, 0.01f);
        // The caster walks on while the hands come back; they meet the arms where they are.
        caster.parts.entity->transform()->SetPosition({2, 0, 0});
        glm::vec3 last{0};
        RunUntil(
            [&] {
                if (!pool->IsSpawned(right.Get())) return true;
                // Noted while the hand is still out, so the check does not depend on what the
                // return to the pool does to its position.
                last = right->transform()->position();
                return false;
            },
            2);
        EXPECT_LT(glm::distance(last, caster.rightHand->position()), 0.3f) << "home on the moved arm";
        const glm::vec3 parked = right->transform()->position();
        Frames(64);
        EXPECT_EQ(Out(attack->leftHandTemplate), 0);
        EXPECT_EQ(right->transform()->position(), parked) << "nothing moves a hand back in the pool";
        EXPECT_EQ(eng::Tweens::LiveCount(), 0) << "one flight home per hand";
        int hits = 0;
        for (const auto& h : caster.combat->hits) {
            hits += h.victim == target.entity->gameObject()->name();
            // The skill's damage of 1 is split between two hands, so the standing target takes 2
            // hits of 0.5.
            EXPECT_FLOAT_EQ(h.fraction, 0.5f);
        }
        EXPECT_EQ(hits, c.hits) << "once per hand: each launch renews the list";
        caster.parts.entity->transform()->SetPosition({0, 0, 0});
        // Target and skill go before the next round, which gives the same caster a new skill and
        // puts its own target at the same spot.
        eng::DestroyImmediate(target.entity->gameObject());
        eng::DestroyImmediate(attack);
    }
}

TEST_F(ChopSkillsTest, CallCanonLiftsItsTargetAndShellsItFromEitherSideByTurns) {
    Parts target = MakeMonster("Target", {0, 0, 5});
    target.health->baseHealth = {100000, 0};
    auto* canon = Give<ChopCallCanon>(caster.parts, 9, 3);
    eng::GameObject* shell = ChasingTemplate("Shell");
    canon->chasingSkillTemplate = shell;
    canon->bulletCount = 6;
    canon->stunTime = 3;
    canon->speed = 30;
    canon->autoAttack = false;
    Watch(shell);
    Frames(2);
    caster.parts.entity->SetTarget(target.entity);
    Cast(caster.parts, canon);
    // The frame that stuns the target marks the release, from which the later times are counted.
    // The loop also ends when the cast is over or the clock reaches 3 s, so a skill that never
    // stuns fails below instead of hanging the test.
    while (caster.parts.equipment->castingSkill.Get() != nullptr && canon->releaseDamageTime > 0 &&
           eng::Time::time() < 3) {
        Step();
        if (target.entity->isStuned) break;
    }
    const double release = eng::Time::time();
    EXPECT_NEAR(target.entity->stunTimeEnd - release, 4, 1.0 / 64) << "stunned stunTime + 1";
    std::vector<float> heights;
    // Each span is worked out from the current clock, so overshoot does not add up from sample to
    // sample. The shells, due from 0.5 to 3.0 s, are filed by these same steps.
    for (double t : {0.2, 1.05, 4.95, 5.3}) {
        StepFor(release + t - eng::Time::time());
        heights.push_back(target.entity->position().y);
    }
    EXPECT_NEAR(heights[0], 0, 1e-4) << "not yet lifted";
    EXPECT_NEAR(heights[1], 3, 1e-4) << "up by 1.0 s";
    EXPECT_NEAR(heights[2], 3, 1e-4) << "still up";
    EXPECT_NEAR(heights[3], 0, 1e-4) << "dropped by 5.25 s";
    const std::vector<Spawn>& shots = spawns["Shell"];
    ASSERT_EQ(shots.size(), 6u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i].at - release, 0.5 * (i + 1), 1.5 / 64) << "shell " << i;
        EXPECT_NEAR(shots[i].where.x, i % 2 == 0 ? -3 : 3, 1e-4) << "left first, then by turns";
        EXPECT_NEAR(shots[i].where.y, 2, 1e-4);
    }
    int shellHits = 0;
    // Damage 3 over 6 shells gives 0.5 each; the narrow band leaves out hits with another share.
    for (const auto& h : caster.combat->hits)
        if (h.fraction < 0.51f && h.fraction > 0.49f) ++shellHits;
    EXPECT_EQ(shellHits, 6) << "each shell a sixth";
}

TEST_F(ChopSkillsTest, FuryBombsStartByTurnsAndEachBlastsOnce) {
    Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Ground");
    auto* fury = Give<ChopFury>(caster.parts, 4, 2);
    eng::GameObject* bomb = Template("Bomb");
    Particles(bomb, "Fuse");
    eng::GameObject* blast = Template("Blast");
    blast->AddComponent<Explode>();
    fury->skyThunderTemplate = bomb;
    fury->bombExplode = blast;
    fury->bombCount = 4;
    // Four bombs over one second start 1 / 4 = 0.25 s apart.
    fury->furyTime = 1;
    fury->speed = 20;
    fury->triggerLayer = eng::LayerMask::GetMask({"Ground"});
    Watch(bomb);
    Watch(blast);
    Frames(2);
    Cast(caster.parts, fury);
    std::map<eng::GameObject*, double> started;
    std::map<eng::GameObject*, float> spawnHeight;
    double release = -1;
    for (int i = 0; i < 4 * 64; ++i) {
        Step();
        for (const auto& go : rt->objects) {
            if (!go || !pool->IsSpawned(go.get()) || go->name().rfind("Bomb", 0) != 0) continue;
            if (release < 0) release = eng::Time::time();
            // emplace keeps the height at which a bomb was first seen. Its start is the first
            // later frame that finds it more than 0.0001 lower, so a bomb still hanging in wait
            // does not count as started.
            auto [it, fresh] = spawnHeight.emplace(go.get(), go->transform()->position().y);
            if (!fresh && !started.count(go.get()) && go->transform()->position().y < it->second - 1e-4f)
                started[go.get()] = eng::Time::time();
        }
    }
    ASSERT_EQ(started.size(), 4u);
    std::vector<double> starts;
    for (const auto& [go, at] : started) starts.push_back(at - release);
    // The map is ordered by address, not by time, so the starts are sorted before bomb i is held
    // against 0.25 * i.
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 0.25 * i, 2.5 / 64) << "bomb " << i;
    EXPECT_EQ(spawns["Blast"].size(), 4u) << "one blast each";
    for (const Spawn& s : spawns["Blast"]) EXPECT_LT(s.where.y, 1.6f) << "set off by the ground";
    EXPECT_EQ(Out(bomb), 0);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0);
}

TEST_F(ChopSkillsTest, TheTwistersSpinAndTravelEndWithItsColumn) {
    Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Ground");
    auto* tornado = Give<ChopTornado>(caster.parts, 8, 2);
    eng::GameObject* column = ColumnTemplate("Twister");
    Child(column, "Funnel");
    tornado->fireColumnTemplate = column;
    tornado->tornadoLifeTime = 1.5f;
    // Twenty units at 4 a second would take 5 s, but the column lives 1.5 s, so it is pooled in
    // mid-journey: the case in which its travel could outlast it.
    tornado->tornadoMoveDistance = 20;
    tornado->tornadoMoveSpeed = 4;
    Frames(2);
    Cast(caster.parts, tornado);
    RunUntil([&] { return Out(column) > 0; }, 1);
    eng::Ref<eng::GameObject> spun;
    for (const auto& go : rt->objects)
        if (go && pool->IsSpawned(go.get()) && go->name().rfind("Twister", 0) == 0) spun = go.get();
    ASSERT_TRUE(spun);
    EXPECT_NEAR(spun->transform()->position().z, 2, 0.05f) << "two units ahead";
    Frames(32);
    EXPECT_GT(spun->transform()->position().z, 3) << "it travels";
    RunUntil([&] { return !pool->IsSpawned(spun.Get()); }, 3);
    ASSERT_FALSE(pool->IsSpawned(spun.Get()));
    Frames(2);
    // Taken from the pooled column and compared 32 frames later: a tween still bound to it would
    // change its turn or its place.
    const glm::quat turn = spun->transform()->GetChild(0)->rotation();
    const glm::vec3 where = spun->transform()->position();
    Frames(32);
    EXPECT_EQ(spun->transform()->GetChild(0)->rotation(), turn) << "no spin left on the pooled column";
    EXPECT_EQ(spun->transform()->position(), where);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0);
}

}  // namespace
