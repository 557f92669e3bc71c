// Straight and targeted projectiles and their skills: the air slash and the
// whirlwind's blades crossing their range and hurting each fighter on their
// line once, the smoke shots' shares, the stunning shower, and the target a
// projectile skill takes at each cast start.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/skills/fruits/SmokeBlastSkill.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "game/skills/styles/DeadlyShowerSkill.h"
#include "game/skills/swords/AirSlashSkill.h"
#include "game/skills/swords/SmokeBarrageSkill.h"
#include "game/skills/swords/WhirlwindSkill.h"

namespace {

// These tests drive a skill's cast steps by hand or through a whole Cast, step the clock in fixed
// frames, and then read two records: the copies still out of the pool and the hits noted by the
// caster's combat object. Victims lists hits in order with repeats kept, so an equality check on
// it also proves that no fighter was hurt twice.
class ProjectileTest : public PayloadTest {
public:
    // Where the out slashes of a template are now.
    std::vector<glm::vec3> Where(eng::GameObject* tpl) const {
        // A copy is matched by a name that begins with the template's, so within one test no
        // template's name may begin with another's. The result follows the order of the object
        // list, which says nothing about place, so a test with two copies has to sort them first.
        std::vector<glm::vec3> at;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(tpl->name(), 0) == 0)
                at.push_back(go->transform()->position());
        return at;
    }
};

// Range 10 at speed 20 gives the flight of 0.5 seconds. The wall at z 3 stands in front of both
// victims, so their hits show that it does not stop the slash, and each takes the full fraction of
// 2 rather than a share of it.
TEST_F(ProjectileTest, AnAirSlashCrossesItsRangeInHalfASecondHurtingEachFighterOnItsLineOnce) {
    eng::GameObject* slash = SlashTemplate();
    eng::GameObject* energy = Template("Energy");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<AirSlashSkill>(hero.parts, 10, 2);
    skill->airSlashTemplate = slash;
    skill->energyEffectTemplate = energy;
    skill->speed = 20;
    // A wall and two monsters in its way, one with a second collider, one beside it.
    Box("Wall", {0, 1, 3}, {4, 2, 0.3f}, "Default");
    Parts goblin = MakeMonster("Goblin", {0, 0, 5});
    // The arm belongs to the same fighter, so a slash that counted colliders instead of fighters
    // would list the goblin twice.
    eng::GameObject* arm = Child(goblin.entity->gameObject(), "Arm");
    arm->transform()->SetLocalPosition({0.3f, 1, 0});
    arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.2f);
    MakeMonster("Orc", {0.2f, 0, 8});
    MakeMonster("Aside", {3, 0, 6});
    Frame();
    skill->StartReleaseDamage();
    EXPECT_EQ(Out(energy), 1);
    // The start has to be read before a frame runs: one step at speed 20 would already carry the
    // slash past the tolerance.
    const std::vector<glm::vec3> start = Where(slash);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_LT(glm::distance(start[0], glm::vec3(0, 1, 0)), 1e-4f);
    const double flight = RunUntil([&] { return Out(slash) == 0; }, 2);
    EXPECT_NEAR(flight, 0.5, 0.03);
    EXPECT_EQ(Victims(hero), (std::vector<std::string>{"Goblin", "Orc"}));
    for (const auto& hit : hero.combat->hits) EXPECT_FLOAT_EQ(hit.fraction, 2);
    EXPECT_EQ(hero.parts.health->current(), hero.parts.health->max()) << "never its caster";
}

