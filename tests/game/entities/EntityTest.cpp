// The entity's shared states: life clock, stun, freeze and its look, death
// with the cast cancel, the death sound and the dissolve, and revival.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/data/SkillConfig.h"
#include "game/entities/FighterFixture.h"
#include "game/items/ItemModel.h"
#include "game/skills/RecordingSkill.h"
#include "support/SilentWav.h"

namespace {

// Puts fighters into a state through the entity or its health bar, runs game time past the state's
// end, and checks what was left behind. Setting health to zero starts a death: the cast is
// cancelled, the target and stun are cleared, and the bodies dissolve for about half a second
// before the model is hidden. Revival undoes this at any point. Tests with several cases make a
// new fighter for each and switch the used one off. A frame has to run after a fighter is made,
// because its start-up happens there.
class EntityTest : public FighterTest {
public:
    // Runs whole frames for about `seconds` of game time.
    void Run(double seconds) { rt->RunFor(seconds, kFrame); }
};

// The later of the two end times wins. A stun of 5 s then 2 s keeps its end at 5, and 2 s then 5 s
// moves it to 5; no frame runs between the calls, so both count from the same moment.
TEST_F(EntityTest, StunExtendsButNeverShortens) {
    struct Case {
        float first, second, expectedLeft;
    };
    for (const Case& c : {Case{5, 2, 5}, Case{2, 5, 5}}) {
        Parts p = Make<Monster>("Goblin");
        Frame();
        const double start = eng::Time::time();
        p.entity->Stun(c.first);
        p.entity->Stun(c.second);
        EXPECT_DOUBLE_EQ(p.entity->stunTimeEnd - start, c.expectedLeft);
        // Two stuns share one effect; a second copy would be left over when the stun ends.
        EXPECT_EQ(Out(effects->stunEffect), 1);
        Run(c.expectedLeft - 0.1);
        EXPECT_TRUE(p.entity->isStuned);
        Run(0.2);
        EXPECT_FALSE(p.entity->isStuned);
        EXPECT_EQ(Out(effects->stunEffect), 0);
        p.entity->gameObject()->SetActive(false);
    }
}

TEST_F(EntityTest, TheStunEffectSitsOnTopOfTheFighter) {
    Parts p = Make<Monster>("Goblin", {3, 0, 0});
    Frame();
    p.entity->Stun(1);
    eng::Transform* stars = p.entity->stunEffect.transform();
    ASSERT_NE(stars, nullptr);
    // Parented to the fighter, the stars move with it; the next check compares world positions.
    EXPECT_EQ(stars->parent(), p.entity->transform());
    EXPECT_NEAR(glm::length(stars->position() - p.entity->top()), 0, 1e-4f);
}

TEST_F(EntityTest, AFreezeStopsTheLifeClockAndTheAnimatorsForItsWholeLength) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    const double lifeBefore = p.entity->entityLifeTime;
    p.entity->Freeze(2, 1);
    ASSERT_TRUE(p.entity->isFreezed);
    // Checked on the fighter's animator and on the one beneath it, since a stop that does not
    // reach the inner one would leave the body moving.
    EXPECT_EQ(p.animator->speed(), 0);
    EXPECT_EQ(p.animator->animators[0]->speed(), 0);
    EXPECT_EQ(Out(effects->freezeEffect), 1);
    eng::Transform* ice = p.entity->freezeEffect.transform();
    ASSERT_NE(ice, nullptr);
    EXPECT_NEAR(glm::length(ice->position() - p.entity->center()), 0, 1e-4f);
    Run(1.9);
    EXPECT_TRUE(p.entity->isFreezed);
    // An exact match on purpose: the clock must stand still while frozen, not just run slowly.
    EXPECT_EQ(p.entity->entityLifeTime, lifeBefore);
    Run(0.2);
    EXPECT_FALSE(p.entity->isFreezed);
    EXPECT_EQ(p.animator->animators[0]->speed(), 1);
    EXPECT_EQ(Out(effects->freezeEffect), 0);
    EXPECT_GT(p.entity->entityLifeTime, lifeBefore);
}

TEST_F(EntityTest, ASecondFreezeOnlyMovesTheEndLater) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    p.entity->Freeze(2, 1);
    const double end = p.entity->freezeTimeEnd;
    // This freeze would end 1 s before the running one, so it changes nothing. The 4 s one below
    // ends 2 s after it and moves the end by just that much.
    p.entity->Freeze(1, 1);
    EXPECT_EQ(p.entity->freezeTimeEnd, end);
    p.entity->Freeze(4, 1);
    EXPECT_DOUBLE_EQ(p.entity->freezeTimeEnd, end + 2);
    EXPECT_EQ(Out(effects->freezeEffect), 1);
}

