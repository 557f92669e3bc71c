// The casting driver and the skill contract: the timeline on the life clock,
// the player's path (cache, target search, refusal, walk into range), the
// computer-driven path with NextSkill, channelled skills, cooldowns and the
// animator parameters, and the area hit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/NavmeshMovement.h"
#include "game/skills/AOESkill.h"
#include "game/skills/RecordingSkill.h"
#include "game/ui/hud/IngameNotification.h"

namespace {

// Tests fill this by position, so the order of the fields matters: {5, 0, -0.5f, false, 9, 0.6f,
// true} is range 5, no mana, cooldown -0.5, no target needed, cast time 9, release 0.6, normal
// attack. New fields belong at the end.
struct SkillSetup {
    float castRange = 5;
    int32_t manaCost = 0;
    // For a normal attack this also sets the cast time, which becomes 1 + coolDown but at most 1:
    // -0.4 gives 0.6 s, and 0.3 leaves 1 s.
    float coolDown = 0;
    bool requireTarget = false;
    float castTime = 1;
    // In seconds for other skills, but a share of the cast time for a normal attack.
    float releaseDamageTime = 0.5f;
    bool normal = false;
    int32_t levelUnlock = 0;
};

class CastingTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        // Clears a notice object left by an earlier world, so that the one made next can take its
        // place.
        IngameNotification::Instance = nullptr;
        notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
    }
    void TearDown() override {
        // Destroys the skills while the configs and the controller they point to are still alive,
        // since the fixture's members are freed later.
        rt.reset();
        IngameNotification::Instance = nullptr;
        FighterTest::TearDown();
    }

    // Builds a skill on the fighter's weapon. Call it before the first frame, in which the weapon
    // collects its skills.
    template <class S = RecordingSkill>
    S* AddSkill(const Parts& p, int32_t id, const SkillSetup& setup) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = setup.castRange;
        config->manaCost = setup.manaCost;
        config->coolDown = setup.coolDown;
        config->requireTarget = setup.requireTarget;
        config->levelUnlock = setup.levelUnlock;
        S* skill = p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = id;
        // The skill holds a plain pointer and the fixture keeps the ownership. Moving the
        // unique_ptr into the vector does not move the config itself, so the pointer holds even
        // when the vector grows.
        skill->skillConfig = config.get();
        skill->castTime = setup.castTime;
        skill->releaseDamageTime = setup.releaseDamageTime;
        skill->isNormalAttack = setup.normal;
        // Switched off by default so that a cast does not set the player attacking on its own.
        // Tests of that behaviour turn it on again.
        if constexpr (std::is_base_of_v<DamageSkill, S>) skill->autoAttack = false;
        configs.push_back(std::move(config));
        return skill;
    }
    Parts MakeMonster(const std::string& name, glm::vec3 at) {
        Parts m = Make<Monster>(name, at);
        // The area hit picks its victims by this layer, so a monster without it could not be
        // struck.
        m.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        return m;
    }
    // A point `distance` away from the origin, `degrees` to the right of +z.
    static glm::vec3 Around(float distance, float degrees) {
        // Sine goes to x and cosine to z, so 0 degrees is straight ahead, 90 gives (distance, 0,
        // 0) and 180 lies behind.
        const float r = glm::radians(degrees);
        return {distance * std::sin(r), 0, distance * std::cos(r)};
    }
    // Takes the fighter out of play at the end of a case, so that the next case does not find it
    // as a target.
    static void Gone(const Parts& p) { p.entity->gameObject()->SetActive(false); }
    // Runs frames until the condition holds, at most `seconds` long.
    template <class F>
    void RunUntil(F done, double seconds = 10) {
        // The condition is tested before the first frame as well. Running out of time is not
        // reported, so a caller must check afterwards that the awaited thing took place.
        for (double t = 0; t < seconds && !done(); t += kFrame) Frame();
    }

    IngameNotification* notices = nullptr;
    std::vector<std::unique_ptr<SkillConfig>> configs;
    // The defaults equal the state the animator must return to after a cast: speed 1, not casting,
    // skill -1. The fixture owns the controller because the animator is given a plain pointer.
    std::unique_ptr<eng::AnimatorController> controller = [] {
        auto c = std::make_unique<eng::AnimatorController>();
        c->parameters = {{"AttackSpeed", eng::AnimatorParameterType::Float, 1, 0, false},
                         {"Casting", eng::AnimatorParameterType::Bool, 0, 0, false},
                         {"SkillId", eng::AnimatorParameterType::Int, 0, -1, false}};
        return c;
    }();
};

