// Rival fighters on a flat island: the roll, the hunting cycle from area to
// quest giver to the next area and on to the gate and back as a new fighter,
// the rule of free monsters only, the pauses, death and stun.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/data/FakePlayerData.h"
#include "game/data/GameConstant.h"
#include "game/entities/monsters/MonsterFixture.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/PoolManagerMy.h"
#include "game/items/CharacterSkin.h"
#include "game/items/Inventory.h"
#include "game/items/Weapon.h"
#include "game/skills/swords/SwordNormalAttack.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"

namespace {

// A normal attack that hits the caster's target when it releases.
class StrikingSkill : public RecordingSkill {
    ENG_TYPE(StrikingSkill, RecordingSkill)
public:
    template <class V>
    void Visit(V& v) {
        RecordingSkill::Visit(v);
    }
    void StartReleaseDamage() override {
        RecordingSkill::StartReleaseDamage();
        Entity* owner = caster.Get();
        if (owner != nullptr && owner->target && owner->combat)
            owner->combat->DealDamageAt(owner->target.Get(), 1, 0, 0);
    }
};

// The island: respawn point south, the quest giver west, the gate east, two
// camps of three weak monsters north and the boss's area far north.
class FakePlayerTest : public MonsterTest {
public:
    void SetUp() override {
        MonsterTest::SetUp();
        data = std::make_unique<FakePlayerData>();
        data->playerNames = {"Ada", "Bo", "Cy"};
        data->minLevel = 10;
        data->maxLevel = 20;
        eng::GameObject* root = eng::GameObject::Create("Island");
        map = root->AddComponent<Map>();
        map->index = 1;
        map->fakePlayerData = data.get();
        map->respawnTransfrom = Place(root, "Respawn", {0, 0, -25})->transform();
        map->ncpQuest = Place(root, "Quest", {-25, 0, -20})->transform();
        map->teleportGate = Place(root, "Gate", {25, 0, -20})->transform();
        map->respawnTransfrom->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        weak = Stat(1, 2, 1);
        weak->deathTime = 0.5f;
        weak->respawnTime = 1;
        areaA = Camp(root, "A", {-12, 0, 12});
        areaB = Camp(root, "B", {12, 0, 12});
        boss = Camp(root, "Boss", {0, 0, 35});
        boss->isBossArea = true;
        map->monterAreas = {{"A", areaA}, {"B", areaB}, {"Boss", boss}};
    }
    eng::GameObject* Place(eng::GameObject* parent, const std::string& name, glm::vec3 at) {
        eng::GameObject* go = Child(parent, name);
        go->transform()->SetPosition(at);
        return go;
    }
    MonsterArea* Camp(eng::GameObject* root, const std::string& name, glm::vec3 at) {
        MonsterArea* area = Place(root, name, at)->AddComponent<MonsterArea>();
        for (int i = 0; i < 3; ++i) {
            MonsterParts m = MakeMonster(name + std::to_string(i), at + glm::vec3(i * 2.0f - 2, 0, 0), weak);
            m.monster->moveProbability = 0;
            area->monsters.emplace_back(m.monster);
            monsters.push_back(m);
        }
        return area;
    }

    struct Fighter : Walker {
        FakePlayer* rival = nullptr;
        StrikingSkill* strike = nullptr;
    };
    // A rival fighter as the game manager spawns it: at its area, with the map
    // and the area set, and its kill count joined to its combat's kill event.
    Fighter MakeRival(MonsterArea* area) {
        Fighter f;
        f.p = Make<FakePlayer>("Rival", area->transform()->position() + glm::vec3(0, 0, -4));
        f.rival = static_cast<FakePlayer*>(f.p.entity);
        f.rival->map = map;
        f.rival->currentArea = area;
        f.rival->stayNpcTime = 2;
        f.rival->stayAtTeleportGateTime = 4;
        f.rival->nameTxt = Child(f.p.entity->uiComponent.Get(), "Name")->AddComponent<eng::Label>();
        f.p.combat->onKilledEnemy.AddPersistentListener(f.rival, "OnKilledEnemy");
        Equip(f, 2.5f, 0.4f);
        eng::DestroyImmediate(f.attack);
        auto config = std::make_unique<SkillConfig>();
        config->castRange = 2.5f;
        f.strike = f.p.weapon->gameObject()->AddComponent<StrikingSkill>();
        f.strike->skillId = 0;
        f.strike->skillConfig = config.get();
        f.strike->castTime = 0.4f;
        f.strike->releaseDamageTime = 0.5f;
        f.strike->isNormalAttack = true;
        f.strike->autoAttack = false;
        f.attack = f.strike;
        configs.push_back(std::move(config));
        return f;
    }

