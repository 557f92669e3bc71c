// The flame fruit's own skills: the volley of fire bullets driven by the
// caster's animation events, the pillar of fire ahead of the caster, and the
// flame destroyer's raised and hurled fireball with its burn ticks, its held
// pose and its cancel; and the tick counts refused when they load.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/skills/fruits/FireBulletsSkill.h"
#include "game/skills/fruits/FireColumnSkill.h"
#include "game/skills/fruits/FlameDestroyerSkill.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// Calls the releases of three fire skills by hand, advances frames and reads the recorded hits,
// burn effects, animator speed and pool counts. Templates and skill numbers are set up in code,
// and the expected times and shares follow from those numbers. The fixture owns one burn
// description at a time and hands it to the skill as a plain pointer. Each new call to Burn frees
// the one before, so whatever may still point to the old one has to be gone by then.
class FlameSkillsTest : public PayloadTest {
public:
    StatusEffectData* Burn() {
        burn = std::make_unique<StatusEffectData>();
        burn->type = StatusEffectType::BURN;
        burn->lifeTime = 10;
        return burn.get();
    }
    static bool Burning(const Parts& p) {
        for (const StatusEffect& e : p.effects->statusEffects)
            if (e.data && e.data->type == StatusEffectType::BURN) return true;
        return false;
    }
    // Flight and explosion are two components of one object, so a single pooled copy serves from
    // the raise to the last burn tick, and Out(template) == 0 means that the ticks are over too.
    static eng::GameObject* FireballTemplate() {
        eng::GameObject* go = Template("Fireball");
        auto* ball = go->AddComponent<FlamdeDestroyerFireball>();
        ball->castEffect = Particles(go, "Ball");
        ball->explode = go->AddComponent<FlameDestroyerExplosion>();
        ball->explode->explosionEffect = Particles(go, "Patch");
        return go;
    }
    // Four ticks over 2 s make one every 0.5 s, each carrying the full 0.2 rather than a quarter
    // of it. The 8 is the cast range, which is also the length of the flight when there is no
    // target. The ball leaves 1.25 s after the release: the holdTime of 1 s plus a quarter second.
    FlameDestroyerSkill* GiveDestroyer(const Parts& p, eng::GameObject* tpl, bool aoe) {
        auto* skill = Give<FlameDestroyerSkill>(p, 8, 0.2f);
        skill->flamdeDestroyerFireball = tpl;
        skill->speed = 10;
        skill->holdTime = 1;
        skill->fireBallHeight = 3;
        skill->explodeDuration = 2;
        skill->releaseDamageCount = 4;
        skill->explodeRange = 3;
        skill->isAoe = aoe;
        skill->burnData = Burn();
        return skill;
    }

    std::unique_ptr<StatusEffectData> burn;
};

