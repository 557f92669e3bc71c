// The skills that strike once, at the release, from where the caster
// stands: the thunder clap, the steam-charged fist, the electric floor and
// the mace smash. Whom each volume reaches, which colliders count, the stuns,
// and their effects going back to the pool.
#include <gtest/gtest.h>

#include <functional>

#include "game/skills/SkillFixture.h"
#include "game/skills/styles/ElectricFloorSkill.h"
#include "game/skills/styles/SteamChargedFistSkill.h"
#include "game/skills/styles/ThunderClapSkill.h"
#include "game/skills/swords/MaceSmashSkill.h"

namespace {

// Casts each single-strike skill at fighters placed around the caster and checks who loses health,
// when and how much. A row of the table builds the skill on a fresh caster, and the fixture's
// Watch turns health changes into one loss per fighter and frame, so several colliders hit at once
// show up in the amount and not in the number of losses. The pooled effects share one template,
// which lets a single count show that they have all gone back.
class SingleBlastTest : public SkillTest {
public:
    void SetUp() override {
        SkillTest::SetUp();
        look = Template("TestBlastLook");
    }
    eng::Ref<eng::GameObject> look;
};

TEST_F(SingleBlastTest, EachBlastHitsWhatItsVolumeAndColliderRuleTake) {
    using Maker = std::function<DamageSkill*(SingleBlastTest&, const Parts&)>;
    struct Case {
        const char* name;
        Maker give;
        // Hits taken by: a fighter ahead with a second collider beside its
        // body; one whose body is out of reach but whose second collider
        // reaches in; one close behind the caster.
        int ahead, reachingIn, behind;
        float stunTime;  // 0: no stun
    };
    const SkillNumbers n{1.5f, 0.5f, 3, 1};
    const Case cases[] = {
        {"thunder clap",
         [n](SingleBlastTest& t, const Parts& p) {
             // Its row expects one hit on each body in range, front or back, and none through a
             // second collider: the fighter ahead takes 1, not 2, and the one merely reaching in
             // takes 0.
             auto* s = t.Give<ThunderClapSkill>(p, n);
             s->windEffectTemplate = t.look;
             s->smokeEffectTemplate = t.look;
             return s;
         },
         1, 0, 1, 0},
        {"steam-charged fist",
         [n](SingleBlastTest& t, const Parts& p) {
             auto* s = t.Give<SteamChargedFistSkill>(p, n);
             s->effectTemplate = t.look;
             return s;
         },
         2, 1, 0, 0},
        {"electric floor",
         [n](SingleBlastTest& t, const Parts& p) {
             auto* s = t.Give<ElectricFloorSkill>(p, n);
             s->effectTemplate = t.look;
             s->affectedAngle = 120;
             return s;
         },
         2, 1, 0, 2},
        {"mace smash 2 ahead with range 1.5",
         [](SingleBlastTest& t, const Parts& p) {
             // The volume sits 2 ahead with a reach of 1.5, so it takes in the body at 1.5 and the
             // arm at 2.5, but not the body at 4.2 or the fighter at -0.7.
             auto* s = t.Give<MaceSmashSkill>(p, {1.5f, 0.5f, 1.5f, 1});
             s->effectTemplate = t.look;
             return s;
         },
         2, 1, 0, 3},
    };
    for (const Case& c : cases)
        for (Kind kind : {Kind::Player, Kind::Monster, Kind::Rival}) {
            SCOPED_TRACE(std::string(c.name) + ", cast by a " + Name(kind));
            Parts p = MakeCaster(kind);
            DamageSkill* skill = c.give(*this, p);
            // The player would turn to the nearest monster, the one behind.
            skill->lookAtTarget = false;
            Parts ahead = MakeVictim(kind, "Ahead", {0, 0, 1.5f});
            SecondCollider(ahead);
            Parts reaching = MakeVictim(kind, "ReachingIn", {0, 0, 4.2f});
            // The arm hangs 1.7 nearer the caster than its body, at 4.2 - 1.7 = 2.5, inside the
            // range of 3 while the body stays outside.
            SecondCollider(reaching, {0, 1, -1.7f});
            Parts behind = MakeVictim(kind, "Behind", {0, 0, -0.7f});
            Frame();
            // Measured before the cast because the first call for a kind of attacker creates a
            // dummy and runs a frame, which would otherwise shift the cast against the start of
            // the watch.
            const int one = DamageOf(p, 1);
            Cast(p, skill);
            const std::vector<Loss> losses = Watch({ahead, reaching, behind}, 2.25);
            const int expected[] = {c.ahead, c.reachingIn, c.behind};
            const Parts victims[] = {ahead, reaching, behind};
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(victims[i].entity->gameObject()->name());
                const std::vector<Loss> mine = Of(losses, i);
                ASSERT_EQ(mine.size(), expected[i] ? 1u : 0u) << "all in the frame of the release";
                if (mine.empty()) {
                    EXPECT_EQ(victims[i].entity->stunTimeEnd, 0);
                    continue;
                }
                EXPECT_NEAR(mine[0].at, 0.5, kFrame + 1e-6);
                // Two colliders hit in the release frame make one loss of twice the single damage.
                EXPECT_EQ(mine[0].amount, expected[i] * one);
                // The watch began 2.25 s before now, so adding the loss's own time gives the
                // moment of the hit, and the stun is measured from there.
                if (c.stunTime > 0)
                    EXPECT_NEAR(victims[i].entity->stunTimeEnd - (eng::Time::time() - 2.25 + mine[0].at),
                                c.stunTime, 1e-4);
                else
                    EXPECT_EQ(victims[i].entity->stunTimeEnd, 0);
            }
            EXPECT_EQ(Out(look), 0) << "every effect is back";
            // The next pass puts new fighters on the same spots, so the old ones are switched off
            // first.
            for (const Parts& f : {p, ahead, reaching, behind}) Gone(f);
            Frame();
        }
}

TEST_F(SingleBlastTest, TheThunderClapsWindGivesWayToItsSmokeAtTheRelease) {
    Parts p = MakePlayer();
    auto* clap = Give<ThunderClapSkill>(p, {1.5f, 0.5f, 3, 1});
    eng::GameObject* wind = Template("TestWind");
    eng::GameObject* smoke = Template("TestSmoke");
    clap->windEffectTemplate = wind;
    clap->smokeEffectTemplate = smoke;
    Frame();
    // Both passes use the same caster and skill, so the first cast must be over and cooled down
    // before the second begins.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled after the release" : "to its end");
        Cast(p, clap);
        EXPECT_EQ(Out(wind), 1);
        EXPECT_EQ(Out(smoke), 0);
        // With 8 frames to an eighth of a second, 34 frames are about 0.53 s, just past the
        // release at 0.5.
        Frames(34);
        EXPECT_EQ(Out(wind), 0);
        EXPECT_EQ(Out(smoke), 1);
        if (cancel) {
            p.equipment->CancelCast(false);
            // No frame runs between the cancel and this check: the smoke has to go back within the
            // call itself.
            EXPECT_EQ(Out(smoke), 0);
        } else {
            while (Casting(p, clap)) Frame();
            EXPECT_EQ(Out(smoke), 0);
        }
        Frames(100);  // the cooldown
    }
}

}  // namespace