    // Lingering at the quest giver for good: the fighter stays idle where it is.
    static void HoldIdle(FakePlayer& r) {
        r.behavior = FakePlayerBehaviour::FIND_NPC;
        r.stayInNpcPlace = true;
        r.exitNpcTime = 1e9;
    }

    std::unique_ptr<FakePlayerData> data;
    Map* map = nullptr;
    MonsterStat* weak = nullptr;
    MonsterArea* areaA = nullptr;
    MonsterArea* areaB = nullptr;
    MonsterArea* boss = nullptr;
    std::vector<MonsterParts> monsters;
};

TEST_F(FakePlayerTest, RollGivesAKillGoalAPlayTimeALevelANameAndEqualStatsWithHugeHealth) {
    Fighter f = MakeRival(areaA);
    Frame();
    FakePlayer& r = *f.rival;
    EXPECT_TRUE(r.setupDone);
    std::set<std::string> names;
    std::set<int> goals;
    for (int i = 0; i < 200; ++i) {
        if (i > 0) r.SetUp();
        SCOPED_TRACE(i);
        EXPECT_GE(r.numOfEnemyBeKillForDone, 5);
        EXPECT_LE(r.numOfEnemyBeKillForDone, 9);
        goals.insert(static_cast<int>(r.numOfEnemyBeKillForDone));
        // The default bounds come in the order 300 (max) and 600 (min).
        EXPECT_GE(r.playOnThisIsLandTime, 300);
        EXPECT_LE(r.playOnThisIsLandTime, 600);
        if (i > 0) {
            EXPECT_EQ(r.playedTime, 0);
        }
        const int level = f.p.level->current;
        EXPECT_GE(level, 10);
        EXPECT_LT(level, 20);
        for (int stat : {f.p.level->baseMeleeLevel, f.p.level->baseSwordLevel, f.p.level->baseFruitLevel,
                         f.p.level->baseDefenseLevel})
            EXPECT_EQ(stat, level);
        EXPECT_EQ(f.p.health->current(), FakePlayer::kHealth);
        EXPECT_EQ(f.p.health->max(), FakePlayer::kHealth);
        names.insert(r.nameTxt->text());
    }
    EXPECT_EQ(goals, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(names, (std::set<std::string>{"Ada", "Bo", "Cy"}));
}

// Hunts area A to its goal, visits the quest giver, hunts area B; once its
// time is up it walks to the gate, vanishes, and comes back newly rolled at
// the respawn point to hunt the area after B.
TEST_F(FakePlayerTest, HuntingCycleRunsFromTheRollToTheGateAndBackAsANewFighter) {
    Fighter f = MakeRival(areaA);
    Frame();
    FakePlayer& r = *f.rival;
    r.playOnThisIsLandTime = 1e6f;
    const float dt = 1.0f / 32;
    auto runUntil = [&](auto done, double seconds) {
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            Frames(1, dt);
            // Whatever it hunts is a normal area's monster that nobody else engaged.
            if (Entity* hunted = r.target.Get()) {
                EXPECT_NE(dynamic_cast<Monster*>(hunted), nullptr);
            }
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return r.behavior == FakePlayerBehaviour::FIND_NPC; }, 90));
    EXPECT_EQ(r.killedMonstersInArea, 0);
    EXPECT_EQ(r.currentArea.Get(), areaA);
    ASSERT_TRUE(runUntil([&] { return r.stayInNpcPlace; }, 30));
    EXPECT_LT(Flat(r.position(), map->ncpQuest->position()), 3.3f);
    const double arrived = eng::Time::time();
    ASSERT_TRUE(runUntil([&] { return r.behavior == FakePlayerBehaviour::ATTACK_MONSTER; }, 5));
    const double stayed = eng::Time::time() - arrived;
    EXPECT_GE(stayed, 1.0 - 0.2);
    EXPECT_LE(stayed, 2.0 + 0.2);
    EXPECT_EQ(r.currentArea.Get(), areaB);

