// The ice fruit's own skills: the surge whose damage switches on after its
// delay and hits each foe in it once, the glacial epoch's delayed freezing
// blast where the caster stood, the ice spear with its glow behind the head;
// the routines a weapon put away stops, and the blast refused at load when it
// would go before its delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/skills/fruits/GlacialEpochSkill.h"
#include "game/skills/fruits/IceSpearsSkill.h"
#include "game/skills/fruits/IceSurgeSkill.h"
#include "game/skills/payloads/IceSurgeObject.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// Casts ice skills from a hero at monsters in known places, then reads the hits recorded in
// hero.combat, with their times, and how many pooled instances are still out. The surge and the
// epoch are started by calling StartReleaseDamage directly, so their times count from the release,
// while the spear goes through a full Cast. The tests build their templates and set the skill's
// fields by hand. The last one also loads an asset from a file and has to put the assets directory
// back.
class IceSkillsTest : public PayloadTest {
public:
    static eng::GameObject* SurgeTemplate(float radius) {
        eng::GameObject* go = TriggerTemplate("Surge", radius);
        auto* surge = go->AddComponent<IceSurgeObject>();
        surge->effect = Particles(go, "Frost");
        return go;
    }
    // The delay of 0.5 and the life of 2 set the window that the foes step into or miss: one
    // inside is hurt from 0.5 s to 2 s after the release. Changing either shifts the moments the
    // tests check.
    IceSurgeSkill* GiveSurge(const Parts& p, eng::GameObject* tpl) {
        auto* skill = Give<IceSurgeSkill>(p, 4, 0.3f);
        skill->iceEffect = tpl;
        skill->effectDelay = 0.5f;
        skill->lifeTime = 2;
        return skill;
    }
    // Gives the time of the first hit on the victim, or -1 if there was none, so a result below 0
    // means a miss. Later hits on the same victim go unseen here; comparing the whole of Victims
    // covers those.
    static double HitAt(const Caster& c, const std::string& victim) {
        for (const auto& hit : c.combat->hits)
            if (hit.victim == victim) return hit.at;
        return -1;
    }
};

TEST_F(IceSkillsTest, TheSurgeHitsEachFoeInItOnceFromItsDelayToItsEnd) {
    eng::GameObject* tpl = SurgeTemplate(3);
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveSurge(hero.parts, tpl);
    MakeMonster("Inside", {0, 0, 2});
    Parts early = MakeMonster("Early", {0, 0, 12});
    Parts late = MakeMonster("Late", {12, 0, 0});
    Frame();
    const double released = eng::Time::time();
    skill->StartReleaseDamage();
    // The time is counted from the release, not from the last step, so calls must come in rising
    // order: a moment already past moves the foe at once.
    auto stepIn = [&](Parts& m, double at, glm::vec3 to) {
        RunUntil([&] { return eng::Time::time() - released >= at; }, 3);
        m.entity->transform()->SetPosition(to);
    };
    stepIn(early, 1.5, {2, 0, 0});
    stepIn(late, 2.1, {-2, 0, 0});
    rt->RunFor(1, kFrame);
    EXPECT_EQ(Out(tpl), 0);
    // Inside stands 2 away, within the radius from the release on, yet its hit waits for the
    // delay.
    EXPECT_NEAR(HitAt(hero, "Inside") - released, 0.5, 0.05);
    EXPECT_NEAR(HitAt(hero, "Early") - released, 1.5, 0.05);
    EXPECT_LT(HitAt(hero, "Late"), 0) << "stepped in after the surge went";
    EXPECT_EQ(Victims(hero), (std::vector<std::string>{"Inside", "Early"})) << "none twice, never the caster";
}

TEST_F(IceSkillsTest, AWeaponPutAwayBeforeTheDelayKeepsTheSurgeHarmless) {
    eng::GameObject* tpl = SurgeTemplate(3);
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveSurge(hero.parts, tpl);
    MakeMonster("Inside", {0, 0, 2});
    Frame();
    skill->StartReleaseDamage();
    rt->RunFor(0.2, kFrame);
    // 0.2 s is before the delay of 0.5, so the damage has not been switched on yet when the weapon
    // goes inactive.
    hero.parts.weapon->gameObject()->SetActive(false);
    rt->RunFor(2, kFrame);
    EXPECT_TRUE(hero.combat->hits.empty());
    EXPECT_EQ(Out(tpl), 0) << "the surge still goes back";
}

