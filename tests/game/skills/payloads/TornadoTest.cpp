// The damage column and its skills: when its ticks fall and what each deals,
// whom a tick hits, where a cast puts it and how it drops to the ground, when
// it goes, and the lives and tick counts refused when they load or are set.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Resources.h"
#include "game/skills/fruits/SandTornadoSkill.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "game/skills/swords/SkyCycloneSkill.h"

namespace {

// Each test releases a column straight from the skill, with no cast start, and follows it through
// the pool while the caster's hits record its ticks. The same life and tick count sit on the skill
// and on the column's own component, so the last test checks them in both places and once more in
// SetFireColumnInfo.
class TornadoTest : public PayloadTest {
public:
    template <class S>
    S* GiveColumn(const Parts& p, eng::GameObject* tpl, float percentDamage, bool aoe = true) {
        auto* skill = Give<S>(p, 6, percentDamage);
        skill->fireColumnTemplate = tpl;
        // A life of 3.25 with 3 ticks puts the ticks on whole seconds, which fits a spacing of
        // (3.25 - 0.25) / 3 = 1. Tests below rely on ticks at 1, 2 and 3 seconds.
        skill->lifeTime = 3.25f;
        skill->releaseDamageCount = 3;
        skill->releaseDamageRange = 1.5f;
        skill->isAoe = aoe;
        return skill;
    }
};

// The damage of 1.5 is split over the 3 ticks, so each deals 0.5. The last tick falls at 3
// seconds, a quarter second before the column goes, and both skills must behave alike.
TEST_F(TornadoTest, AColumnTicksItsCountOverItsLifeAndIsGoneWhenItEnds) {
    for (bool sand : {true, false}) {
        SCOPED_TRACE(sand ? "sand tornado" : "sky cyclone");
        eng::GameObject* tpl = ColumnTemplate();
        Caster hero = MakeCaster<Player>("Hero");
        // Both skills are held as their common base, so one branch is cast for the two pointer
        // types to agree.
        DamageSkill* skill =
            sand ? static_cast<DamageSkill*>(GiveColumn<SandTornadoSkill>(hero.parts, tpl, 1.5f))
                 : GiveColumn<SkyCycloneSkill>(hero.parts, tpl, 1.5f);
        Parts goblin = MakeMonster("Goblin", {0, 0, 4});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        const double placed = eng::Time::time();
        skill->StartReleaseDamage();
        EXPECT_EQ(Out(tpl), 1);
        RunUntil([&] { return Out(tpl) == 0; }, 4);
        EXPECT_NEAR(eng::Time::time() - placed, 3.25, 0.03);
        ASSERT_EQ(Victims(hero), (std::vector<std::string>{"Goblin", "Goblin", "Goblin"}));
        // Hit k comes k + 1 seconds after the placing: the column's first second passes without a
        // tick.
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(hero.combat->hits[k].fraction, 0.5f);
            EXPECT_NEAR(hero.combat->hits[k].at - placed, static_cast<double>(k + 1), 0.03);
        }
        for (const Parts* p : {&hero.parts, &goblin}) eng::DestroyImmediate(p->entity->gameObject());
        Frame();
    }
}

// The column stands on the goblin at z 4 with a range of 1.5. The orc, 1.2 away, is inside, and
// the one at z 8 is 4 away and out of reach.
TEST_F(TornadoTest, ATickHitsEveryoneInItOnceOrOnlyTheNearest) {
    for (bool aoe : {true, false}) {
        SCOPED_TRACE(aoe ? "everyone" : "the nearest");
        eng::GameObject* tpl = ColumnTemplate();
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = GiveColumn<SandTornadoSkill>(hero.parts, tpl, 3, aoe);
        Parts goblin = MakeMonster("Goblin", {0, 0, 4});
        Parts orc = MakeMonster("Orc", {0, 0, 5.2f});
        eng::GameObject* arm = Child(orc.entity->gameObject(), "Arm");
        // The arm is put on the monsters' layer so that a tick can find the orc by two colliders,
        // yet it must be hit once a tick.
        arm->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        arm->transform()->SetLocalPosition({0, 1, -0.4f});
        arm->AddComponent<eng::CapsuleCollider>()->SetRadius(0.3f);
        Parts outside = MakeMonster("Outside", {0, 0, 8});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        skill->StartReleaseDamage();
        // At 1.1 seconds only the first tick has fallen; one second later the second has too, and
        // the third is still to come.
        rt->RunFor(1.1, kFrame);
        const std::vector<std::string> once =
            aoe ? std::vector<std::string>{"Goblin", "Orc"} : std::vector<std::string>{"Goblin"};
        EXPECT_EQ(Victims(hero), once);
        rt->RunFor(1, kFrame);
        std::vector<std::string> twice = once;
        // The second round is appended whole, since Victims keeps the order of the hits: everyone
        // of tick one, then everyone of tick two.
        twice.insert(twice.end(), once.begin(), once.end());
        EXPECT_EQ(Victims(hero), twice) << "each tick hits them again";
        for (const Parts* p : {&hero.parts, &goblin, &orc, &outside})
            eng::DestroyImmediate(p->entity->gameObject());
        // The column still has about 1.15 seconds to live here, so it is given time to run out
        // before the next case sets up its own.
        Frames(100);
    }
}

