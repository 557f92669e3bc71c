// The skills that hit several times in one cast: the barrage, the break
// dance, the sword combos and whirls. When each turn falls and what it deals,
// whom its volume reaches, its release effect, the early end of the cast
// animation that must spare the caster's next cast, and the whirls' spin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/skills/SkillFixture.h"
#include "game/skills/styles/BarrageSkill.h"
#include "game/skills/styles/BreakDanceSkill.h"
#include "game/skills/swords/ConsecutiveSlashesSkill.h"
#include "game/skills/swords/ExecutionSkill.h"
#include "game/skills/swords/KillerComboSkill.h"
#include "game/skills/swords/TornadoSkill.h"

namespace {

// Runs the multi-hit skills through whole and cancelled casts and compares hits, effects, animator
// state and heading with the schedule worked out from their numbers. Each test keeps its skills as
// makers, since a skill can only be built once its fighter exists; the maker adds it to the weapon
// before the fighter's first frame, and then the cast starts and frames are stepped. The burn data
// and the effect template belong to the fixture and are shared by the skills made in a test.
class TurnSkillTest : public SkillTest {
public:
    void SetUp() override {
        SkillTest::SetUp();
        burn.type = StatusEffectType::BURN;
        burn.lifeTime = 5;
        effectTemplate = Template("TestTurnEffect");
    }

    using Maker = std::function<TurnSkill*(TurnSkillTest&, const Parts&)>;
    // Returns a maker that can be stored in a table and called once per caster. It holds copies of
    // the numbers and of the tuning, because it outlives this call; the tuning runs last and can
    // override the shared settings.
    template <class S>
    static Maker Skill(SkillNumbers n, std::function<void(S&)> tune = {}) {
        return [n, tune](TurnSkillTest& t, const Parts& p) -> TurnSkill* {
            S* s = t.Give<S>(p, n);
            s->effectTemplate = t.effectTemplate;
            // Turning to a target would swing the volume round and blur which fighter is ahead and
            // which behind.
            s->lookAtTarget = false;
            // The branch is dropped at compile time for other skill types, so they need no
            // burnData member.
            if constexpr (std::is_same_v<S, BreakDanceSkill>) s->burnData = &t.burn;
            if (tune) tune(*s);
            return s;
        };
    }

    StatusEffectData burn;
    eng::Ref<eng::GameObject> effectTemplate;
};

TEST_F(TurnSkillTest, EachTurnFallsOnItsScheduleAndDealsItsShareToEveryColliderInTheVolume) {
    struct Case {
        const char* name;
        Maker give;
        std::vector<double> hits;  // seconds after the cast start
        float share;               // of percentDamage, per collider and turn
        bool reachesBehind;
    };
    // Skills timed from the cast's end spread their turns evenly from the release to the last one.
    // Barrage ends at 2 - 0.5 = 1.5, so three turns lie (1.5 - 0.5) / 2 = 0.5 apart; break dance
    // ends at 1.25, 0.375 apart. Execution's four turns end at 1.75, 0.4167 apart, and the short
    // tornado's at 1.25 - 0.25 = 1, 0.1667 apart. Slashes and combos step by their own interval.
    const Case cases[] = {
        {"barrage", Skill<BarrageSkill>({2, 0.5f}), {0.5, 1.0, 1.5}, 1 / 3.0f, false},
        {"break dance", Skill<BreakDanceSkill>({2, 0.5f}), {0.5, 0.875, 1.25}, 1, true},
        {"consecutive slashes",
         Skill<ConsecutiveSlashesSkill>({2, 0.5f}, [](auto& s) { s.durationBetweenTurn = 0.3f; }),
         {0.5, 0.8, 1.1},
         1,
         false},
        {"killer combo",
         Skill<KillerComboSkill>({2, 0.5f},
                                 [](auto& s) {
                                     s.durationBetweenTurn = 0.4f;
                                     s.affectedAngle = 120;
                                 }),
         {0.5, 0.9},
         0.5f,
         false},
        {"killer combo whose interval outlasts the cast",
         Skill<KillerComboSkill>({2, 0.5f},
                                 [](auto& s) {
                                     // Three turns a second apart would fall at 0.5, 1.5 and 2.5,
                                     // but the cast ends at 2, so the last one is lost. The share
                                     // stays a third: the lost turn's damage is not spread over
                                     // the others.
                                     s.numOfAttackTurn = 3;
                                     s.durationBetweenTurn = 1;
                                     s.affectedAngle = 120;
                                 }),
         {0.5, 1.5},
         1 / 3.0f,
         false},
        {"killer combo left without an angle", Skill<KillerComboSkill>({2, 0.5f}), {}, 0.5f, false},
        {"execution", Skill<ExecutionSkill>({2, 0.5f}), {0.5, 0.9167, 1.3333, 1.75}, 0.25f, true},
        {"short tornado",
         Skill<TornadoSkill>({1.25f, 0.5f}, [](auto& s) { s.numOfAttackTurn = 4; }),
         {0.5, 0.6667, 0.8333, 1.0},
         0.25f,
         true},
    };
    for (const Case& c : cases)
        for (Kind kind : {Kind::Player, Kind::Monster, Kind::Rival}) {
            SCOPED_TRACE(std::string(c.name) + ", cast by a " + Name(kind));
            Parts p = MakeCaster(kind);
            TurnSkill* skill = c.give(*this, p);
            Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 1.5f});
            SecondCollider(ahead);
            Parts behind = MakeVictim(kind, "Behind", {0, 0, -1.5f});
            Frame();
            // One hit on the body and one on the arm. The single hit is measured first and then
            // doubled, so whole-number rounding matches that of two separate hits.
            const int perTurn = 2 * DamageOf(p, c.share);
            Cast(p, skill);
            ASSERT_TRUE(Casting(p, skill));
            bool effectSeen = false;
            // The watch outlasts the 2 s cast and would catch a stray turn at 2.5. The effect is
            // gone again by the end, so each step notes whether it has been out at all.
            const std::vector<Loss> losses =
                Watch({ahead, behind}, 2.75, [&] { effectSeen |= Out(effectTemplate) > 0; });
            const std::vector<Loss> front = Of(losses, 0);
            ASSERT_EQ(front.size(), c.hits.size());
            for (size_t i = 0; i < front.size(); ++i) {
                // A turn may land up to one frame late, as it waits for the first frame at or
                // after its time, but not early.
                EXPECT_GT(front[i].at, c.hits[i] - 1e-3);
                EXPECT_LE(front[i].at, c.hits[i] + kFrame + 1e-3);
                EXPECT_EQ(front[i].amount, perTurn) << "both colliders, once each";
            }
            // Only the number of turns is compared for the fighter behind, not the amounts.
            EXPECT_EQ(Of(losses, 1).size(), c.reachesBehind ? c.hits.size() : 0u);
            EXPECT_TRUE(effectSeen);
            EXPECT_EQ(Out(effectTemplate), 0) << "the release effect is back";
            EXPECT_FALSE(Casting(p, skill));
            for (const Parts& f : {p, ahead, behind}) Gone(f);
            Frame();
        }
}