// A normal attack ignores its scene cast time of 9: with a cooldown of -0.5 it lasts 0.5 s and
// releases at 0.6 * 0.5 = 0.3 s. A release due at the end or later never comes, because the finish
// closes the cast first.
TEST_F(CastingTest, ReleaseAndFinishFollowTheLifeClockOnBothPaths) {
    struct Case {
        const char* name;
        SkillSetup setup;
        double release;  // seconds after the start; < 0: never
        double finish;
    };
    const Case cases[] = {
        {"normal attack 0.5 s, release 0.6", {5, 0, -0.5f, false, 9, 0.6f, true}, 0.3, 0.5},
        {"release before the end", {5, 0, 0, false, 1, 0.25f}, 0.25, 1},
        {"release after the end", {5, 0, 0, false, 1, 1.2f}, -1, 1},
        {"release at the end", {5, 0, 0, false, 1, 1}, -1, 1},
    };
    for (const Case& c : cases)
        for (bool player : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (player ? ", player" : ", monster"));
            Parts p = player ? Make<Player>("Hero") : MakeMonster("Goblin", {50, 0, 0});
            AddSkill(p, 0, c.setup);
            // This is the skill under watch. The player casts it by id, while the monster path
            // takes the id from currentSkill.
            auto* skill = AddSkill(p, 1, c.setup);
            Frame();
            rt->RunFor(0.5, kFrame);  // the life clock is not at zero when the cast starts
            if (player) {
                p.equipment->CastSkill(1);
            } else {
                p.equipment->currentSkill = 1;
                p.equipment->CastSkill();
            }
            ASSERT_EQ(skill->calls.starts.size(), 1u);
            const double start = skill->calls.starts[0];
            // Runs a little past the end, so that a second release or finish would show up in the
            // counts.
            rt->RunFor(c.finish + 0.2, kFrame);
            ASSERT_EQ(skill->calls.finishes.size(), 1u);
            // A moment fires in the first frame strictly past it, not in a frame that lands on it.
            // The delay is therefore above zero and at most one frame.
            EXPECT_GT(skill->calls.finishes[0] - start, c.finish);
            EXPECT_LE(skill->calls.finishes[0] - start, c.finish + kFrame + 1e-6);
            if (c.release < 0) {
                EXPECT_TRUE(skill->calls.releases.empty());
            } else {
                ASSERT_EQ(skill->calls.releases.size(), 1u);
                EXPECT_GT(skill->calls.releases[0] - start, c.release);
                EXPECT_LE(skill->calls.releases[0] - start, c.release + kFrame + 1e-6);
                EXPECT_LT(skill->calls.releases[0], skill->calls.finishes[0]);
            }
            EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
            // The end time must go back to never, or the driver would carry a stale finish into
            // the time after the cast.
            EXPECT_EQ(p.equipment->castTimeEnd, SkillCaster::kNever);
            Gone(p);
        }
}

TEST_F(CastingTest, AFrameThatPassesBothMomentsOnlyFinishes) {
    Parts p = MakeMonster("Goblin", {});
    auto* skill = AddSkill(p, 0, {5, 0, 0, false, 0.5f, 0.3f});
    Frame();
    p.equipment->currentSkill = 0;
    p.equipment->CastSkill();
    // One step of a second jumps over the release at 0.3 s and the end at 0.5 s together. The
    // finish is handled and the release is lost, not made up for later.
    rt->Step(1.0f);
    EXPECT_EQ(skill->calls.finishes.size(), 1u);
    EXPECT_TRUE(skill->calls.releases.empty());
    Frames(3);
    EXPECT_TRUE(skill->calls.releases.empty());
}

TEST_F(CastingTest, AFreezeHoldsTheCastAndBothMomentsComeAfterIt) {
    Parts p = MakeMonster("Goblin", {});
    auto* skill = AddSkill(p, 0, {5, 0, 0, false, 1, 0.5f});
    Frame();
    p.equipment->currentSkill = 0;
    p.equipment->CastSkill();
    const double startTime = eng::Time::time();
    rt->RunFor(0.2, kFrame);
    // At this point 0.2 s of the cast have run. The freeze stops the life clock, so the release at
    // 0.5 s stays 0.3 s away until it ends.
    p.entity->Freeze(3, 1);
    rt->RunFor(3.0, kFrame);
    EXPECT_TRUE(skill->calls.releases.empty());
    EXPECT_TRUE(skill->calls.finishes.empty());
    EXPECT_EQ(p.equipment->castingSkill.Get(), skill);
    RunUntil([&] { return !skill->calls.finishes.empty(); });
    ASSERT_EQ(skill->calls.releases.size(), 1u);
    // 1 s of casting plus 3 s frozen make 4 s on the world's clock. The margin allows for frames
    // lost at the start and end of the freeze.
    EXPECT_NEAR(eng::Time::time() - startTime, 4.0, 3 * kFrame) << "finished 3 s later than planned";
}