TEST_F(EntityTest, FreezeChanceAndDeathCanRefuseAFreeze) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    // The second argument is the chance: 0 refuses here, while 1 takes hold on a living fighter.
    // The dead one below is given 1, so only its death can be the reason for the refusal.
    p.entity->Freeze(2, 0);
    EXPECT_FALSE(p.entity->isFreezed);
    p.health->SetCurrent(0);
    p.entity->Freeze(2, 1);
    p.entity->Stun(2);
    EXPECT_FALSE(p.entity->isFreezed);
    EXPECT_FALSE(p.entity->isStuned);
}

TEST_F(EntityTest, TheFreezeLookSwapsBodyAndItemMaterialsAndPutsThemBack) {
    Parts p = Make<Monster>("Goblin");
    eng::GameObject* blade = Child(p.weapon->gameObject(), "Blade");
    blade->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box({0.1f, 1, 0.1f}));
    auto* bladeRenderer = blade->AddComponent<eng::MeshRenderer>();
    eng::Material* steel = eng::Material::Create("steel");
    bladeRenderer->SetSharedMaterial(steel);
    // Listed among the weapon's models, the blade has to ice over and thaw along with the body.
    p.weapon->models = {blade->AddComponent<ItemModel>()};
    Frame();
    p.entity->Freeze(1, 1);
    EXPECT_EQ(p.body->sharedMaterial(), effects->freezeMat.Get());
    EXPECT_EQ(bladeRenderer->sharedMaterial(), effects->freezeMat.Get());
    Run(1.1);
    EXPECT_EQ(p.body->sharedMaterial(), p.bodyMat);
    EXPECT_EQ(bladeRenderer->sharedMaterial(), steel);
}

// The thaw cannot put materials back by list position, because the list may have changed since the
// freeze. In the "other bodies" case that would dress a new part in the old body's material.
TEST_F(EntityTest, BodiesSwappedWhileFrozenKeepTheirOwnMaterials) {
    struct Case {
        const char* name;
        int newBodies;
        bool keepOld;
    };
    for (const Case& c :
         {Case{"fewer bodies", 0, false}, Case{"more bodies", 3, true}, Case{"other bodies", 2, false}}) {
        SCOPED_TRACE(c.name);
        Parts p = Make<Monster>("Goblin");
        Frame();
        p.entity->Freeze(1, 1);
        std::vector<eng::Ref<eng::Drawable>> swapped;
        if (c.keepOld) swapped.push_back(p.body);
        std::vector<eng::Material*> own;
        for (int i = 0; i < c.newBodies; ++i) {
            eng::GameObject* part = Child(p.entity->modelContainer.Get(), "Part");
            auto* r = part->AddComponent<eng::MeshRenderer>();
            own.push_back(eng::Material::Create("own"));
            r->SetSharedMaterial(own.back());
            swapped.push_back(r);
        }
        p.entity->bodys = swapped;
        Run(1.1);
        EXPECT_FALSE(p.entity->isFreezed);
        if (c.keepOld) {
            EXPECT_EQ(p.body->sharedMaterial(), p.bodyMat);
        }
        // When the old body is kept it takes slot 0, so the new part with material own[0] sits at
        // swapped[1].
        for (size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(swapped[i + (c.keepOld ? 1 : 0)]->sharedMaterial(), own[i]);
        p.entity->gameObject()->SetActive(false);
    }
}

TEST_F(EntityTest, DeathRunsOnceAndHidesTheModelWhenTheDissolveEnds) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    int dead = 0;
    p.entity->onDead.AddListener([&] { ++dead; });
    // The fighter targets itself only to have a target that death must clear.
    p.entity->SetTarget(p.entity);
    p.entity->Stun(5);
    p.entity->Freeze(5, 1);
    p.health->SetCurrent(0);
    // Health set to zero twice must still give one death, one event and one effect.
    p.health->SetCurrent(0);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(Out(effects->deathEffect), 1);
    EXPECT_FALSE(p.entity->target);
    EXPECT_FALSE(p.entity->isStuned);
    // The bar and the shadow go at once, while the model stays up to be seen dissolving.
    EXPECT_FALSE(p.entity->uiComponent->activeSelf());
    EXPECT_FALSE(p.entity->shadow->activeSelf());
    EXPECT_TRUE(p.entity->modelContainer->activeSelf());
    // About half of the 0.5 s fade, so the value should be near 0.5; the bounds leave room for
    // frame steps.
    Run(0.25);
    const float halfway = p.body->material()->dissolve();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    EXPECT_TRUE(p.entity->modelContainer->activeSelf());
    Run(0.3);
    EXPECT_FALSE(p.entity->modelContainer->activeSelf());
    EXPECT_FALSE(p.entity->isFreezed);  // the dissolve's end thaws it
    EXPECT_EQ(Out(effects->freezeEffect), 0);
    Run(2);
    EXPECT_EQ(Out(effects->deathEffect), 0);
    EXPECT_EQ(dead, 1);
}