TEST_F(FlameSkillsTest, EachBulletEventFiresFromTheHandsInTurnAQuarterOfTheDamageThatBurns) {
    eng::GameObject* tpl = ChasingTemplate("Bullet");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<FireBulletsSkill>(hero.parts, 10, 2);
    skill->chasingSkillTemplate = tpl;
    // Damage 2 over 4 bullets gives the 0.5 expected of each hit; the blast does not split it
    // further between its victims.
    skill->bulletCount = 4;
    skill->speed = 20;
    skill->isAoe = true;
    skill->explodeRange = 1.5f;
    skill->explodeDuration = 0.3f;
    skill->burnData = Burn();
    Parts goblin = MakeMonster("Goblin", {0, 0, 6});
    Parts imp = MakeMonster("Imp", {0.8f, 0, 6});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    eng::GameObject* root = hero.parts.entity->gameObject();
    EXPECT_EQ(root->GetComponent<FireBulletGetAnimEvent>(), nullptr)
        << "no receiver before the first release";

    skill->StartReleaseDamage();
    auto* receiver = root->GetComponent<FireBulletGetAnimEvent>();
    ASSERT_NE(receiver, nullptr);
    const glm::vec3 right = hero.rightHand->position(), left = hero.leftHand->position();
    std::vector<glm::vec3> launched;
    // The bullet just fired is the position found after the event but not before. This needs the
    // frame at the end of each round, which moves earlier bullets off the hands; without it the
    // third, from the right hand again, could coincide with the first and be missed.
    for (int k = 0; k < 4; ++k) {
        const std::vector<glm::vec3> before = Placed(tpl);
        receiver->SpawnBulletEvent();
        const std::vector<glm::vec3> after = Placed(tpl);
        ASSERT_EQ(after.size(), before.size() + 1);
        for (const glm::vec3& p : after)
            if (std::find(before.begin(), before.end(), p) == before.end()) launched.push_back(p);
        Frame();
    }
    ASSERT_EQ(launched.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_LT(glm::distance(launched[k], k % 2 == 0 ? right : left), 1e-4f) << k;
    RunUntil([&] { return hero.combat->hits.size() >= 8; }, 2);
    ASSERT_EQ(hero.combat->hits.size(), 8u) << "each bullet's blast hurts both monsters";
    for (const auto& hit : hero.combat->hits) EXPECT_FLOAT_EQ(hit.fraction, 0.5f);
    EXPECT_TRUE(Burning(goblin));
    EXPECT_TRUE(Burning(imp));

    // A second cast starts again from the right hand, with the same receiver.
    skill->StartReleaseDamage();
    EXPECT_EQ(root->GetComponents<FireBulletGetAnimEvent>().size(), 1u);
    const std::vector<glm::vec3> before = Placed(tpl);
    receiver->SpawnBulletEvent();
    for (const glm::vec3& p : Placed(tpl))
        if (std::find(before.begin(), before.end(), p) == before.end()) {
            EXPECT_LT(glm::distance(p, right), 1e-4f);
        }
    rt->RunFor(2, kFrame);
    EXPECT_EQ(OutNow(), 0);
}

TEST_F(FlameSkillsTest, NoBulletLeavesBeforeTheFirstReleaseWithoutATargetOrFromTheDead) {
    eng::GameObject* tpl = ChasingTemplate("Bullet");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = Give<FireBulletsSkill>(hero.parts, 10, 2);
    skill->chasingSkillTemplate = tpl;
    Parts goblin = MakeMonster("Goblin", {0, 0, 6});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    EXPECT_EQ(hero.parts.entity->gameObject()->GetComponent<FireBulletGetAnimEvent>(), nullptr)
        << "before its first release nobody hears the events";
    skill->StartReleaseDamage();
    auto* receiver = hero.parts.entity->gameObject()->GetComponent<FireBulletGetAnimEvent>();
    ASSERT_NE(receiver, nullptr);
    hero.parts.entity->SetTarget(nullptr);
    receiver->SpawnBulletEvent();
    EXPECT_EQ(Out(tpl), 0) << "no target";
    // The target is put back before the caster is killed, so that only death can hold back the
    // shot. Health is restored further down for the same reason, once the skill is gone.
    hero.parts.entity->SetTarget(goblin.entity);
    hero.parts.health->SetCurrent(0);
    receiver->SpawnBulletEvent();
    EXPECT_EQ(Out(tpl), 0) << "dead caster";
    // The skill gone, its receiver does nothing.
    eng::DestroyImmediate(skill);
    hero.parts.health->SetCurrent(hero.parts.health->max());
    receiver->SpawnBulletEvent();
    EXPECT_EQ(Out(tpl), 0);
}

TEST_F(FlameSkillsTest, ThePillarOfFireStandsTwoUnitsAheadOfTheCaster) {
    eng::GameObject* tpl = ColumnTemplate("Pillar");
    Caster hero = MakeCaster<Player>("Hero", {1, 0, 1});
    // A yaw of 90 turns forward from +z to +x, so two units ahead of (1, 0, 1) is (3, 0, 1), well
    // short of the goblin at x = 8.
    hero.parts.entity->transform()->SetEulerAngles({0, 90, 0});
    auto* skill = Give<FireColumnSkill>(hero.parts, 6, 2);
    skill->fireColumnTemplate = tpl;
    skill->lifeTime = 2.25f;
    skill->releaseDamageCount = 4;
    skill->releaseDamageRange = 1.5f;
    Parts goblin = MakeMonster("Goblin", {8, 0, 1});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);  // the target does not move it
    skill->StartReleaseDamage();
    auto* pillar = OutOne<TornadoSkillObject>(tpl);
    ASSERT_NE(pillar, nullptr);
    const glm::vec3 at = pillar->transform()->position();
    EXPECT_NEAR(at.x, 3, 1e-3f);
    EXPECT_NEAR(at.z, 1, 1e-3f);
    EXPECT_FLOAT_EQ(pillar->damage, 0.5f);
    // A release without a template must open nothing. The 2.5 s that follow outlast the first
    // pillar's 2.25 s, so by then nothing may be out.
    skill->fireColumnTemplate = nullptr;
    skill->StartReleaseDamage();  // only the sound
    rt->RunFor(2.5, kFrame);
    EXPECT_EQ(OutNow(), 0);
}