TEST_F(CastingTest, CastTimeRemainingCountsOnTheLifeClockOnly) {
    Parts p = MakeMonster("Goblin", {});
    auto* skill = AddSkill(p, 0, {5, 0, 0, false, 1, 0.5f});
    Frame();
    // Moves the life clock well away from zero, so a remaining time that forgot to subtract the
    // current time would stand out.
    rt->RunFor(5.0, kFrame);
    p.equipment->currentSkill = 0;
    p.equipment->CastSkill();
    Frames(38);  // 0.59375 s
    // 1 - 38/64 leaves 0.40625 s.
    EXPECT_NEAR(p.equipment->CastTimeRemaining(), 1 - 38 * kFrame, 1e-5);
    RunUntil([&] { return !skill->calls.finishes.empty(); });
    // The end is +infinity once finished: callers test for a casting skill first.
    EXPECT_EQ(p.equipment->castTimeEnd, SkillCaster::kNever);
    EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
}

TEST_F(CastingTest, ATapWhileCastingOrStunnedIsCachedAndNothingElseChanges) {
    Parts p = Make<Player>("Hero");
    auto* first = AddSkill(p, 0, {5, 0, 0, false, 2, 1});
    auto* second = AddSkill(p, 1, {5, 10, 0, false, 1, 0.5f});
    Frame();
    p.equipment->CastSkill(0);
    const int mana = p.mana->current();
    // The first cast lasts 2 s and is still running, so this tap is stored for later. It pays no
    // mana and starts no cooldown until it is really cast.
    p.equipment->CastSkill(1);
    EXPECT_EQ(p.equipment->cacheSkill, 1);
    EXPECT_EQ(p.equipment->castingSkill.Get(), first);
    EXPECT_TRUE(second->calls.starts.empty());
    EXPECT_EQ(p.mana->current(), mana);
    EXPECT_EQ(second->coolDownEnd, 0);

    // Cancelling also drops the cached tap, which gives the stunned case below a clean start.
    p.equipment->CancelCast(false);
    EXPECT_EQ(p.equipment->cacheSkill, -1);
    p.entity->Stun(5);
    p.equipment->CastSkill(1);
    EXPECT_EQ(p.equipment->cacheSkill, 1);
    EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
}

// A skill that needs no target searches just within its own range. A target-bound one looks
// further, about 15 units beyond it: range 10 finds a monster at 25 but not at 27, and range 30
// finds one at 44 but not at 46.
TEST_F(CastingTest, ThePlayersTargetSearchReachesByTheSkillsKind) {
    struct Case {
        bool requireTarget;
        float range;
        float monsterAt;
        bool found;
    };
    const Case cases[] = {{true, 10, 25, true},  {true, 10, 27, false}, {true, 30, 44, true},
                          {true, 30, 46, false}, {false, 10, 9, true},  {false, 10, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + (c.requireTarget ? " bound" : " free") + " at " +
                     std::to_string(c.monsterAt));
        Parts p = Make<Player>("Hero");
        AddSkill(p, 0, {c.range, 0, 0, c.requireTarget, 1, 0.5f});
        Parts m = MakeMonster("Goblin", {0, 0, c.monsterAt});
        Frame();
        p.equipment->CastSkill(0);
        EXPECT_EQ(p.entity->target.Get() == m.entity, c.found);
        // Ends whatever the tap set going, a cast or a walk, before both fighters leave.
        p.equipment->CancelCast(true);
        Gone(p);
        Gone(m);
        Frame();
    }
}

