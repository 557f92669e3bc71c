// Every skill that launches a payload, cast through the driver by the player,
// a monster and a rival fighter at a foe of theirs: each reaches its foe, and
// after many mixed casts every pooled object goes back to its pool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/skills/fruits/BombAutoAttack.h"
#include "game/skills/fruits/BurningBlastSkill.h"
#include "game/skills/fruits/FlameAutoAttack.h"
#include "game/skills/fruits/IceBirdSkill.h"
#include "game/skills/fruits/LeopardFingerRevolver.h"
#include "game/skills/fruits/RumbleAutoAttack.h"
#include "game/skills/fruits/RumbleDragonSkill.h"
#include "game/skills/fruits/SandAutoAttack.h"
#include "game/skills/fruits/SandTornadoSkill.h"
#include "game/skills/fruits/SmokeAutoAttack.h"
#include "game/skills/fruits/SmokeBlastSkill.h"
#include "game/skills/fruits/TargetedBombSkill.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "game/skills/styles/DeadlyShowerSkill.h"
#include "game/skills/swords/AirSlashSkill.h"
#include "game/skills/swords/SkyCycloneSkill.h"
#include "game/skills/swords/SmokeBarrageSkill.h"
#include "game/skills/swords/WhirlwindSkill.h"

namespace {

// Both tests walk one table, Kinds(), which pairs a skill's name with a function that puts a
// configured skill of that class on a given fighter. One test makes a fresh pair of fighters for
// each skill and kind of caster; the other loads the whole table onto a single player.
class LaunchingSkills : public PayloadTest {
public:
    using Giver = std::function<BaseSkill*(LaunchingSkills&, const Parts&)>;
    struct Kind {
        const char* name;
        Giver give;
    };

    template <class S>
    static Giver Shot(bool follow, bool aoe) {
        // The two flags are captured by value because the returned function is called long after
        // Shot() has returned.
        return [follow, aoe](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
            auto* s = t.Give<S>(p, 8, 1);
            // The template is named after the skill's class, so copies of different skills can be
            // told apart by name.
            s->chasingSkillTemplate = ChasingTemplate(S::StaticType().ShortName() + "Shot");
            s->speed = 12;
            s->followTarget = follow;
            s->targetToBody = true;
            s->isAoe = aoe;
            s->explodeRange = 2;
            // This and the other lifetimes set here are short beside the 10 seconds the pool test
            // waits at the end. A value near that wait would leave copies out when it counts.
            s->explodeDuration = 0.5f;
            return s;
        };
    }
    template <class S, class Bomb>
    static Giver Throw() {
        return [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
            auto* s = t.Give<S>(p, 8, 1);
            // The bomb's class is a separate parameter because the skills differ in it:
            // BombAutoAttack throws a ThrowingToEntity and TargetedBombSkill a ThrowingToPos.
            s->throwingSkillTemplate = BombTemplate<Bomb>(S::StaticType().ShortName() + "Bomb");
            s->speed = 10;
            s->isAoe = true;
            s->curveAngle = 30;
            s->explodeRange = 2;
            return s;
        };
    }
    template <class S>
    static Giver Smoke() {
        return [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
            auto* s = t.Give<S>(p, 8, 1);
            s->airSlashTemplate = SmokeTemplate(S::StaticType().ShortName() + "Smoke");
            s->speed = 12;
            return s;
        };
    }
    template <class S>
    static Giver Column() {
        return [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
            auto* s = t.Give<S>(p, 8, 1);
            s->fireColumnTemplate = ColumnTemplate(S::StaticType().ShortName() + "Column");
            // At 2.25 seconds a column is the longest lived payload configured by a lifetime here,
            // still well inside the pool test's final wait.
            s->lifeTime = 2.25f;
            s->releaseDamageCount = 2;
            s->releaseDamageRange = 1.5f;
            return s;
        };
    }
    // Seventeen kinds, so the duel test plays 51 duels with its three casters. A new launching
    // skill joins both tests by getting a row here.
    static std::vector<Kind> Kinds() {
        return {
            {"BurningBlastSkill", Shot<BurningBlastSkill>(true, true)},
            {"FlameAutoAttack", Shot<FlameAutoAttack>(true, false)},
            {"IceBirdSkill", Shot<IceBirdSkill>(false, true)},
            {"LeopardFingerRevolver", Shot<LeopardFingerRevolver>(true, false)},
            {"RumbleAutoAttack", Shot<RumbleAutoAttack>(true, false)},
            {"RumbleDragonSkill", Shot<RumbleDragonSkill>(true, true)},
            {"SandAutoAttack", Shot<SandAutoAttack>(true, false)},
            {"SmokeAutoAttack", Shot<SmokeAutoAttack>(true, false)},
            {"BombAutoAttack", Throw<BombAutoAttack, ThrowingToEntity>()},
            {"TargetedBombSkill", Throw<TargetedBombSkill, ThrowingToPos>()},
            {"AirSlashSkill",
             [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
                 auto* s = t.Give<AirSlashSkill>(p, 8, 1);
                 s->airSlashTemplate = SlashTemplate("AirSlash");
                 s->speed = 16;
                 return s;
             }},
            {"WhirlwindSkill",
             [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
                 auto* s = t.Give<WhirlwindSkill>(p, 8, 1);
                 s->projectileTemplate = SlashTemplate("Whirl", 0.9f);
                 s->speed1 = 14;
                 s->speed2 = 10;
                 s->offset = 0.5f;
                 return s;
             }},
            {"DeadlyShowerSkill",
             [](LaunchingSkills& t, const Parts& p) -> BaseSkill* {
                 auto* s = t.Give<DeadlyShowerSkill>(p, 8, 1, true);
                 s->projectileTemplate = Template("Shower");
                 // The projectile behaviour is put on the template itself, so that each copy taken
                 // from it can fly to a target.
                 s->projectileTemplate->AddComponent<ProjectileToTarget>();
                 s->speed = 12;
                 return s;
             }},
            {"SmokeBarrageSkill", Smoke<SmokeBarrageSkill>()},
            {"SmokeBlastSkill", Smoke<SmokeBlastSkill>()},
            {"SandTornadoSkill", Column<SandTornadoSkill>()},
            {"SkyCycloneSkill", Column<SkyCycloneSkill>()},
        };
    }