    // The time on the island is used up: the end of this hunt leads to the gate.
    r.playOnThisIsLandTime = 0;
    ASSERT_TRUE(runUntil([&] { return r.behavior == FakePlayerBehaviour::MOVE_ANOTHER_ISLAND; }, 90));
    ASSERT_TRUE(runUntil([&] { return r.stayTeleportGatePlace; }, 30));
    EXPECT_LT(Flat(r.position(), map->teleportGate->position()), 0.5f);
    EXPECT_FALSE(r.modelContainer->activeSelf());
    EXPECT_FALSE(r.shadow->activeSelf());
    EXPECT_FALSE(r.uiComponent->activeSelf());
    const double gone = eng::Time::time();
    ASSERT_TRUE(runUntil([&] { return r.behavior == FakePlayerBehaviour::ATTACK_MONSTER; }, 6));
    const double away = eng::Time::time() - gone;
    EXPECT_GE(away, 2.0 - 0.2);
    EXPECT_LE(away, 4.0 + 0.2);
    EXPECT_TRUE(r.modelContainer->activeSelf());
    EXPECT_TRUE(r.uiComponent->activeSelf());
    EXPECT_LT(Flat(r.position(), map->respawnTransfrom->position()), 0.1f);
    EXPECT_EQ(r.playedTime, 0);
    EXPECT_GE(r.playOnThisIsLandTime, 300);
    EXPECT_EQ(r.currentArea.Get(), areaA);
}

TEST_F(FakePlayerTest, NeverTakesAMonsterThatHasATargetAndLooksElsewhereWhenNoneIsFree) {
    Walker player = MakeFighter<Player>("Player", {-12, 0, 20});
    Fighter f = MakeRival(areaA);
    Frame();
    // Two of A's monsters are busy with the player.
    for (int i = 0; i < 2; ++i) monsters[static_cast<size_t>(i)].monster->SetTarget(player.p.entity);
    Frames(10);
    EXPECT_EQ(f.rival->target.Get(), monsters[2].monster);
    // With every monster of A busy or dead, the fighter moves on to another normal area.
    f.rival->SetTarget(nullptr);
    monsters[2].monster->SetTarget(player.p.entity);
    Frames(10);
    EXPECT_NE(f.rival->currentArea.Get(), boss);
    for (int i = 0; i < 40 && f.rival->currentArea.Get() == areaA; ++i) Frames(5);
    EXPECT_EQ(f.rival->currentArea.Get(), areaB);
    Frames(10);
    Monster* taken = dynamic_cast<Monster*>(f.rival->target.Get());
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(std::find_if(areaB->monsters.begin(), areaB->monsters.end(),
                           [&](const eng::Ref<Monster>& m) { return m.Get() == taken; }),
              areaB->monsters.end());
}

// A rival with the shortest normal attack of the shipped weapons (Combat's
// cone strike, range 2.2) walks up to monsters from slim to boss-sized and
// lands its blow on each: where the walk stops and where the blow reaches
// are both measured to the monster's body, not to its centre.
TEST_F(FakePlayerTest, WalksIntoReachAndHitsMonstersOfEverySize) {
    MonsterStat* sturdy = Stat(1, 2, 100000);
    const float radii[] = {0.3f, 0.69f, 1.2f, 1.6f};
    for (size_t i = 0; i < std::size(radii); ++i) {
        const float radius = radii[i];
        SCOPED_TRACE(radius);
        const glm::vec3 at(-27.0f + 18.0f * static_cast<float>(i), 0, -6);
        MonsterArea* lone = Place(eng::GameObject::Create("Lone"), "Camp", at)->AddComponent<MonsterArea>();
        MonsterParts m = MakeMonster("Size", at, sturdy);
        m.monster->moveProbability = 0;
        const float height = std::max(2.0f, 2.6f * radius);
        m.p.entity->col->SetRadius(radius);
        m.p.entity->col->SetHeight(height);
        m.p.entity->col->SetCenter({0, height / 2, 0});
        lone->monsters.emplace_back(m.monster);
        Fighter f = MakeRival(lone);
        eng::DestroyImmediate(f.strike);
        auto config = std::make_unique<SkillConfig>();
        config->castRange = 2.2f;
        config->percentDamage = 1;
        auto* punch = f.p.weapon->gameObject()->AddComponent<SwordNormalAttack>();
        punch->skillConfig = config.get();
        punch->isNormalAttack = true;
        punch->castTime = 0.8f;
        punch->releaseDamageTime = 0.56f;
        punch->affectedAngle = 100;
        punch->interactLayer = eng::LayerMask::GetMask({"Monster"});
        configs.push_back(std::move(config));
        Frame();
        ASSERT_TRUE(RunUntil([&] { return f.rival->target.Get() == m.monster; }, 1));
        EXPECT_TRUE(RunUntil([&] { return !m.p.health->IsFull(); }, 8)) << "stood short of its target";
        eng::DestroyImmediate(f.rival->gameObject());
        eng::DestroyImmediate(m.monster->gameObject());
    }
}