TEST_F(CastingTest, ATargetBoundSkillWithoutATargetIsRefusedWithANoticeAndNoCooldown) {
    Parts p = Make<Player>("Hero");
    auto* skill = AddSkill(p, 0, {10, 20, 3, true, 1, 0.5f});
    Frame();
    const int mana = p.mana->current();
    p.equipment->CastSkill(0);
    EXPECT_EQ(notices->ShownTexts(), std::vector<std::string>{"require_target"});
    EXPECT_TRUE(skill->calls.starts.empty());
    // The skill is told of the refusal through its cancel call, and the flag true means that no
    // cooldown may start. The configured 3 s therefore never apply, and the skill is ready again
    // at once.
    EXPECT_EQ(skill->calls.cancelNoCooldown, std::vector<bool>{true});
    EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
    EXPECT_EQ(p.equipment->cacheSkill, -1);
    EXPECT_EQ(p.mana->current(), mana);
    EXPECT_TRUE(skill->IsReady());
}

TEST_F(CastingTest, ATargetOutOfRangeWalksThePlayerCloserAndThenTheCastStarts) {
    eng::NavMeshGeometry floor;
    const glm::vec3 corners[] = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
    // The corners are listed in an order that makes both triangles face up. Together they form a
    // walkable square of 60 by 60 units.
    floor.AddTriangle(corners[0], corners[2], corners[1], true);
    floor.AddTriangle(corners[0], corners[3], corners[2], true);
    eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(floor, eng::NavMeshBuildSettings{}));
    Parts p = Make<Player>("Hero");
    auto* agent = p.entity->gameObject()->AddComponent<eng::NavMeshAgent>();
    agent->SetAcceleration(20);
    auto* walk = p.entity->gameObject()->AddComponent<NavmeshMovement>();
    // The walking component is wired by hand here, and the player reaches it through autoMovement.
    walk->entity = p.entity;
    walk->agent = agent;
    walk->baseSpeed = 3;
    static_cast<Player*>(p.entity)->autoMovement = walk;
    auto* skill = AddSkill(p, 0, {10, 0, 0, true, 1, 0.5f});
    // At 12 units the monster is beyond the range of 10 but within the wider search of a
    // target-bound skill, so it becomes the target without the cast starting.
    Parts m = MakeMonster("Goblin", {0, 0, 12});
    Frame();
    auto* player = static_cast<Player*>(p.entity);
    p.equipment->CastSkill(0);
    EXPECT_TRUE(skill->calls.starts.empty());
    EXPECT_EQ(p.entity->target.Get(), m.entity);
    EXPECT_TRUE(player->usingAutoMovement);
    // The walk aims to stop at three quarters of the range: 0.75 * 10.
    EXPECT_FLOAT_EQ(walk->stopDistance, 7.5f);
    EXPECT_EQ(walk->target.Get(), m.entity->transform());
    // The skill waits in the cache while the player walks, and castSkillWhenCloser marks it as one
    // to cast on arrival.
    EXPECT_EQ(p.equipment->cacheSkill, 0);
    EXPECT_TRUE(p.equipment->castSkillWhenCloser);

    float distanceAtStart = -1;
    RunUntil([&] {
        if (skill->calls.starts.empty()) return false;
        // Measured inside the condition, in the very frame in which the start first shows, since
        // the player might still move in a later one.
        distanceAtStart = glm::distance(p.entity->position(), m.entity->position());
        return true;
    });
    ASSERT_EQ(skill->calls.starts.size(), 1u);
    EXPECT_TRUE(agent->IsEnabled()) << "the agent goes off a frame after the cast starts";
    Frame();
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_LT(distanceAtStart, 10);
    // The cast begins as soon as the range is reached on the way, not at the stopping point, so
    // the distance lies between 7.5 and 10.
    EXPECT_GE(distanceAtStart, 7.5f);
    EXPECT_FALSE(p.equipment->castSkillWhenCloser);
    EXPECT_EQ(p.equipment->cacheSkill, -1);
    EXPECT_FALSE(player->usingAutoMovement);
}

// Skill 0 is the fallback and does not compete. At distance 8 the ranges 10 and 12 reach, and the
// shorter wins. At 0 the choice is 6, although the normal attack's 3 would be shorter. At 12 the
// range of 12 is no longer enough, and with 29 mana nothing can be paid, so both end at skill 0.
TEST_F(CastingTest, NextSkillPicksTheShortestRangeThatReachesAndIsUsable) {
    struct Case {
        int32_t mana;
        int distance;
        int32_t expected;
    };
    // Ranges 3 (the normal attack), 10, 6, 12; every skill costs 30.
    const Case cases[] = {{100, 8, 1}, {100, 0, 2}, {100, 11, 3}, {100, 12, 0}, {29, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mana) + " mana at " + std::to_string(c.distance));
        Parts m = MakeMonster("Goblin", {});
        for (int32_t i = 0; i < 4; ++i) AddSkill(m, i, {std::array{3.f, 10.f, 6.f, 12.f}[i], 30});
        Frame();
        m.mana->SetCurrent(c.mana);
        // Set directly, so no real target is needed for the choice.
        m.entity->targetDistance = c.distance;
        EXPECT_EQ(m.equipment->NextSkill(), c.expected);
        EXPECT_TRUE(notices->ShownTexts().empty()) << "a monster short of mana tells the player nothing";
        Gone(m);
    }
}