// A fighter that dies mid-cast has the cast cancelled as a stun would (with
// its cooldown, nothing cached, nothing left to release or finish), and the
// death sound plays once.
TEST_F(EntityTest, DeathCancelsTheCastInProgressAndPlaysTheDeathSound) {
    SoundManager* sounds = MakeSoundManager();
    sounds->dieClip = eng::AudioClip::FromWavBytes(SilentWav(800), "die");
    Make<Player>("Listener");  // the sounds play where the player hears them
    Parts m = Make<Monster>("Goblin", {2, 0, 2});
    // The test owns the config and hands the skill only its address, so it has to stay alive
    // through the last Run below.
    auto config = std::make_unique<SkillConfig>();
    config->castRange = 3;
    auto* swing = m.weapon->gameObject()->AddComponent<RecordingSkill>();
    swing->skillConfig = config.get();
    // The blow would be released at castTime times releaseDamageTime, 1 x 0.5 = 0.5 s. Death comes
    // at about 0.1 s, well before it.
    swing->castTime = 1;
    swing->releaseDamageTime = 0.5f;
    swing->isNormalAttack = true;
    swing->autoAttack = false;
    Frame();
    m.equipment->currentSkill = 0;
    m.equipment->CastSkill();
    ASSERT_EQ(m.equipment->castingSkill.Get(), swing);
    // Queues a skill so that the reset to -1 on death can be seen.
    m.equipment->cacheSkill = 0;
    Run(0.1);
    EXPECT_EQ(SoundsPlaying("die"), 0);

    m.health->SetCurrent(0);
    EXPECT_EQ(swing->calls.cancels.size(), 1u);
    // One entry, false: the cancel does not waive the cooldown.
    EXPECT_EQ(swing->calls.cancelNoCooldown, std::vector<bool>{false});
    EXPECT_FALSE(m.equipment->castingSkill);
    EXPECT_EQ(m.equipment->cacheSkill, -1);
    EXPECT_EQ(SoundsPlaying("die"), 1);
    // Runs past the whole 1 s cast, so a release or finish still pending would have shown up.
    Run(1.5);
    EXPECT_TRUE(swing->calls.releases.empty());
    EXPECT_TRUE(swing->calls.finishes.empty());
}

TEST_F(EntityTest, EveryPartOfACharacterBodyDissolvesAndComesBackSolid) {
    for (const char* plan : {"Humanoid", "Brute", "Quadruped", "Round", "Winged"}) {
        SCOPED_TRACE(plan);
        Parts p = MakeKit<Monster>(std::string("Kit ") + plan, plan);
        Frame();
        // Guards the loops below, which would pass without checking a thing on an empty list.
        ASSERT_GT(p.entity->bodys.size(), 3u);
        p.health->SetCurrent(0);
        Run(0.6);
        EXPECT_FALSE(p.entity->modelContainer->activeSelf());
        // Slots the body does not show (hair, skirt) stay as they are.
        for (const eng::Ref<eng::Drawable>& part : p.entity->bodys)
            if (part->gameObject()->activeSelf()) {
                EXPECT_EQ(part->material()->dissolve(), 1) << part->name();
            }
        p.entity->Revive(1, 1, false);
        for (const eng::Ref<eng::Drawable>& part : p.entity->bodys)
            EXPECT_EQ(part->material()->dissolve(), 0);
        // Frozen, every part wears the ice; thawed, its own colour again.
        std::vector<eng::Material*> own;
        // Taken after the revival and right before the freeze, as these are the materials the thaw
        // has to give back.
        for (const eng::Ref<eng::Drawable>& part : p.entity->bodys) own.push_back(part->sharedMaterial());
        p.entity->Freeze(1, 1);
        for (const eng::Ref<eng::Drawable>& part : p.entity->bodys)
            EXPECT_EQ(part->sharedMaterial(), effects->freezeMat.Get());
        Run(1.1);
        for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(p.entity->bodys[i]->sharedMaterial(), own[i]);
        p.entity->gameObject()->SetActive(false);
    }
}