// With range 8 at speed 16 the long blade, at x -0.6, flies 0.5 seconds; the short one, at x 0.6,
// covers 4 units in 0.25 seconds.
TEST_F(ProjectileTest, TheWhirlwindsSecondBladeStartsOnTheOtherSideAndGoesHalfAsFar) {
    eng::GameObject* slash = SlashTemplate("Blade");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<WhirlwindSkill>(hero.parts, 8, 1);
    skill->projectileTemplate = slash;
    skill->speed1 = 16;
    skill->speed2 = 16;
    skill->offset = 0.6f;
    Frame();
    skill->StartReleaseDamage();
    std::vector<glm::vec3> at = Where(slash);
    ASSERT_EQ(at.size(), 2u);
    std::sort(at.begin(), at.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
    EXPECT_LT(glm::distance(at[0], glm::vec3(-0.6f, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(at[1], glm::vec3(0.6f, 0, 0)), 1e-4f);
    // Just before the short blade ends, both are a quarter second out.
    rt->RunFor(0.25 - kFrame, kFrame);
    at = Where(slash);
    ASSERT_EQ(at.size(), 2u);
    std::sort(at.begin(), at.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
    EXPECT_NEAR(at[1].z, 4, 0.3f);
    // Two frames take the clock from one frame before 0.25 seconds to one frame after it, so the
    // short blade's end falls between the two readings.
    rt->RunFor(2 * kFrame, kFrame);
    at = Where(slash);
    ASSERT_EQ(at.size(), 1u) << "the short one is back";
    EXPECT_NEAR(at[0].x, -0.6f, 1e-4f);
    rt->RunFor(0.3, kFrame);
    EXPECT_EQ(Out(slash), 0);
}

TEST_F(ProjectileTest, ASmokeBarrageDealsHalfOfWhatASmokeBlastDealsToEachFighterItCrosses) {
    struct Case {
        const char* name;
        bool blast;
        float fraction;
        double gone;
    };
    // Both skills get a damage of 1.5, which the barrage halves to 0.75. The last number is how
    // much longer than the blast's shot the barrage's may stay out.
    const Case cases[] = {{"barrage", false, 0.75f, 1.0}, {"blast", true, 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name goes into the template's name so that Where cannot pick up a shot of the
        // other case.
        eng::GameObject* shot = SmokeTemplate(std::string("Smoke") + c.name);
        eng::GameObject* puff = Template("Puff");
        shot->GetComponent<SmokeProjectile>()->explodeEffectTemplate = puff;
        Caster hero = MakeCaster<Player>("Hero");
        // The two skill pointers have no common type of their own, so one branch is cast to the
        // shared base for the conditional to compile.
        SmokeShotSkill* skill = c.blast
                                    ? static_cast<SmokeShotSkill*>(Give<SmokeBlastSkill>(hero.parts, 6, 1.5f))
                                    : Give<SmokeBarrageSkill>(hero.parts, 6, 1.5f);
        skill->airSlashTemplate = shot;
        skill->speed = 12;
        Parts goblin = MakeMonster("Goblin", {0.5f, 0, 2});
        Parts orc = MakeMonster("Orc", {0.5f, 0, 4});
        Frame();
        skill->StartReleaseDamage();
        const std::vector<glm::vec3> from = Where(shot);
        ASSERT_EQ(from.size(), 1u);
        EXPECT_LT(glm::distance(from[0], hero.rightHand->position() - glm::vec3(0, 0, 1)), 1e-4f)
            << "a unit behind the hand";
        // Range 6 at speed 12 takes 0.5 seconds, so at 0.6 the flight is over: the blast's shot is
        // back and the barrage's is still out.
        rt->RunFor(0.6, kFrame);
        EXPECT_EQ(Victims(hero), (std::vector<std::string>{"Goblin", "Orc"}));
        for (const auto& hit : hero.combat->hits) EXPECT_FLOAT_EQ(hit.fraction, c.fraction);
        EXPECT_EQ(Out(puff), 2) << "a puff on each victim";
        EXPECT_EQ(Out(shot), c.blast ? 0 : 1) << "the barrage lingers";
        rt->RunFor(c.gone + 0.1, kFrame);
        EXPECT_EQ(Out(shot), 0);
        // The fighters go at once so that the next case's shot meets only its own goblin and orc.
        for (const Parts* p : {&hero.parts, &goblin, &orc}) eng::DestroyImmediate(p->entity->gameObject());
        Frames(140);
    }
}

TEST_F(ProjectileTest, ADeadlyShowerStunsItsTargetForThreeSecondsAndNeedsOne) {
    eng::GameObject* shot = Template("Water");
    shot->AddComponent<ProjectileToTarget>();
    eng::GameObject* splash = Template("Splash");
    shot->GetComponent<ProjectileToTarget>()->hitEffectTemplate = splash;
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DeadlyShowerSkill>(hero.parts, 9, 2, true);
    skill->projectileTemplate = shot;
    skill->speed = 15;
    Parts goblin = MakeMonster("Goblin", {0, 0, 6});
    Frame();

    // A rival's cast without a target ends at its start, sending nothing.
    Caster rival = MakeCaster<FakePlayer>("Rival", {-4, 0, 0});
    auto* own = Give<DeadlyShowerSkill>(rival.parts, 9, 2, true);
    own->projectileTemplate = shot;
    Frames(2);
    // The rival has no target yet, so the cast must be over as soon as it starts. The 1.5 seconds
    // that follow would show a shot released late.
    Cast(rival.parts, own);
    EXPECT_EQ(rival.parts.equipment->castingSkill.Get(), nullptr);
    rt->RunFor(1.5, kFrame);
    EXPECT_EQ(Out(shot), 0);
    EXPECT_TRUE(rival.combat->hits.empty());

    hero.parts.entity->SetTarget(goblin.entity);
    Cast(hero.parts, skill);
    ASSERT_EQ(hero.parts.equipment->castingSkill.Get(), skill);
    EXPECT_EQ(skill->target.Get(), goblin.entity);
    rt->RunFor(1.1, kFrame);
    // This has to be an ASSERT, because the next line takes the first hit and the list must not be
    // empty there.
    ASSERT_EQ(Victims(hero), std::vector<std::string>{"Goblin"});
    const auto hit = hero.combat->hits.front();
    EXPECT_FLOAT_EQ(hit.stunChance, 1);
    EXPECT_FLOAT_EQ(hit.stunTime, 3);
    EXPECT_TRUE(goblin.entity->isStuned);
    // The stun is measured from the moment of the hit, not from the cast or the release.
    EXPECT_NEAR(goblin.entity->stunTimeEnd - hit.at, 3, 1e-6);
    EXPECT_EQ(Out(shot), 0);
    EXPECT_EQ(Out(splash), 1);
    // At 1.1 seconds the splash was still out; half a second more outlasts it whenever within that
    // time the hit fell.
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(Out(splash), 0) << "the splash lives half a second";
}

TEST_F(ProjectileTest, AProjectileSkillTakesTheCastersTargetAtEveryStartOrNone) {
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<AirSlashSkill>(hero.parts, 10, 1);
    Parts goblin = MakeMonster("Goblin", {0, 0, 3});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->OnCastingStarted();
    skill->OnFinishCast();
    // Finishing the cast leaves the target in place, so only the next start can replace or clear
    // it.
    EXPECT_EQ(skill->target.Get(), goblin.entity);
    hero.parts.entity->SetTarget(nullptr);
    skill->OnCastingStarted();
    EXPECT_EQ(skill->target.Get(), nullptr) << "no earlier cast's target";
    skill->OnFinishCast();
    hero.parts.entity->SetTarget(goblin.entity);
    // The goblin dies after it was set as the entity's target, so the entity may still point at it
    // and the start itself has to turn it down.
    goblin.health->SetCurrent(0);
    skill->OnCastingStarted();
    EXPECT_EQ(skill->target.Get(), nullptr) << "nor a dead one";
}

// At speed 10 the 8 units take about 0.8 seconds, so after ten frames the shot is still under way
// when its target goes.
TEST_F(ProjectileTest, AHomingShotWhoseTargetIsLostEndsAtItsLastPlaceWithoutAHit) {
    eng::GameObject* shot = Template("Water");
    auto* homing = shot->AddComponent<ProjectileToTarget>();
    homing->radius = 0.5f;
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<DeadlyShowerSkill>(hero.parts, 9, 2, true);
    skill->projectileTemplate = shot;
    skill->speed = 10;
    Parts goblin = MakeMonster("Goblin", {0, 0, 8});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->OnCastingStarted();
    skill->StartReleaseDamage();
    Frames(10);
    // The body's centre is taken before the goblin is destroyed, as it cannot be asked for
    // afterwards.
    const glm::vec3 seen = goblin.entity->center();
    eng::Destroy(goblin.entity->gameObject());
    auto* flying = OutOne<ProjectileToTarget>(shot);
    ASSERT_NE(flying, nullptr);
    glm::vec3 last{};
    RunUntil(
        [&] {
            // Whether the shot is out is checked before its position is read, so the last value
            // kept is from a frame in which it was still flying.
            if (Out(shot) == 0) return true;
            last = flying->transform()->position();
            return false;
        },
        2);
    EXPECT_EQ(Out(shot), 0);
    // The shot may end up to its radius of 0.5 short of the place, and the last reading may be one
    // frame of travel older than that.
    EXPECT_LT(glm::distance(last, seen), 0.5f + 10 * kFrame);
    EXPECT_TRUE(hero.combat->hits.empty());
}

}  // namespace