TEST_F(CastingTest, OnlyThePlayerIsToldOfMissingMana) {
    Parts p = Make<Player>("Hero");
    auto* skill = AddSkill(p, 0, {5, 40, 0, false, 1, 0.5f});
    Frame();
    p.mana->SetCurrent(40);
    EXPECT_TRUE(skill->CheckSelf()) << "exactly the cost is enough";
    EXPECT_TRUE(notices->ShownTexts().empty());
    p.mana->SetCurrent(39);
    // Both conditions fail now, too little mana and a running cooldown. The notice shows which one
    // is tested first.
    skill->coolDownEnd = eng::Time::time() + 10;
    EXPECT_FALSE(skill->CheckSelf());
    EXPECT_EQ(notices->ShownTexts(), std::vector<std::string>{"not_enough_mana"})
        << "the mana test comes before readiness";
}

TEST_F(CastingTest, AChannelledSkillDrainsLocksAndStartsItsCooldownAtItsEnd) {
    for (bool runOut : {true, false}) {
        SCOPED_TRACE(runOut ? "runs out of mana" : "runs to its cast time");
        Parts p = Make<Player>("Hero");
        auto* normal = AddSkill(p, 0, {5});
        // A release time of 50 lies past the end of either run. With a cast time of 100 the mana
        // has to end the cast, and with 1.5 the clock does.
        auto* active = AddSkill<RecordingActiveSkill>(p, 1, {5, 10, 4, false, runOut ? 100.f : 1.5f, 50});
        auto* other = AddSkill(p, 2, {5});
        Frame();
        p.mana->SetCurrent(25);
        // Mana recovery is stopped so that the exact amounts below come from the drain alone.
        p.mana->CancelInvoke("Recover");
        p.equipment->CastSkill(1);
        EXPECT_TRUE(active->isActive);
        EXPECT_TRUE(normal->isLocking);
        EXPECT_TRUE(other->isLocking);
        EXPECT_FALSE(active->isLocking);
        EXPECT_FALSE(other->IsReady());
        // True just for the id of the skill that is active now. The locked skill 2 does not
        // qualify.
        EXPECT_TRUE(p.equipment->CheckDeactiveSkillAction(1));
        EXPECT_FALSE(p.equipment->CheckDeactiveSkillAction(2));
        Frame();
        // The first payment of 10 comes in the first frame after the start: 25 - 10 = 15.
        EXPECT_EQ(p.mana->current(), 15);
        if (runOut) {
            // 64 frames are exactly one second, and the next payment needs the time to be past it.
            // One more frame brings 15 down to 5.
            Frames(64);
            EXPECT_EQ(p.mana->current(), 15) << "at the second, not yet past it";
            Frame();
            EXPECT_EQ(p.mana->current(), 5);
            Frames(64);
            EXPECT_TRUE(active->calls.cancels.empty());
            RunUntil([&] { return !active->calls.cancels.empty(); }, 1.5);
            // With 5 left the next payment of 10 cannot be met in full. The mana ends at zero, not
            // below, and the cast is cancelled.
            EXPECT_EQ(p.mana->current(), 0);
            // The flag false means that the cooldown does start, since the skill has been used.
            EXPECT_EQ(active->calls.cancelNoCooldown, std::vector<bool>{false});
        } else {
            RunUntil([&] { return !active->calls.finishes.empty(); }, 2);
            EXPECT_TRUE(active->calls.cancels.empty());
        }
        const double end = eng::Time::time();
        EXPECT_FALSE(active->isActive);
        EXPECT_FALSE(normal->isLocking);
        EXPECT_FALSE(other->isLocking);
        // The 4 s count from the end of the channelling, whichever way it ended, and not from its
        // start.
        EXPECT_DOUBLE_EQ(active->coolDownEnd, end + 4);
        EXPECT_EQ(p.equipment->castingSkill.Get(), nullptr);
        Gone(p);
    }
}