TEST_F(TurnSkillTest, TheBreakDanceBurnsAgainAtEveryTurn) {
    Parts p = MakePlayer();
    auto* dance = static_cast<BreakDanceSkill*>(Skill<BreakDanceSkill>({2, 0.5f})(*this, p));
    Parts m = MakeMonster("Dancer's partner", {0, 0, 1});
    Frame();
    Cast(p, dance);
    // Stopping at 1.3 s leaves the turns at 0.5, 0.875 and 1.25 just behind.
    Watch({m}, 1.3);
    // Three turns leave a single burn, renewed and not stacked. Counted from the first turn it
    // would have 5 - 0.8 = 4.2 s left; renewed at the last it has about 4.95.
    ASSERT_EQ(m.effects->statusEffects.size(), 1u);
    // The last turn fell at 1.25 s: the burn counts its 5 s from there.
    EXPECT_NEAR(m.effects->statusEffects[0].RemainingTime(), 5 - (1.3 - 1.25), 2 * kFrame);
}

// The animation ends before the cast: "Casting" drops early, while the cast
// still runs. A cast cancelled before that moment must leave the caster's
// next cast alone.
TEST_F(TurnSkillTest, TheEarlyEndOfTheAnimationSparesTheCastersNextCast) {
    struct Case {
        const char* name;
        Maker give;
        double castingOff;  // seconds after the start
    };
    // The flag drops 0.5 s before the end of the 2 s cast for the barrage and 0.25 s before it for
    // the others.
    const Case cases[] = {
        {"barrage", Skill<BarrageSkill>({2, 0.5f}), 1.5},
        {"break dance", Skill<BreakDanceSkill>({2, 0.5f}), 1.75},
        {"tornado", Skill<TornadoSkill>({2, 0.5f}), 1.75},
        {"execution", Skill<ExecutionSkill>({2, 0.5f}), 1.75},
    };
    for (const Case& c : cases)
        for (Kind kind : {Kind::Player, Kind::Monster}) {
            for (bool cancel : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", cast by a " + Name(kind) +
                             (cancel ? ", cancelled" : ""));
                Parts p = MakeCaster(kind);
                TurnSkill* skill = c.give(*this, p);
                // Give hands out id 1 each time, so this one is renumbered for the player, who
                // casts by id. Its 3 s cast starts at about 0.19 s and so spans the moment when
                // the cancelled skill would have dropped the flag.
                auto* next = Give<DamageSkill>(p, {3, 1});
                next->skillId = 2;
                eng::Animator* anim = Animated(p);
                Frame();
                Cast(p, skill);
                const double start = eng::Time::time();
                if (!cancel) {
                    while (anim->GetBool("Casting")) Frame();
                    EXPECT_NEAR(eng::Time::time() - start, c.castingOff, kFrame + 1e-6);
                    EXPECT_TRUE(Casting(p, skill)) << "the cast itself runs on";
                } else {
                    // Twelve frames are about 0.19 s, before both the release and the early end,
                    // so whatever the first cast had scheduled is still pending when it is
                    // cancelled.
                    Frames(12);
                    p.equipment->CancelCast(false);
                    Cast(p, next);
                    ASSERT_TRUE(Casting(p, next));
                    while (Casting(p, next)) {
                        // Checked on each frame of the second cast, since a leftover from the
                        // first could clear the flag at any point in it.
                        EXPECT_TRUE(anim->GetBool("Casting")) << eng::Time::time() - start;
                        Frame();
                    }
                }
                Gone(p);
                Frames(2);
            }
        }
}