TEST_F(FlameSkillsTest, TheFireballRisesFliesAndBurnsInTicksWhileThePoseHoldsForItsTime) {
    for (bool aoe : {false, true}) {
        SCOPED_TRACE(aoe ? "every victim" : "the first victim");
        eng::GameObject* tpl = FireballTemplate();
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = GiveDestroyer(hero.parts, tpl, aoe);
        // Fifteen units lie beyond the cast range of 8: with a target, the flight goes all the way
        // to it.
        Parts goblin = MakeMonster("Goblin", {0, 0, 15});
        Parts imp = MakeMonster("Imp", {1, 0, 15});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        const double released = eng::Time::time();
        skill->StartReleaseDamage();
        EXPECT_EQ(hero.parts.animator->speed(), 0);
        // Runs of 0.97 s and 0.06 s bracket the end of the hold at 1 s, so a pose let go early and
        // one kept too long both show up.
        rt->RunFor(0.97, kFrame);
        EXPECT_EQ(hero.parts.animator->speed(), 0) << "held";
        rt->RunFor(0.06, kFrame);
        EXPECT_EQ(hero.parts.animator->speed(), 1) << "moving again a second after the release";
        RunUntil([&] { return !hero.combat->hits.empty(); }, 4);
        // 1.25 s up, then 15 units (to the body's centre, a unit up) at 10 a second.
        EXPECT_NEAR(eng::Time::time() - released, 1.25 + 1.5, 0.05);
        RunUntil([&] { return Out(tpl) == 0; }, 4);
        const std::vector<std::string> victims = Victims(hero);
        ASSERT_EQ(victims.size(), aoe ? 8u : 4u);
        for (size_t k = 0; k < victims.size(); ++k) {
            const auto& hit = hero.combat->hits[k];
            EXPECT_FLOAT_EQ(hit.fraction, 0.2f);
            // With two victims per tick the hits come in pairs: hit 5 belongs to tick 5 / 2 = 2,
            // due 1.0 s after the first. With one victim, hit 3 is tick 3, due at 1.5 s.
            const size_t tick = aoe ? k / 2 : k;
            EXPECT_NEAR(hit.at - hero.combat->hits[0].at, 0.5 * static_cast<double>(tick), 0.03) << k;
            if (!aoe) {
                EXPECT_EQ(hit.victim, "Goblin") << "the nearest alone";
            }
        }
        EXPECT_TRUE(Burning(goblin));
        EXPECT_EQ(Burning(imp), aoe);
        // All three go before the next pass, which frees the burn data they were given by calling
        // Burn again, and which places monsters of the same names at the same spots.
        for (const Parts* p : {&hero.parts, &goblin, &imp}) eng::DestroyImmediate(p->entity->gameObject());
        Frame();
    }
}

TEST_F(FlameSkillsTest, WithoutATargetTheFireballLandsTheCastRangeAheadOfTheWeapon) {
    eng::GameObject* tpl = FireballTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveDestroyer(hero.parts, tpl, true);
    Frame();
    const glm::vec3 weapon = skill->transform()->position();
    skill->StartReleaseDamage();
    // Up 1.25 s, then 8 units at 10 a second.
    rt->RunFor(1.25 + 0.8 + 0.1, kFrame);
    // At 2.15 s the ball landed 0.1 s ago and the burning still has most of its 2 s to run, so the
    // copy is not yet back in the pool and its place can be measured.
    auto* ball = OutOne<FlamdeDestroyerFireball>(tpl);
    ASSERT_NE(ball, nullptr);
    EXPECT_LT(glm::distance(ball->transform()->position(), weapon + glm::vec3(0, 0, 8)), 1e-3f);
}

TEST_F(FlameSkillsTest, ACancelledFlameDestroyerLeavesNoFireballAndNoBurn) {
    eng::GameObject* tpl = FireballTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveDestroyer(hero.parts, tpl, true);
    skill->autoAttack = false;  // no cast but this one
    Parts goblin = MakeMonster("Goblin", {0, 0, 6});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    const double released = eng::Time::time();
    skill->OnCastingStarted();
    skill->StartReleaseDamage();
    // Half a second falls inside the 1.25 s before the flight, so the ball is cancelled before it
    // has left. The cancel takes it back at once, while the pose stays held until 1 s after the
    // release.
    rt->RunFor(0.5, kFrame);
    skill->OnCancelCast(false);
    EXPECT_EQ(Out(tpl), 0);
    RunUntil([&] { return hero.parts.animator->speed() == 1; }, 2);
    EXPECT_NEAR(eng::Time::time() - released, 1, 0.03) << "the pose moves again on time";
    // Without the cancel, the rise, 6 units of flight at 10 a second and the burning would last
    // about 1.25 + 0.6 + 2 = 3.85 s, so 5 more seconds would show any late hit.
    rt->RunFor(5, kFrame);
    EXPECT_TRUE(hero.combat->hits.empty());
    EXPECT_FALSE(Burning(goblin));
}

TEST_F(FlameSkillsTest, TickAndBulletCountsBelowOneAreRefusedAtLoad) {
    struct Case {
        const char* type;
        const char* fields;
        const char* fault;
    };
    const Case cases[] = {
        {"FireBulletsSkill", "\"bulletCount\": 0", "bulletCount is 0, below 1"},
        {"FlameDestroyerSkill", "\"releaseDamageCount\": 0", "releaseDamageCount is 0, below 1"},
        {"FireColumnSkill", "\"releaseDamageCount\": -1", "releaseDamageCount is -1, below 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        log.Clear();
        EXPECT_EQ(RefusalsAtLoad(c.type, c.fields, c.fault), 1);
    }
    // Refused numbers launch nothing at run time either.
    eng::GameObject* tpl = FireballTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveDestroyer(hero.parts, tpl, true);
    // Set after GiveDestroyer, which writes 4, and straight into the field, so no load check sees
    // it and the release itself has to refuse.
    skill->releaseDamageCount = 0;
    Frame();
    skill->StartReleaseDamage();
    EXPECT_EQ(Out(tpl), 0);
}

}  // namespace