TEST_F(CastingTest, APlayerCastPaysManaAndCoolsDownForTheReducedCooldownAfterTheCast) {
    Parts p = Make<Player>("Hero");
    auto* skill = AddSkill(p, 0, {5, 30, 2, false, 1, 0.5f});
    p.equipment->coolDownReduceBonus = 0.25f;
    Frame();
    const int mana = p.mana->current();
    const double start = eng::Time::time();
    p.equipment->CastSkill(0);
    EXPECT_EQ(p.mana->current(), mana - 30);
    // The bonus shortens the cooldown and not the cast: 2 * (1 - 0.25) + 1 = 2.5 s, stamped when
    // the cast starts.
    EXPECT_DOUBLE_EQ(skill->coolDownEnd, start + 2.5);
    // 2.5 s are 160 frames. The skill is not ready at 159 and is ready in the frame that lands
    // exactly on the end.
    Frames(159);
    EXPECT_FALSE(skill->IsReady());
    Frame();
    EXPECT_DOUBLE_EQ(eng::Time::time(), start + 2.5);
    EXPECT_TRUE(skill->IsReady());

    // A bonus above 1 would make the reduced part negative. It counts as zero instead, which
    // leaves the cast time of 1 s as the lower limit.
    p.equipment->coolDownReduceBonus = 1.5f;
    EXPECT_FLOAT_EQ(skill->Cooldown(), 1);
}

TEST_F(CastingTest, MonstersPayNoManaStartNoCooldownAndIgnoreLocks) {
    Parts m = MakeMonster("Goblin", {});
    // Unlock level 99 and the lock set below would both stop a player, as the second half of the
    // test shows for the level. The monster is ready in spite of them.
    auto* skill = AddSkill(m, 0, {5, 30, 2, false, 1, 0.5f, false, 99});
    skill->isLocking = true;
    Frame();
    EXPECT_TRUE(skill->IsReady());
    const int mana = m.mana->current();
    m.equipment->currentSkill = 0;
    m.equipment->CastSkill();
    EXPECT_EQ(m.mana->current(), mana);
    EXPECT_EQ(skill->coolDownEnd, 0);

    Parts p = Make<Player>("Hero");
    auto* locked = AddSkill(p, 0, {5, 0, 0, false, 1, 0.5f, false, 99});
    Frame();
    EXPECT_FALSE(locked->IsReady()) << "the player's weapon mastery is below the unlock level";
}

TEST_F(CastingTest, TheAnimatorTakesTheCastsSpeedAndIsResetAtItsEnd) {
    struct Case {
        float coolDown;
        float castTime;
        float attackSpeed;
    };
    // The animation is 0.8 s long and is played at animation time / cast time. A cooldown of -0.4
    // gives 0.6 s and a speed of 1.33, and one of 0.3 gives 1 s and a speed of 0.8.
    const Case cases[] = {{-0.4f, 0.6f, 0.8f / 0.6f}, {0.3f, 1, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolDown);
        for (bool cancel : {false, true}) {
            Parts p = Make<Player>("Hero");
            auto* skill = AddSkill(p, 0, {5, 0, c.coolDown, false, 7, 0.5f, true});
            skill->animTime = 0.8f;
            eng::Animator* anim = p.animator->animators[0].Get();
            // The parameters exist only once the controller is set, so this comes before the cast
            // that writes them.
            anim->SetRuntimeAnimatorController(controller.get());
            Frame();
            p.equipment->CastSkill(0);
            EXPECT_FLOAT_EQ(skill->castTime, c.castTime);
            EXPECT_NEAR(anim->GetFloat("AttackSpeed"), c.attackSpeed, 1e-4);
            EXPECT_TRUE(anim->GetBool("Casting"));
            EXPECT_EQ(anim->GetInteger("SkillId"), 0);
            // Cancelling and finishing are separate ways out of a cast, and both must restore the
            // animator.
            if (cancel)
                p.equipment->CancelCast(false);
            else
                RunUntil([&] { return !skill->calls.finishes.empty(); });
            EXPECT_FLOAT_EQ(anim->GetFloat("AttackSpeed"), 1);
            EXPECT_FALSE(anim->GetBool("Casting"));
            EXPECT_EQ(anim->GetInteger("SkillId"), -1);
            Gone(p);
        }
    }
}