TEST_F(EntityTest, TheDissolveCallbackRunsOnceAfterItsLastFade) {
    Parts p = Make<Monster>("Goblin");
    eng::GameObject* arm = Child(p.entity->modelContainer.Get(), "Arm");
    auto* armRenderer = arm->AddComponent<eng::MeshRenderer>();
    armRenderer->SetSharedMaterial(eng::Material::Create("arm"));
    p.entity->bodys = {p.body, armRenderer};
    Frame();
    int calls = 0;
    // Two bodies mean two fades but a single callback. It is still waiting at 0.45 s and has come
    // by 0.55 s, with both parts fully dissolved.
    p.entity->Dissolve([&] { ++calls; });
    Run(0.45);
    EXPECT_EQ(calls, 0);
    Run(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.body->material()->dissolve(), 1);
    EXPECT_EQ(armRenderer->material()->dissolve(), 1);
    Run(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EntityTest, WithEveryRendererHiddenTheModelStaysShown) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    // With no shown renderer there is nothing to fade, and the hiding that ends a dissolve does
    // not happen, even after twice its usual length.
    p.body->SetShown(false);
    p.health->SetCurrent(0);
    Run(1);
    EXPECT_TRUE(p.entity->modelContainer->activeSelf());
}

TEST_F(EntityTest, ARevivalDuringTheDissolveStaysVisible) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    p.health->SetCurrent(0);
    Run(0.25);
    int revived = 0;
    p.entity->onRevive.AddListener([&] { ++revived; });
    // Revived halfway through the fade. The dissolve already under way must not reach its end, or
    // it would hide the living fighter's model about 0.25 s later.
    p.entity->Revive(1, 1, false);
    Run(1);
    EXPECT_EQ(revived, 1);
    EXPECT_TRUE(p.entity->modelContainer->activeSelf());
    EXPECT_TRUE(p.entity->shadow->activeSelf());
    EXPECT_TRUE(p.entity->uiComponent->activeSelf());
    EXPECT_EQ(p.body->material()->dissolve(), 0);
    EXPECT_TRUE(p.entity->alive());
}

TEST_F(EntityTest, ARevivalAfterDeathShowsTheModelSolidAgain) {
    Parts p = Make<Monster>("Goblin");
    Frame();
    p.health->SetCurrent(0);
    // Unlike the test above, the dissolve has finished here, so revival has to show a hidden model
    // again as well as make it solid.
    Run(1);
    ASSERT_FALSE(p.entity->modelContainer->activeSelf());
    p.entity->Revive(1, 1, false);
    EXPECT_TRUE(p.entity->modelContainer->activeSelf());
    EXPECT_EQ(p.body->material()->dissolve(), 0);
}

TEST_F(EntityTest, RevivalRoundsHalvesToEven) {
    struct Case {
        int max;
        float percentage;
        int expected;
    };
    // The odd maxima give exact halves: 5 x 0.5 = 2.5 goes down to 2 and 7 x 0.5 = 3.5 goes up to
    // 4. Rounding halves up would give 3 for the first, and cutting off the fraction would give 3
    // for the second.
    for (const Case& c : {Case{1005, 0.8f, 804}, Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{100, 1, 100}}) {
        Parts p = Make<Monster>("Goblin");
        // Set before the first frame, so the fighter starts up with these maxima.
        p.health->baseHealth.baseValue = c.max;
        p.mana->baseMana.baseValue = c.max;
        Frame();
        p.health->SetCurrent(0);
        p.entity->Revive(c.percentage, c.percentage, false);
        EXPECT_EQ(p.health->current(), c.expected) << c.max << " x " << c.percentage;
        EXPECT_EQ(p.mana->current(), c.expected) << c.max << " x " << c.percentage;
        p.entity->gameObject()->SetActive(false);
    }
}

TEST_F(EntityTest, CooldownsShrinkWithTheBonusButNeverBelowZero) {
    Parts p = Make<Player>("Hero");
    Frame();
    p.equipment->coolDownReduceBonus = 0.25f;
    // 4 x (1 - 0.25) = 3. With a bonus of 1.5 the same sum gives -2, which is held at 0.
    EXPECT_FLOAT_EQ(p.entity->GetSkillCooldown(4), 3);
    p.equipment->coolDownReduceBonus = 1.5f;
    EXPECT_EQ(p.entity->GetSkillCooldown(4), 0);
}

TEST_F(EntityTest, StartFillsHealthWhateverTheBarSays) {
    Parts p = Make<Monster>("Goblin");
    p.health->spawnFull = false;
    p.mana->spawnFull = false;
    Frame();
    // Health is filled at start even with spawnFull off, while mana obeys the flag and stays at 0.
    EXPECT_EQ(p.health->current(), 100);
    EXPECT_EQ(p.mana->current(), 0);
}

}  // namespace