TEST_F(FakePlayerTest, StandsStillWhilePausedOrWhileTheEffectPoolIsMissing) {
    Fighter f = MakeRival(areaA);
    Frame();
    Frames(20);
    ASSERT_GT(f.rival->playedTime, 0);
    // As the game manager's clear does.
    f.rival->forcePause = true;
    const float played = f.rival->playedTime;
    const PlayerState state = f.rival->state;
    const Entity* hunted = f.rival->target.Get();
    // A walk already given to its agent ends; no new one starts.
    Frames(64 * 4);
    const glm::vec3 at = f.rival->position();
    Frames(64 * 2);
    EXPECT_EQ(f.rival->playedTime, played);
    EXPECT_EQ(f.rival->state, state);
    EXPECT_EQ(f.rival->target.Get(), hunted);
    EXPECT_LT(glm::distance(f.rival->position(), at), 0.01f);
    f.rival->forcePause = false;
    PoolManagerMy::DestroyAll();
    Frames(64);
    EXPECT_EQ(f.rival->playedTime, played);
    PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
    Frames(64);
    EXPECT_GT(f.rival->playedTime, played + 0.9f);
}

// A stun that outlasts the death is gone once the fighter is back.
TEST_F(FakePlayerTest, DeathWhileWalkingRevivesAtOnceAndDeathWhileIdleAfterDeathTime) {
    struct Case {
        const char* name;
        PlayerState when;
        double backAtVillage;  // seconds after the death was noticed
        float stun;            // seconds of a stun given with the killing blow
    };
    for (const Case& c : {Case{"walking", PlayerState::MOVING, 0, 0}, Case{"idle", PlayerState::IDLE, 3, 0},
                          Case{"walking stunned", PlayerState::MOVING, 0, 100},
                          Case{"idle stunned", PlayerState::IDLE, 3, 100}}) {
        SCOPED_TRACE(c.name);
        Fighter f = MakeRival(areaA);
        Frame();
        FakePlayer& r = *f.rival;
        if (c.when == PlayerState::MOVING) {
            ASSERT_TRUE(RunUntil([&] { return r.state == PlayerState::MOVING; }, 5));
        } else {
            HoldIdle(r);
            ASSERT_TRUE(RunUntil(
                [&] { return r.state == PlayerState::IDLE && eng::Time::frameCount() % 5 == 4; }, 2));
        }
        if (c.stun > 0) r.Stun(c.stun);
        f.p.health->SetCurrent(0);
        ASSERT_TRUE(RunUntil([&] { return r.state == PlayerState::DEAD; }, 1));
        const double died = eng::Time::time();
        const glm::vec3 village = map->respawnTransfrom->position();
        if (c.backAtVillage == 0) {
            EXPECT_LT(Flat(r.position(), village), 0.1f);
            EXPECT_TRUE(f.p.health->IsFull());
        } else {
            EXPECT_GT(Flat(r.position(), village), 5.0f);
            ASSERT_TRUE(RunUntil([&] { return eng::Time::time() > died + c.backAtVillage - 0.1; }, 4));
            EXPECT_EQ(f.p.health->current(), 0);
            Frames(10);
            EXPECT_LT(Flat(r.position(), village), 0.1f);
            EXPECT_TRUE(f.p.health->IsFull());
        }
        // Playing again after death time + respawn time.
        ASSERT_TRUE(RunUntil([&] { return eng::Time::time() > died + 6 - 0.1; }, 7));
        EXPECT_EQ(r.state, PlayerState::DEAD);
        Frames(10);
        EXPECT_NE(r.state, PlayerState::DEAD);
        EXPECT_NE(r.state, PlayerState::STUNNED);
        eng::DestroyImmediate(r.gameObject());
    }
}

TEST_F(FakePlayerTest, StunnedWhileIdleResumesOnceStunAndFreezeHaveEnded) {
    Fighter f = MakeRival(areaA);
    Frame();
    HoldIdle(*f.rival);
    Frames(10);
    ASSERT_EQ(f.rival->state, PlayerState::IDLE);
    f.rival->Stun(1);
    f.rival->Freeze(2, 1);
    Frames(10);
    EXPECT_EQ(f.rival->state, PlayerState::STUNNED);
    RunUntil([] { return eng::Time::time() > 1.5; }, 2);
    EXPECT_EQ(f.rival->state, PlayerState::STUNNED);
    RunUntil([] { return eng::Time::time() > 2.3; }, 2);
    EXPECT_NE(f.rival->state, PlayerState::STUNNED);
}