TEST_F(CastingTest, TheFirstCastOfANormalAttackStampsItsCooldownWithTheSceneCastTime) {
    Parts p = Make<Player>("Hero");
    auto* skill = AddSkill(p, 0, {5, 0, -0.5f, false, 3, 0.5f, true});
    Frame();
    const double start = eng::Time::time();
    p.equipment->CastSkill(0);
    // The cooldown is stamped before the cast time is worked out from coolDown, so the first cast
    // still counts the scene's 3 s. The negative coolDown itself adds nothing. From the second
    // cast on the value is 1 - 0.5 = 0.5 s.
    EXPECT_DOUBLE_EQ(skill->coolDownEnd, start + 3);
    RunUntil([&] { return skill->IsReady(); });
    const double second = eng::Time::time();
    p.equipment->CastSkill(0);
    EXPECT_DOUBLE_EQ(skill->coolDownEnd, second + 0.5);
}

TEST_F(CastingTest, ADamageSkillWithoutATargetAimsAheadAndTheMonstersLeaveThePlayerFlag) {
    Parts m = MakeMonster("Goblin", {});
    auto* skill = AddSkill(m, 0, {6});
    skill->autoAttack = true;
    // The player stands 40 units away and is nobody's target, but must exist so that its
    // autoAttack flag can be checked.
    Parts p = Make<Player>("Hero", {40, 0, 0});
    Frame();
    m.equipment->currentSkill = 0;
    m.equipment->CastSkill();
    // Without a target the aim is the forward direction times the cast range of 6, so its length
    // is not 1.
    EXPECT_FLOAT_EQ(skill->direction.z, 6);
    EXPECT_FLOAT_EQ(skill->direction.x, 0);
    EXPECT_FALSE(static_cast<Player*>(p.entity)->autoAttack);
}

// The player's damage skill aims along the ground at its target (not
// normalised), turns the hero to it when it looks at targets, and switches on
// the automatic attack at its start and again at its finish when it is one.
TEST_F(CastingTest, ThePlayersDamageSkillAimsAlongTheGroundTurnsToItsTargetAndSwitchesOnTheAutoAttack) {
    struct Case {
        bool lookAtTarget, autoAttack;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("look ") + (c.lookAtTarget ? "on" : "off") + ", auto " +
                     (c.autoAttack ? "on" : "off"));
        Parts p = Make<Player>("Hero");
        auto* player = static_cast<Player*>(p.entity);
        auto* skill = AddSkill(p, 1, {6});
        skill->lookAtTarget = c.lookAtTarget;
        skill->autoAttack = c.autoAttack;
        // Up a slope, ahead and to the right.
        Parts m = MakeMonster("Goblin", {3, 2, 4});
        Frame();
        player->SetTarget(m.entity);
        p.equipment->CastSkill(1);
        ASSERT_EQ(skill->calls.starts.size(), 1u);
        // The difference in height, 2, is dropped from (3, 2, 4). What remains has length 5, which
        // gives the facing of (0.6, 0, 0.8) expected below.
        EXPECT_EQ(skill->direction, glm::vec3(3, 0, 4));
        EXPECT_EQ(player->autoAttack, c.autoAttack);
        const glm::vec3 facing = player->transform()->forward();
        const glm::vec3 expected = c.lookAtTarget ? glm::vec3(0.6f, 0, 0.8f) : glm::vec3(0, 0, 1);
        EXPECT_NEAR(facing.x, expected.x, 1e-4);
        EXPECT_NEAR(facing.y, 0, 1e-4);
        EXPECT_NEAR(facing.z, expected.z, 1e-4);
        // Cleared in mid-cast so that the check at the finish sees what the finish does, and not
        // what is left from the start.
        player->autoAttack = false;
        RunUntil([&] { return !skill->calls.finishes.empty(); }, 2);
        ASSERT_EQ(skill->calls.finishes.size(), 1u);
        EXPECT_EQ(player->autoAttack, c.autoAttack) << "at the finish";
        Gone(p);
        Gone(m);
        Frame();
    }
}