TEST_F(TurnSkillTest, AWhirlSpinsFullTurnsAndOnlyTheExecutionStopsWhenCancelled) {
    struct Case {
        const char* name;
        Maker give;
        bool stopsOnCancel;
    };
    auto three = [](WhirlSkill& s) { s.numOfRotations = 3; };
    const Case cases[] = {
        {"execution", Skill<ExecutionSkill>({2, 0.5f}, std::function<void(ExecutionSkill&)>(three)), true},
        {"tornado", Skill<TornadoSkill>({2, 0.5f}, std::function<void(TornadoSkill&)>(three)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts p = MakeMonster("Spinner", {});
        TurnSkill* whirl = c.give(*this, p);
        Parts victim = MakeVictim(Kind::Monster, "Victim", {0, 0, 1.5f});
        Frame();
        const double start = eng::Time::time();
        Cast(p, whirl);
        auto yaw = [&] { return p.entity->transform()->eulerAngles().y; };
        // How far apart two headings are, the short way round.
        auto gap = [](float a, float b) {
            // Headings of 350 and 10 differ by 340, and the short way round is 360 - 340 = 20.
            const float d = std::fmod(std::abs(a - b), 360.0f);
            return std::min(d, 360 - d);
        };
        const float before = yaw();
        while (eng::Time::time() - start < 0.75 - 1e-9) Frame();
        // At 0.75 s the whirl has spun for 0.25 s of a 0.5 s turn, about half a turn from its
        // start.
        EXPECT_GT(gap(yaw(), before), 30) << "spinning since the release";
        p.equipment->CancelCast(false);
        // With recovery stopped, health that is unchanged at the end means that none of the turns
        // due after 0.75 s landed.
        Steady(victim);
        const int health = victim.health->current();
        const float atCancel = yaw();
        // Each turn takes (2 - 0.5) / 3 = 0.5 s: an eighth of a second is a quarter turn.
        Frames(8);
        // The cancelled execution holds its heading, while the tornado goes on by a quarter turn.
        EXPECT_NEAR(gap(yaw(), atCancel), c.stopsOnCancel ? 0 : 90, 1);
        while (eng::Time::time() - start < 2.25) Frame();
        // By 2.25 s the spin is over. The tornado has made its three whole turns and faces its
        // starting heading, which also shows that the cancel did not cut them short.
        EXPECT_NEAR(gap(yaw(), c.stopsOnCancel ? atCancel : before), 0, 1)
            << "the tornado ends its spin where it began";
        EXPECT_EQ(victim.health->current(), health) << "no hit after the cancel";
        Gone(p);
        Gone(victim);
        Frame();
    }
}

TEST_F(TurnSkillTest, TheExecutionsEffectFollowsItsCaster) {
    Parts p = MakeRival();
    TurnSkill* execution = Skill<ExecutionSkill>({2, 0.5f})(*this, p);
    Frame();
    Cast(p, execution);
    // Forty frames are about 0.63 s, past the release at 0.5. The 20 frames that follow end near
    // 0.94 s, well inside the cast, so the effect should stay out throughout.
    Frames(40);
    ASSERT_EQ(Out(effectTemplate), 1);
    for (int i = 0; i < 20; ++i) {
        // The caster is moved by hand, 0.1 along x each time, and one frame later the effect must
        // already be at its new position.
        p.entity->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Frame();
        ASSERT_EQ(Placed(effectTemplate).size(), 1u);
        EXPECT_NEAR(glm::distance(Placed(effectTemplate)[0], p.entity->position()), 0, 1e-4f);
    }
}

}  // namespace