// The caster stands at height 3 and the cast range is 6, so the column first appears in the air at
// (0, 3, 6).
TEST_F(TornadoTest, WithoutATargetTheColumnStandsOnTheGroundItsCastRangeAhead) {
    eng::GameObject* tpl = ColumnTemplate();
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Ground");
    // The crate fills heights 0.5 to 1.5 right under the column, above the ground's top at 0. A
    // drop that stopped at any collider would end at 1.5.
    Box("Crate", {0, 1, 6}, {1, 1, 1}, "Default");
    Caster hero = MakeCaster<Player>("Hero", {0, 3, 0});
    auto* skill = GiveColumn<SandTornadoSkill>(hero.parts, tpl, 1.5f);
    Frame();
    skill->StartReleaseDamage();
    auto* column = OutOne<TornadoSkillObject>(tpl);
    ASSERT_NE(column, nullptr);
    EXPECT_LT(glm::distance(column->transform()->position(), glm::vec3(0, 3, 6)), 1e-4f);
    Frames(2);
    EXPECT_TRUE(column->onGround);
    EXPECT_LT(glm::distance(column->transform()->position(), glm::vec3(0, 0, 6)), 1e-4f)
        << "onto the ground, through what is not ground";
}

TEST_F(TornadoTest, AColumnsLifeOrTickCountOutOfBoundsIsRefused) {
    struct Case {
        float lifeTime;
        int count;
        const char* fault;
    };
    // Each case breaks one of the two numbers and keeps the other good, so just one fault is
    // reported. A life of exactly 0.25 is refused too, as it has to be above that bound.
    const Case cases[] = {
        {3.25f, 0, "releaseDamageCount is 0, below 1"},
        {3.25f, -2, "releaseDamageCount is -2, below 1"},
        {0.25f, 3, "lifeTime is 0.25, not above 0.25"},
        {0, 3, "lifeTime is 0, not above 0.25"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The log is emptied for each case, because the checks below count messages and expect
        // exactly one.
        log.Clear();
        // Loaded resources are cached by path: each case has its own files.
        const std::string id = std::to_string(++n);
        const std::string fields = "\"lifeTime\": " + std::to_string(c.lifeTime) +
                                   ", \"releaseDamageCount\": " + std::to_string(c.count);
        WriteAsset(
            "templates/BadColumn" + id + ".json",
            "{\"template\": {\"name\": \"BadColumn\", \"components\": [{\"type\": \"TornadoSkillObject\", "
            "\"fields\": {" +
                fields + "}}]}}");
        WriteAsset("templates/BadSkill" + id + ".json",
                   "{\"template\": {\"name\": \"Blade\", \"components\": [{\"type\": \"SkyCycloneSkill\", "
                   "\"fields\": {" +
                       fields + "}}]}}");
        rt->SetAssetsDir(assets.string());
        auto* column = eng::Resources::LoadAsset<eng::GameObject>("templates/BadColumn" + id);
        auto* blade = eng::Resources::LoadAsset<eng::GameObject>("templates/BadSkill" + id);
        // A template with bad numbers still loads as an object; the fault shows in the log and in
        // what the template then refuses to do.
        ASSERT_NE(column, nullptr);
        ASSERT_NE(blade, nullptr);
        EXPECT_EQ(Errors("templates/BadColumn" + id + ": TornadoSkillObject on 'BadColumn': " + c.fault), 1);
        EXPECT_EQ(Errors("templates/BadSkill" + id + ": SkyCycloneSkill on 'Blade': " + c.fault), 1);
        rt->SetAssetsDir(GameApp::AssetsDir());

        // The refused template places nothing, nor a skill with those numbers.
        Caster hero = MakeCaster<Player>("Hero");
        // This skill's own numbers are good, so it is the refused column template alone that keeps
        // the first release from placing anything.
        auto* skill = GiveColumn<SandTornadoSkill>(hero.parts, column, 3);
        Frame();
        skill->StartReleaseDamage();
        // Now the other way round: a good template with the case's numbers set on the skill after
        // it was made, where no load could have checked them.
        skill->fireColumnTemplate = ColumnTemplate();
        skill->lifeTime = c.lifeTime;
        skill->releaseDamageCount = c.count;
        skill->StartReleaseDamage();
        EXPECT_EQ(OutNow(), 0);
        // A set-up made in code with them sends its column back at once.
        eng::SpawnHandle spawn =
            pool->Spawn(skill->fireColumnTemplate.Get(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
        spawn.GetComponent<TornadoSkillObject>()->SetFireColumnInfo(hero.parts.entity, 1, 1, true, c.lifeTime,
                                                                    c.count, nullptr, {});
        // The handle no longer counts as out right after the call, with no frame run in between.
        EXPECT_FALSE(spawn.IsOut());
        // A count of one also shows that neither release above got as far as this call with the
        // bad numbers, or its message would be here as well.
        EXPECT_EQ(Errors(std::string("TornadoSkillObject:SetFireColumnInfo: ") + c.fault), 1);
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        Frame();
    }
}

}  // namespace