// The two operations the animations may call: the release and the finish of
// the cast now, each at most once a cast, and neither once the cast is over.
TEST_F(CastingTest, ApplyDamageAndFinishSkillReleaseAndEndTheCastOnDemandOnlyOnce) {
    struct Case {
        const char* what;
        bool applyFirst;
        size_t releases;
    };
    for (const Case c :
         {Case{"release, then finish", true, 1}, Case{"finish before the release", false, 0}}) {
        SCOPED_TRACE(c.what);
        Parts m = MakeMonster("Goblin", {});
        auto* skill = AddSkill(m, 0, {5, 0, 0, false, 1, 0.5f});
        Frame();
        // Both calls must be harmless with no cast running, since an animation may fire them at
        // any moment.
        m.equipment->ApplyDamage();
        m.equipment->FinishSkill();
        EXPECT_TRUE(skill->calls.releases.empty() && skill->calls.finishes.empty()) << "nothing is cast yet";
        m.equipment->currentSkill = 0;
        m.equipment->CastSkill();
        Frame();
        if (c.applyFirst) {
            m.equipment->ApplyDamage();
            // The second call finds the release already made and does nothing.
            m.equipment->ApplyDamage();
            EXPECT_EQ(skill->calls.releases.size(), 1u) << "at once, and once";
        }
        m.equipment->FinishSkill();
        EXPECT_EQ(skill->calls.finishes.size(), 1u);
        EXPECT_FALSE(m.equipment->castingSkill);
        m.equipment->ApplyDamage();
        m.equipment->FinishSkill();
        // Runs past the planned release at 0.5 s and the planned end at 1 s, to show that the
        // timeline does not repeat what was done by hand.
        rt->RunFor(1.5, kFrame);
        EXPECT_EQ(skill->calls.releases.size(), c.releases) << "the timeline releases nothing more";
        EXPECT_EQ(skill->calls.finishes.size(), 1u);
        EXPECT_TRUE(skill->calls.cancels.empty());
        Gone(m);
        Frame();
    }
}

// A monster told to use only normal attacks loads just those of its weapon;
// the normal attack's range is the fighter's normal attack range either way.
TEST_F(CastingTest, AMonsterLimitedToNormalAttacksLoadsOnlyThoseAndEveryoneElseAll) {
    struct Case {
        const char* what;
        bool monster, onlyNormal;
        size_t loaded;
    };
    for (const Case c : {Case{"limited monster", true, true, 1}, Case{"monster", true, false, 3},
                         Case{"player", false, false, 3}}) {
        SCOPED_TRACE(c.what);
        Parts f = c.monster ? MakeMonster("Goblin", {}) : Make<Player>("Hero");
        // Set before the first frame, because the weapon reads the limit when it loads its skills
        // then.
        if (c.monster) static_cast<Monster*>(f.entity)->useOnlyNormalAttack = c.onlyNormal;
        auto* normal = AddSkill(f, 0, {2.5f, 0, 0, false, 1, 0.5f, true});
        AddSkill(f, 1, {6});
        AddSkill(f, 2, {8});
        Frame();
        ASSERT_EQ(f.weapon->skills.size(), c.loaded);
        EXPECT_EQ(f.weapon->skills[0].Get(), normal);
        EXPECT_FLOAT_EQ(f.entity->normalAttackRange, 2.5f);
        // A skill that was not loaded cannot be found by its id either, so it is out of reach for
        // a cast.
        EXPECT_EQ(f.weapon->GetSkillById(1) == nullptr, c.onlyNormal);
        Gone(f);
        Frame();
    }
}

// The angle is the full width of the cone, so 90 reaches 45 degrees to each side: a goblin at 44
// is hit and one at 45 is not. Standing about 0.22 units behind the caster still counts as a hit,
// while at 6 units the goblin is beyond the range of 5.
TEST_F(CastingTest, AnAreaHitTakesTheConeAndWhoeverStandsOnTheCaster) {
    struct Case {
        float angle;
        glm::vec3 at;
        bool hit;
    };
    const Case cases[] = {{90, Around(3, 45), false},  {90, Around(3, 44), true},
                          {90, Around(3, 180), false}, {90, {0.1f, 0, -0.2f}, true},
                          {360, Around(3, 170), true}, {360, {0, 0, -3}, true},  // straight behind
                          {90, Around(6, 0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " at " + std::to_string(c.at.x) + "," +
                     std::to_string(c.at.z));
        Parts p = Make<Player>("Hero");
        auto* smash = AddSkill<AOESkill>(p, 0, {5, 0, 0, false, 0.5f, 0.1f});
        smash->affectedAngle = c.angle;
        // Otherwise the hero would turn to the goblin before the hit, and each angle in the table
        // would become straight ahead.
        smash->lookAtTarget = false;
        smash->interactLayer = eng::LayerMask::GetMask({"Monster"});
        Parts m = MakeMonster("Goblin", c.at);
        Frame();
        const int health = m.health->current();
        p.equipment->CastSkill(0);
        // Covers the release at 0.1 s and the end at 0.5 s, so the damage has been dealt or is not
        // coming.
        rt->RunFor(0.6, kFrame);
        EXPECT_EQ(m.health->current() < health, c.hit);
        Gone(p);
        Gone(m);
        Frame();
    }
}

}  // namespace