    // A caster of the kind and a foe of it 4 units ahead.
    struct Duel {
        Caster caster;
        Parts foe;
    };
    // Any word other than "monster" or "player" gives the rival, so a misspelt kind would quietly
    // test the rival again.
    Duel MakeDuel(const std::string& kind) {
        Duel d;
        if (kind == "monster") {
            d.caster = MakeCaster<Monster>("Brute", {0, 0, 0}, "Monster");
            d.foe = Make<Player>("Hero", {0, 0, 4});
            // The player stands on the victim's side here, so its layer is set by hand to the one
            // a monster's foes are on.
            d.foe.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Player"));
        } else {
            d.caster = kind == "player" ? MakeCaster<Player>("Hero") : MakeCaster<FakePlayer>("Rival");
            d.foe = MakeMonster("Goblin", {0, 0, 4});
        }
        return d;
    }
};

// Each duel is built, cast and torn down before the next. Because the cast goes through the
// driver, the wind-up and the driver's own conditions are part of what is tested.
TEST_F(LaunchingSkills, EachSkillCastByThePlayerAMonsterOrARivalReachesItsFoe) {
    for (const Kind& kind : Kinds()) {
        for (const char* by : {"player", "monster", "rival"}) {
            SCOPED_TRACE(std::string(kind.name) + " cast by the " + by);
            Duel d = MakeDuel(by);
            BaseSkill* skill = kind.give(*this, d.caster.parts);
            // Guards the table: a row whose name and class do not match stops here instead of
            // reporting results under the wrong name.
            ASSERT_EQ(skill->TypeName(), kind.name);
            Frames(2);
            d.caster.parts.entity->SetTarget(d.foe.entity);
            Cast(d.caster.parts, skill);
            // Confirms that the driver took up this skill. Without it, a refused cast would only
            // show as a hit that never came.
            ASSERT_EQ(d.caster.parts.equipment->castingSkill.Get(), skill);
            RunUntil([&] { return !d.caster.combat->hits.empty(); }, 3);
            ASSERT_FALSE(d.caster.combat->hits.empty());
            // Only the first hit is checked, by the victim's name: "Hero" for the monster's cast,
            // "Goblin" for the other two.
            EXPECT_EQ(d.caster.combat->hits.front().victim, d.foe.entity->gameObject()->name());
            // Both fighters go, as the next duel places its own on the same two spots.
            eng::DestroyImmediate(d.caster.parts.entity->gameObject());
            eng::DestroyImmediate(d.foe.entity->gameObject());
            Frame();
        }
    }
}

// The three cast steps are called directly, one after another, so no wind-up or cooldown spaces
// the casts and payloads of different skills overlap in the air. What matters is the count at the
// end, not who was hit.
TEST_F(LaunchingSkills, TenSecondsAfterFiftyMixedCastsEverythingIsBackInThePool) {
    Caster hero = MakeCaster<Player>("Hero");
    std::vector<BaseSkill*> skills;
    for (const Kind& kind : Kinds()) skills.push_back(kind.give(*this, hero.parts));
    std::vector<Parts> foes;
    // The six foes stand on a slant, from (-2.5, 0, 4) to (2.5, 0, 9), so flights differ in
    // direction and length.
    for (int i = 0; i < 6; ++i)
        foes.push_back(MakeMonster("Goblin" + std::to_string(i), {i - 2.5f, 0, 4.0f + i}));
    Frames(2);
    for (int cast = 0; cast < 50; ++cast) {
        // Fifty casts over seventeen skills use each of the first sixteen three times and the last
        // one twice.
        BaseSkill* skill = skills[static_cast<size_t>(cast) % skills.size()];
        // Now and then there is no target, or it falls or leaves during the flight.
        Entity* target = cast % 7 == 3 ? nullptr : foes[static_cast<size_t>(cast) % foes.size()].entity;
        hero.parts.entity->SetTarget(target);
        skill->OnCastingStarted();
        skill->StartReleaseDamage();
        skill->OnFinishCast();
        Frames(3);
        // Three frames after the release, so the target is lost while payloads may be under way.
        // Casts 5, 16, 27 and 49 kill theirs; cast 38 also fits the pattern but has no target,
        // hence the null check.
        if (cast % 11 == 5 && target != nullptr) target->health->SetCurrent(0);
        // Casts 8, 21, 34 and 47 switch their target off. Nobody is brought back, so later casts
        // also aim at absent foes: cast 14 picks foe 2, gone since cast 8.
        if (cast % 13 == 8 && target != nullptr) target->gameObject()->SetActive(false);
        Frames(3);
    }
    // Proves that the pool was in use, since a count of zero at the end would mean nothing if no
    // copy had ever been taken.
    EXPECT_GT(OutNow(), 0);
    rt->RunFor(10, kFrame);
    EXPECT_EQ(OutNow(), 0);
}

}  // namespace