TEST_F(IceSkillsTest, TheGlacialEpochHurtsAndFreezesAroundWhereTheCasterStoodAfterItsDelay) {
    eng::GameObject* tpl = Template("Glacial");
    tpl->AddComponent<Explode>()->explodeEffect = {Particles(tpl, "Frost")};
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<GlacialEpochSkill>(hero.parts, 5, 0.4f);
    skill->explode = tpl;
    skill->explodeRange = 3;
    skill->isAoe = true;
    skill->effectDelay = 0.6f;
    skill->explodeDuration = 1.5f;
    skill->canFreeze = true;
    skill->freezeTime = 2;
    skill->freezeChange = 1;
    Parts near = MakeMonster("Near", {0, 0, 2});
    Parts side = MakeMonster("Side", {2, 0, 0});
    Parts far = MakeMonster("Far", {0, 0, 6});
    Frame();
    const double released = eng::Time::time();
    skill->StartReleaseDamage();
    // Tells the two possible centres apart. From here Near is 4 away and Side about 6.3, both
    // beyond the range of 3, and Far is 0 away, so a blast that followed the caster would hit the
    // one foe that must be spared.
    hero.parts.entity->transform()->SetPosition({0, 0, 6});  // away, beside the far one
    RunUntil([&] { return !hero.combat->hits.empty(); }, 2);
    EXPECT_NEAR(eng::Time::time() - released, 0.6, 0.03);
    Frame();
    std::vector<std::string> victims = Victims(hero);
    std::sort(victims.begin(), victims.end());
    EXPECT_EQ(victims, (std::vector<std::string>{"Near", "Side"}));
    EXPECT_TRUE(near.entity->isFreezed);
    EXPECT_TRUE(side.entity->isFreezed);
    EXPECT_FALSE(far.entity->isFreezed);
    rt->RunFor(1, kFrame);
    EXPECT_EQ(Out(tpl), 0);
}

TEST_F(IceSkillsTest, TheSpearLandsWhereTheTargetStoodAndItsGlowEndsWithTheCast) {
    eng::GameObject* glow = Template("Glow");
    eng::GameObject* tpl = ChasingTemplate("Spear");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<IceSpearsSkill>(hero.parts, 12, 0.5f, true);
    skill->castingEffectTemplate = glow;
    skill->chasingSkillTemplate = tpl;
    skill->speed = 20;
    skill->explodeRange = 1;
    skill->explodeLifeTime = 0.5f;
    skill->targetToBody = true;
    Parts goblin = MakeMonster("Goblin", {0, 0, 8});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    const double cast = eng::Time::time();
    Cast(hero.parts, skill);
    RunUntil([&] { return Out(tpl) == 1; }, 1);
    ASSERT_EQ(Out(glow), 1);
    auto* glowing = OutOne<eng::Transform>(glow);
    ASSERT_NE(glowing, nullptr);
    EXPECT_LT(glm::distance(glowing->position(), hero.hat->position() - glm::vec3(0, 0, 1)), 1e-3f)
        << "a unit behind the head";
    // Taken before the goblin moves. The point is 1 above its position, which is where a spear
    // aimed at the body has to end.
    const glm::vec3 stood = goblin.entity->position() + glm::vec3(0, 1, 0);
    goblin.entity->transform()->SetPosition({5, 0, 8});  // steps aside: the spear flies on to where it stood
    RunUntil([&] { return eng::Time::time() - cast >= 0.95; }, 1);
    EXPECT_EQ(Out(glow), 1) << "there for the rest of the cast";
    RunUntil([&] { return hero.parts.equipment->castingSkill.Get() == nullptr; }, 1);
    Frame();
    EXPECT_EQ(Out(glow), 0) << "gone as the cast ends";
    auto* spear = OutOne<Chasing>(tpl);
    ASSERT_NE(spear, nullptr);
    EXPECT_LT(glm::distance(spear->transform()->position(), stood), 1e-3f);
    EXPECT_TRUE(hero.combat->hits.empty()) << "nobody where it landed";
}

TEST_F(IceSkillsTest, AGlacialBlastThatWouldGoBeforeItsDelayIsRefusedAtLoad) {
    WriteAsset("templates/BadGlacial.json",
               "{\"template\": {\"name\": \"Fruit\", \"components\": [{\"type\": \"GlacialEpochSkill\", "
               "\"fields\": {\"explodeDuration\": 0.4, \"effectDelay\": 0.5}}]}}");
    rt->SetAssetsDir(assets.string());
    // The template itself still loads: the bad pair of values is reported as an error once and
    // does not fail the asset.
    ASSERT_NE(eng::Resources::LoadAsset<eng::GameObject>("templates/BadGlacial"), nullptr);
    EXPECT_EQ(Errors("templates/BadGlacial: GlacialEpochSkill on 'Fruit': explodeDuration is 0.4, below "
                     "effectDelay 0.5; refused"),
              1);
    // Later loads read the assets directory too, so the temporary one must not stay set.
    rt->SetAssetsDir(GameApp::AssetsDir());
    // Such a skill sets off nothing.
    eng::GameObject* tpl = Template("Glacial");
    tpl->AddComponent<Explode>();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<GlacialEpochSkill>(hero.parts, 5, 0.4f);
    // Here the same bad pair is set in code, where no load has checked it, so it is the release
    // that has to refuse.
    skill->explode = tpl;
    skill->effectDelay = 0.5f;
    skill->explodeDuration = 0.4f;
    Frame();
    skill->StartReleaseDamage();
    EXPECT_EQ(Out(tpl), 0);
}

}  // namespace
