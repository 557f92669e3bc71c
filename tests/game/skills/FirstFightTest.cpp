// A fresh player's first fight, headless, with the shipped weapon and monster:
// "Combat" against the first monster of the first island, which answers with
// its own weapon's normal attack.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/entities/monsters/MonsterFixture.h"
#include "game/skills/swords/SwordNormalAttack.h"

namespace {

// Plays out a whole duel frame by frame between a level 1 player and a shipped monster, both
// loaded from the generated asset templates. SetUp registers the asset directory first, since the
// weapon and monster templates are loaded by path after it. FreshPlayer then builds the hero and
// equips the weapon, and the test recasts the hero's first skill until one side falls or time runs
// out, counting health drops on both sides.
class FirstFight : public MonsterTest {
public:
    void SetUp() override {
        MonsterTest::SetUp();
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    // A player of level 1 in every stat, walking the floor, fighting with the
    // shipped "Combat" style.
    Walker FreshPlayer() {
        Walker w;
        w.p = Make<Player>("Hero", {0, 0, 0}, 1, 1);
        eng::GameObject* go = w.p.entity->gameObject();
        go->SetTag("Player");
        go->SetLayer(eng::LayerMask::NameToLayer("Player"));
        w.agent = go->AddComponent<eng::NavMeshAgent>();
        w.movement = go->AddComponent<NavmeshMovement>();
        w.movement->entity = w.p.entity;
        w.movement->agent = w.agent;
        w.p.entity->movement = w.movement;
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/Combat");
        // Fatal gtest assertions need a void function, so a failed load returns early here and the
        // caller's check on the weapon reports it.
        if (tpl == nullptr) return w;
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(go->transform(), false);
        w.p.equipment->Wear(ItemType::FIGHTING, weapon);
        w.p.weapon = weapon;
        return w;
    }
};

TEST_F(FirstFight, CombatKillsAnIslandOneMonsterInAHandfulOfHitsAndTheMonsterFightsBack) {
    Walker hero = FreshPlayer();
    ASSERT_NE(hero.p.weapon, nullptr);
    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/monsters/Bandit");
    ASSERT_NE(tpl, nullptr);
    // Half a turn about y points the monster's +z back at the hero, 1.8 units away at the origin.
    eng::GameObject* go =
        eng::Instantiate(tpl, {0, 0, 1.8f}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto* monster = go->GetComponent<Monster>();
    ASSERT_NE(monster, nullptr);
    monster->moveProbability = 0;
    Frame();
    Frame();
    Health* monsterHealth = monster->health.Get();
    ASSERT_NE(monsterHealth, nullptr);
    Weapon* monsterWeapon = monster->equipment ? monster->equipment->weaponInUse() : nullptr;
    ASSERT_NE(monsterWeapon, nullptr) << "the monster holds its weapon";
    ASSERT_FALSE(monsterWeapon->skills.empty());
    BaseSkill* answer = monsterWeapon->skills[0].Get();
    ASSERT_TRUE(answer->isNormalAttack);

    int hits = 0, taken = 0, last = monsterHealth->current(), heroLast = hero.p.health->current();
    bool answered = false;
    // Stops at the first death or after 30 simulated seconds; on a timeout the monster is still
    // alive and the first expectation below fails.
    for (double t = 0; t < 30 && monster->alive() && hero.p.entity->alive(); t += kFrame) {
        if (hero.p.equipment->castingSkill.Get() == nullptr) hero.p.equipment->CastSkill(0);
        Frame();
        // Compares with the previous frame, so health going 50, 40, 40, 30 counts two hits, and
        // two blows within one frame count as one.
        if (monsterHealth->current() < last) ++hits;
        if (hero.p.health->current() < heroLast) ++taken;
        last = monsterHealth->current();
        heroLast = hero.p.health->current();
        // Latched, because the cast may be over again by the time the loop ends.
        answered = answered || monster->equipment->castingSkill.Get() == answer;
    }
    EXPECT_FALSE(monster->alive());
    EXPECT_TRUE(hero.p.entity->alive());
    EXPECT_GE(hits, 2);
    EXPECT_LE(hits, 7) << "a handful of hits";
    EXPECT_TRUE(answered) << "the monster swings its own normal attack";
    EXPECT_GT(taken, 0) << "and it lands";
    RecordProperty("hits", hits);
    RecordProperty("taken", taken);
}

}  // namespace