// The shipped fighter template rolled from Island1's data: it wears the rolled
// hat, coat and weapon (the weapon at the rolled level, its skills loaded)
// and one of the data's skins, and rolls anew when it comes back.
class ShippedFighter : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        PoolManagerMy::Create(GameConstant::GAMEEFFECT_POOL);
        eng::GameObject* root = eng::GameObject::Create("Island");
        map = root->AddComponent<Map>();
        map->index = 1;
        map->respawnTransfrom = root->transform();
        data = eng::Resources::Load<FakePlayerData>("FakePlayers/Island1");
        ASSERT_NE(data, nullptr);
        map->fakePlayerData = data;
    }
    FakePlayer* Spawn() {
        auto* tpl = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/FakePlayer"));
        EXPECT_NE(tpl, nullptr);
        if (tpl == nullptr) return nullptr;
        FakePlayer* f = eng::Instantiate(tpl, map->transform())->GetComponent<FakePlayer>();
        f->map = map;
        Frame();
        return f;
    }
    template <class T>
    static bool Among(const std::vector<eng::Ref<T>>& list, const T* x) {
        return std::any_of(list.begin(), list.end(), [x](const eng::Ref<T>& r) { return r.Get() == x; });
    }
    // Checks what the fighter wears against its data.
    void ExpectDressed(FakePlayer& f) {
        Inventory* bag = f.inventory.Get();
        ASSERT_NE(bag, nullptr);
        ASSERT_EQ(bag->slots.size(), 3u);
        for (const auto& slot : bag->slots) EXPECT_TRUE(slot->equiping) << slot->item->data->itemName;
        EXPECT_TRUE(Among(data->hats, bag->slots[0]->item->data.Get()));
        EXPECT_EQ(bag->slots[0]->item->masteryLevel, 0);
        EXPECT_TRUE(Among(data->coats, bag->slots[1]->item->data.Get()));
        EXPECT_EQ(bag->slots[1]->item->masteryLevel, 0);
        const ItemData* weapon = bag->slots[2]->item->data.Get();
        EXPECT_TRUE(Among(data->weapon, weapon));
        EXPECT_EQ(bag->slots[2]->item->masteryLevel, f.level->current);
        EXPECT_EQ(f.equipment->weaponTypeInUse, weapon->itemType);
        ASSERT_NE(f.equipment->weaponInUse(), nullptr);
        EXPECT_FALSE(f.equipment->weaponInUse()->skills.empty());
        const CharacterSkin* look = f.skin.Get();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(Among(data->skins, look->equipingData.Get()));
        EXPECT_GE(f.level->current, data->minLevel);
        EXPECT_LT(f.level->current, data->maxLevel);
        EXPECT_FALSE(f.nameTxt->text().empty());
    }

    Map* map = nullptr;
    FakePlayerData* data = nullptr;
};

TEST_F(ShippedFighter, WearsItsRolledHatCoatWeaponAndSkinAndRollsAnewOnItsReturn) {
    FakePlayer* f = Spawn();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->setupDone);
    ExpectDressed(*f);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        f->ExitIsland();
        EXPECT_FALSE(f->modelContainer->activeSelf());
        f->ComeToIsland();
        EXPECT_TRUE(f->modelContainer->activeSelf());
        ExpectDressed(*f);
    }
}

TEST_F(ShippedFighter, DataWithoutWeaponsIsLoggedAndTheFighterGoesUnarmed) {
    auto unarmed = std::make_unique<FakePlayerData>();
    unarmed->hats = data->hats;
    unarmed->coats = data->coats;
    unarmed->skins = data->skins;
    unarmed->playerNames = data->playerNames;
    unarmed->minLevel = data->minLevel;
    unarmed->maxLevel = data->maxLevel;
    map->fakePlayerData = unarmed.get();
    FakePlayer* f = Spawn();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->setupDone);
    EXPECT_EQ(f->equipment->weaponInUse(), nullptr);
    EXPECT_TRUE(log.ContainsAt(
        eng::LogLevel::Error,
        f->gameObject()->name() + ": the rival fighters' data has no weapon; the fighter gets none"));
    // It still looks for a monster, and says why it cannot fight one.
    MonsterArea* camp = eng::GameObject::Create("Camp")->AddComponent<MonsterArea>();
    Monster* monster = eng::GameObject::Create("Bandit")->AddComponent<Monster>();
    monster->health = monster->gameObject()->AddComponent<Health>();
    camp->monsters.emplace_back(monster);
    map->monterAreas = {{"Camp", camp}};
    Frames(30);
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Error, f->gameObject()->name() + " has no skills to attack with."));
}

}  // namespace
