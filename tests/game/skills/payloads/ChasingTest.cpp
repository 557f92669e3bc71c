// The homing projectile and the skills that fire it: when and whom a homing
// or straight shot hits, directly or by its blast, where each variant
// launches from, a lost target, and the projectile's way back to the pool.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <type_traits>

#include "game/skills/fruits/BurningBlastSkill.h"
#include "game/skills/fruits/FlameAutoAttack.h"
#include "game/skills/fruits/IceBirdSkill.h"
#include "game/skills/fruits/LeopardFingerRevolver.h"
#include "game/skills/fruits/RumbleAutoAttack.h"
#include "game/skills/fruits/RumbleDragonSkill.h"
#include "game/skills/fruits/SandAutoAttack.h"
#include "game/skills/fruits/SmokeAutoAttack.h"
#include "game/skills/payloads/PayloadFixture.h"

namespace {

// Fires homing and straight shots by calling StartReleaseDamage and follows the one pooled shot
// through flight, impact and return. GiveShot sets the tuning that the tests share, and a test
// then overrides what it is about. A target must be set on the caster before the release, after a
// frame that lets the weapon load the skill. Expected times come from distance over speed, and
// victims come from the caster's recorded hits.
class ChasingTest : public PayloadTest {
public:
    // A skill of kind S firing `tpl` at speed 10 with the given contact radius.
    template <class S>
    S* GiveShot(const Parts& p, eng::GameObject* tpl, bool follow, bool aoe) {
        // Cast range 12 and damage fraction 1.5, the fraction the recorded hits are compared with.
        auto* skill = Give<S>(p, 12, 1.5f);
        skill->chasingSkillTemplate = tpl;
        skill->speed = 10;
        skill->followTarget = follow;
        // Aims one unit above the target's position, at its body; a test that wants the feet turns
        // this off.
        skill->targetToBody = true;
        skill->isAoe = aoe;
        skill->explodeRange = 2;
        skill->explodeDuration = 1;
        return skill;
    }
};

TEST_F(ChasingTest, AHomingShotHitsAtHalfASecondItsTargetAloneOrEveryoneAroundAfterTheBlastDelay) {
    struct Case {
        const char* name;
        bool aoe;
        float delay;
        std::vector<std::string> victims;
    };
    const Case cases[] = {
        {"direct", false, 0, {"Goblin"}},
        {"blast", true, 0.3f, {"Goblin", "Orc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* tpl = ChasingTemplate();
        Caster hero = MakeCaster<Player>("Hero");
        // Moves the hand to the middle, level with the goblin's body, so that the flight is a
        // straight 5 units along +z.
        hero.rightHand->SetLocalPosition({0, 1, 0});
        auto* skill = GiveShot<BurningBlastSkill>(hero.parts, tpl, true, c.aoe);
        skill->explodeDelay = c.delay;
        Parts goblin = MakeMonster("Goblin", {0, 0, 5});
        // 1.2 units beside the target, inside the blast range of 2; "Far" is 7 units behind the
        // target and stays out of it.
        Parts orc = MakeMonster("Orc", {1.2f, 0, 5});
        Parts far = MakeMonster("Far", {0, 0, 12});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        // Noted before the release, because the hit times below are counted from it.
        const double released = eng::Time::time();
        skill->StartReleaseDamage();
        auto* shot = OutOne<Chasing>(tpl);
        ASSERT_NE(shot, nullptr);
        EXPECT_LT(glm::distance(shot->transform()->position(), glm::vec3(0, 1, 0)), 1e-4f) << "from the hand";
        // 5 units to the target's body at 10 a second, less the contact radius.
        EXPECT_NEAR(RunUntil([&] { return shot->impacted; }, 2), 0.5, 0.04);
        // Long enough for the 0.3 s blast delay to run out, so late hits are in the list before it
        // is read.
        Frames(40);
        EXPECT_EQ(Victims(hero), c.victims);
        for (const auto& hit : hero.combat->hits) {
            EXPECT_FLOAT_EQ(hit.fraction, 1.5f);
            // 0.5 s for the direct hit, and 0.5 + 0.3 = 0.8 s for the blast.
            EXPECT_NEAR(hit.at - released, 0.5 + c.delay, 0.04);
        }
        Frames(64);
        EXPECT_EQ(Out(tpl), 0) << "back in the pool a second after its impact";
        // The next pass places fighters on the same spots, so these have to go first.
        for (const Parts* p : {&hero.parts, &goblin, &orc, &far})
            eng::DestroyImmediate(p->entity->gameObject());
        Frame();
    }
}

TEST_F(ChasingTest, AStraightShotLandsWhereTheTargetStoodAtTheReleaseAndItsBlastDecidesWhoIsHit) {
    eng::GameObject* tpl = ChasingTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveShot<FlameAutoAttack>(hero.parts, tpl, false, false);
    // From the left hand at (-0.5, 1, 0) to (0, 0, 8) is about 8.08 units, or 2.02 s at speed 4.
    // One frame passes before the count below starts, hence 2 - kFrame with some slack.
    skill->speed = 4;
    skill->targetToBody = false;
    Parts goblin = MakeMonster("Goblin", {0, 0, 8});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    auto* shot = OutOne<Chasing>(tpl);
    ASSERT_NE(shot, nullptr);
    // The goblin walks off; a bystander steps onto its spot.
    Frame();
    // Four units from the landing point, outside the blast range of 2, while the bystander is half
    // a unit from it. A shot that followed, or that struck its target regardless of place, would
    // hit the goblin.
    goblin.entity->transform()->SetPosition({4, 0, 8});
    MakeMonster("Bystander", {0, 0, 8.5f});
    EXPECT_NEAR(RunUntil([&] { return shot->impacted; }, 3), 2 - kFrame, 0.03);
    EXPECT_LT(glm::distance(shot->transform()->position(), glm::vec3(0, 0, 8)), 1e-3f);
    Frames(2);
    EXPECT_EQ(Victims(hero), std::vector<std::string>{"Bystander"});
}

TEST_F(ChasingTest, AHomingShotWhoseTargetIsLostEndsWhereItWasLastSeen) {
    for (const char* lost : {"dies", "hides", "is destroyed"}) {
        SCOPED_TRACE(lost);
        eng::GameObject* tpl = ChasingTemplate();
        Caster hero = MakeCaster<Player>("Hero");
        auto* skill = GiveShot<IceBirdSkill>(hero.parts, tpl, true, true);
        Parts goblin = MakeMonster("Goblin", {0, 0, 6});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        skill->StartReleaseDamage();
        auto* shot = OutOne<Chasing>(tpl);
        ASSERT_NE(shot, nullptr);
        Frames(16);
        // Noted while the goblin still exists; one unit up is the body height the shot aims at.
        const glm::vec3 seen = goblin.entity->position() + glm::vec3(0, 1, 0);
        if (std::string(lost) == "dies") goblin.health->SetCurrent(0);
        if (std::string(lost) == "hides") goblin.entity->gameObject()->SetActive(false);
        if (std::string(lost) == "is destroyed") eng::Destroy(goblin.entity->gameObject());
        Frame();
        RunUntil([&] { return shot->impacted; }, 3);
        // RunUntil also returns when its time is up, so the impact needs a check of its own.
        EXPECT_TRUE(shot->impacted);
        EXPECT_LT(glm::distance(shot->transform()->position(), seen), 1e-3f);
        Frames(80);
        EXPECT_EQ(Out(tpl), 0);
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        // The entity is a plain pointer, which does not turn null when its object is destroyed.
        // The kind of loss therefore decides too, so that a destroyed goblin is not destroyed
        // again.
        if (goblin.entity != nullptr && std::string(lost) != "is destroyed")
            eng::DestroyImmediate(goblin.entity->gameObject());
        Frame();
    }
}

TEST_F(ChasingTest, AShotWithinItsRadiusOfTheAimHitsInItsFirstFrame) {
    eng::GameObject* tpl = ChasingTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveShot<BurningBlastSkill>(hero.parts, tpl, true, false);
    // The aim is the goblin's feet, where the hand is put; at body height the aim would be one
    // unit above the hand.
    skill->targetToBody = false;
    // The hand is on the target's own spot: distance 0, no move, a hit at once.
    Parts goblin = MakeMonster("Goblin", {0.5f, 0, 0.5f});
    hero.rightHand->SetLocalPosition({0.5f, 0, 0.5f});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    auto* shot = OutOne<Chasing>(tpl);
    ASSERT_NE(shot, nullptr);
    Frame();
    EXPECT_TRUE(shot->impacted);
    EXPECT_EQ(Victims(hero), std::vector<std::string>{"Goblin"});
}

TEST_F(ChasingTest, AReleaseWithoutALaunchPointOrTargetLaunchesNothing) {
    eng::GameObject* tpl = ChasingTemplate();
    Caster hero = MakeCaster<Player>("Hero");
    // The plain kind has no launch point of its own, so even with a target it logs the error and
    // fires nothing.
    auto* plain = GiveShot<ChasingSkill>(hero.parts, tpl, true, false);
    auto* variant = GiveShot<SandAutoAttack>(hero.parts, tpl, true, false);
    Parts goblin = MakeMonster("Goblin", {0, 0, 4});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    plain->StartReleaseDamage();
    EXPECT_EQ(Errors("Set Cast Skill Position"), 1);
    // Takes away the left hand, the anchor this variant launches from.
    hero.parts.equipment->leftHandWeapon = nullptr;
    variant->StartReleaseDamage();
    // Errors counts over the whole log, so the numbers add up: one from the plain skill, one from
    // this variant.
    EXPECT_EQ(Errors("Set Cast Skill Position"), 2) << "a body without the anchor";
    EXPECT_EQ(OutNow(), 0);
    // Puts the anchor back, so that the missing target is the one reason left for not firing. That
    // case is silent: the error count stays at 2.
    hero.parts.equipment->leftHandWeapon = hero.leftHand;
    hero.parts.entity->SetTarget(nullptr);
    variant->StartReleaseDamage();
    EXPECT_EQ(OutNow(), 0);
    EXPECT_EQ(Errors("Set Cast Skill Position"), 2);
}

TEST_F(ChasingTest, EachVariantLaunchesFromItsAnchorAndTheFingerRevolverAlwaysFromAbove) {
    struct Case {
        const char* name;
        std::function<ChasingSkill*(ChasingTest&, const Parts&, eng::GameObject*)> give;
        bool rightHand;
        float above;
    };
    // The null pointer passed in is never followed; it just carries the skill type, which a lambda
    // cannot be given by name. The inner lambda then has one signature for every type, so the
    // table can hold them all.
    auto of = [](auto* kind) {
        using S = std::remove_pointer_t<decltype(kind)>;
        return [](ChasingTest& t, const Parts& p, eng::GameObject* tpl) -> ChasingSkill* {
            return t.GiveShot<S>(p, tpl, true, false);
        };
    };
    const Case cases[] = {
        {"BurningBlastSkill", of((BurningBlastSkill*)nullptr), true, 0.2f},
        {"FlameAutoAttack", of((FlameAutoAttack*)nullptr), false, 0.2f},
        {"IceBirdSkill", of((IceBirdSkill*)nullptr), true, 0.2f},
        {"LeopardFingerRevolver", of((LeopardFingerRevolver*)nullptr), true, 0.75f},
        {"RumbleAutoAttack", of((RumbleAutoAttack*)nullptr), true, 0.2f},
        {"RumbleDragonSkill", of((RumbleDragonSkill*)nullptr), false, 0.2f},
        {"SandAutoAttack", of((SandAutoAttack*)nullptr), false, 0.2f},
        {"SmokeAutoAttack", of((SmokeAutoAttack*)nullptr), false, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OutOne finds instances by the start of their name and gives null when two match, so each
        // variant gets a template name of its own.
        eng::GameObject* tpl = ChasingTemplate(std::string(c.name) + "Shot");
        Caster hero = MakeCaster<Player>("Hero", {3, 0, 0});
        ChasingSkill* skill = c.give(*this, hero.parts, tpl);
        EXPECT_EQ(skill->TypeName(), c.name);
        // Raises the launch point by 0.2 for each variant but the finger revolver, which rises
        // 0.75 whatever this says.
        skill->fixHeightSpawn = 0.2f;
        Parts goblin = MakeMonster("Goblin", {3, 0, 6});
        Frame();
        hero.parts.entity->SetTarget(goblin.entity);
        skill->StartReleaseDamage();
        auto* shot = OutOne<Chasing>(tpl);
        ASSERT_NE(shot, nullptr);
        // Read in world space; with the hero at x = 3, a launch from the anchor's local position
        // would be three units off.
        const glm::vec3 hand = (c.rightHand ? hero.rightHand : hero.leftHand)->position();
        EXPECT_LT(glm::distance(shot->transform()->position(), hand + glm::vec3(0, c.above, 0)), 1e-4f);
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        eng::DestroyImmediate(goblin.entity->gameObject());
        // Lets the shot, whose caster and target are gone, finish before the next variant.
        Frames(100);
    }
}

TEST_F(ChasingTest, TheThunderDragonFlashesAtTheHandForOneAndAHalfSeconds) {
    eng::GameObject* tpl = ChasingTemplate();
    eng::GameObject* flash = Template("Flash");
    Caster hero = MakeCaster<Player>("Hero");
    auto* skill = GiveShot<RumbleDragonSkill>(hero.parts, tpl, true, true);
    skill->castEffect = flash;
    // At speed 10 the shot needs about 3 s to get here, so it is still flying while the flash is
    // timed over 1.6 s.
    Parts goblin = MakeMonster("Goblin", {0, 0, 30});
    Frame();
    hero.parts.entity->SetTarget(goblin.entity);
    skill->StartReleaseDamage();
    // The flash template has no component of its own, so its transform stands for the instance.
    auto* shown = OutOne<eng::Transform>(flash);
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(glm::distance(shown->position(), hero.leftHand->position()), 1e-4f);
    rt->RunFor(1.4, kFrame);
    EXPECT_EQ(Out(flash), 1);
    // The checks at 1.4 s and 1.6 s close in on the 1.5 s from both sides.
    rt->RunFor(0.2, kFrame);
    EXPECT_EQ(Out(flash), 0);
}

}  // namespace
