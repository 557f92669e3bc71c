// The shipped weapons' launching skills: each sits on its weapon's template at
// its place in the skill order, with its tuning, payload, sounds and picture
// loading cleanly; and on a shipped island the shooting fruits' attack button
// hurts a monster.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/GameApp.h"
#include "game/entities/monsters/Monster.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/Weapon.h"
#include "game/skills/fruits/DarkBlackHoleSkill.h"
#include "game/skills/fruits/DarkBlackSpiralSkill.h"
#include "game/skills/fruits/DarkBombSkill.h"
#include "game/skills/fruits/DarkRocksSkill.h"
#include "game/skills/fruits/DesertFuneralSkill.h"
#include "game/skills/fruits/DesertSwordSkill.h"
#include "game/skills/fruits/FireBulletsSkill.h"
#include "game/skills/fruits/FireColumnSkill.h"
#include "game/skills/fruits/FlameDestroyerSkill.h"
#include "game/skills/fruits/GlacialEpochSkill.h"
#include "game/skills/fruits/HeavySandSkill.h"
#include "game/skills/fruits/IceSpearsSkill.h"
#include "game/skills/fruits/IceSurgeSkill.h"
#include "game/skills/fruits/RumbleDragonSkill.h"
#include "game/skills/fruits/SandTornadoSkill.h"
#include "game/skills/fruits/SkyBeamSkill.h"
#include "game/skills/fruits/SkyThunderSkill.h"
#include "game/skills/fruits/SmokeBlastSkill.h"
#include "game/skills/fruits/ThunderBombSkill.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/ChasingSkill.h"
#include "game/skills/payloads/DarkBlackHoldObject.h"
#include "game/skills/payloads/DarkBlackSpiralObject.h"
#include "game/skills/payloads/DarkRocksObject.h"
#include "game/skills/payloads/DesertFuneralObject.h"
#include "game/skills/payloads/HeavySandExplode.h"
#include "game/skills/payloads/IceSurgeObject.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/ProjectileSkill.h"
#include "game/skills/payloads/ProjectileToPos.h"
#include "game/skills/payloads/ProjectileToTarget.h"
#include "game/skills/payloads/SkyThunderObject.h"
#include "game/skills/payloads/SmokeProjectile.h"
#include "game/skills/payloads/Throwing.h"
#include "game/skills/payloads/ThrowingSkill.h"
#include "game/skills/payloads/TornadoSkillObject.h"
#include "game/skills/styles/DeadlyShowerSkill.h"
#include "game/skills/swords/AirSlashSkill.h"
#include "game/skills/swords/SkyCycloneSkill.h"
#include "game/skills/swords/SmokeBarrageSkill.h"
#include "game/skills/swords/WhirlwindSkill.h"
#include "game/ui/hud/UIIngame.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// Checks weapon templates straight from the shipped assets, with no island loaded. Load makes a
// live copy of a weapon, and Launches then decides from the skill's concrete kind which references
// must be filled in.
class ShippedLaunchingSkills : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Both asset folders have to be known before the first Load, which finds its templates by
        // relative path.
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    // Returns a fresh copy that the caller must destroy. It is null both when the template is
    // missing and when its object carries no Weapon.
    Weapon* Load(const std::string& file) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/" + file);
        return tpl != nullptr ? eng::Instantiate(tpl)->GetComponent<Weapon>() : nullptr;
    }
    // The payload template a skill launches, and whether it carries what the skill needs.
    static bool Launches(const BaseSkill* skill) {
        // The second argument is a null pointer that carries only the component type to look for.
        // An empty reference gives false before anything is looked up on it.
        auto has = [](const eng::Ref<eng::GameObject>& tpl, auto* kind) {
            using T = std::remove_pointer_t<decltype(kind)>;
            return tpl && tpl->GetComponent<T>() != nullptr;
        };
        // The first kind that matches decides, and a cast to a base also matches every skill
        // derived from it. A skill derived from ChasingSkill or ThrowingSkill is thus settled here
        // and never reaches a branch further down. For area skills the payload must also carry an
        // explosion; testing the component first keeps that lookup off a null pointer.
        if (auto* s = dynamic_cast<const ChasingSkill*>(skill))
            return has(s->chasingSkillTemplate, (Chasing*)nullptr) &&
                   (!s->isAoe || s->chasingSkillTemplate->GetComponent<Chasing>()->explode);
        if (auto* s = dynamic_cast<const ThrowingSkill*>(skill))
            return has(s->throwingSkillTemplate, (Throwing*)nullptr);
        if (auto* s = dynamic_cast<const AirSlashSkill*>(skill))
            return has(s->airSlashTemplate, (ProjectileToPos*)nullptr);
        if (auto* s = dynamic_cast<const WhirlwindSkill*>(skill))
            return has(s->projectileTemplate, (ProjectileToPos*)nullptr);
        if (auto* s = dynamic_cast<const DeadlyShowerSkill*>(skill))
            return has(s->projectileTemplate, (ProjectileToTarget*)nullptr);
        if (auto* s = dynamic_cast<const SmokeBarrageSkill*>(skill))
            return has(s->airSlashTemplate, (SmokeProjectile*)nullptr);
        if (auto* s = dynamic_cast<const SmokeBlastSkill*>(skill))
            return has(s->airSlashTemplate, (SmokeProjectile*)nullptr);
        if (auto* s = dynamic_cast<const SandTornadoSkill*>(skill))
            return has(s->fireColumnTemplate, (TornadoSkillObject*)nullptr);
        if (auto* s = dynamic_cast<const SkyCycloneSkill*>(skill))
            return has(s->fireColumnTemplate, (TornadoSkillObject*)nullptr);
        if (auto* s = dynamic_cast<const FireBulletsSkill*>(skill))
            return has(s->chasingSkillTemplate, (Chasing*)nullptr) && s->burnData;
        if (auto* s = dynamic_cast<const FireColumnSkill*>(skill))
            return has(s->fireColumnTemplate, (TornadoSkillObject*)nullptr);
        // Shared by the three skills that throw this fireball. The component is tested before its
        // explosion is read, so a template without it gives false and not a crash.
        auto fireball = [&](const eng::Ref<eng::GameObject>& tpl) {
            return has(tpl, (FlamdeDestroyerFireball*)nullptr) &&
                   tpl->GetComponent<FlamdeDestroyerFireball>()->explode;
        };
        if (auto* s = dynamic_cast<const DarkBombSkill*>(skill))
            return fireball(s->flamdeDestroyerFireball) && s->footEffectTemplate;
        if (auto* s = dynamic_cast<const FlameDestroyerSkill*>(skill))
            return fireball(s->flamdeDestroyerFireball) && s->burnData;
        if (auto* s = dynamic_cast<const ThunderBombSkill*>(skill))
            return fireball(s->flamdeDestroyerFireball) && s->onHandEffect;
        if (auto* s = dynamic_cast<const DarkBlackHoleSkill*>(skill))
            return has(s->explodeEffectTemplate, (DarkBlackHoldObject*)nullptr) && s->castEffectTemplate;
        // The payload is itself a launcher here, so the template it explodes into is checked as
        // well.
        if (auto* s = dynamic_cast<const DarkBlackSpiralSkill*>(skill))
            return has(s->suckTemplate, (DarkBlackSpiralObject*)nullptr) &&
                   s->suckTemplate->GetComponent<DarkBlackSpiralObject>()->explodeTemplate;
        // The skill needs exactly seven hit times; a list of any other length fails the check.
        if (auto* s = dynamic_cast<const DarkRocksSkill*>(skill))
            return has(s->rockTemplate, (DarkRocksObject*)nullptr) && s->hitTime.size() == 7;
        if (auto* s = dynamic_cast<const DesertFuneralSkill*>(skill))
            return has(s->desertFuneralTemplate, (DesertFuneralObject*)nullptr);
        // No payload component is looked for on this one; an effect and a positive effect time are
        // what it needs.
        if (auto* s = dynamic_cast<const DesertSwordSkill*>(skill)) return s->effect && s->effectTime > 0;
        if (auto* s = dynamic_cast<const HeavySandSkill*>(skill))
            return has(s->explode, (HeavySandExplode*)nullptr);
        if (auto* s = dynamic_cast<const SkyBeamSkill*>(skill))
            return has(s->fireColumnTemplate, (TornadoSkillObject*)nullptr) && s->effectColumn;
        if (auto* s = dynamic_cast<const SkyThunderSkill*>(skill))
            return has(s->skyThunderTemplate, (SkyThunderObject*)nullptr);
        if (auto* s = dynamic_cast<const IceSpearsSkill*>(skill))
            return has(s->chasingSkillTemplate, (Chasing*)nullptr) && s->castingEffectTemplate;
        if (auto* s = dynamic_cast<const IceSurgeSkill*>(skill))
            return has(s->iceEffect, (IceSurgeObject*)nullptr);
        if (auto* s = dynamic_cast<const GlacialEpochSkill*>(skill))
            return has(s->explode, (Explode*)nullptr);
        // A kind without a branch counts as launching nothing, so a new skill in the table below
        // fails until its needs are described here.
        return false;
    }
};

// Each row loads its weapon anew and finds the skill by type name, so rows do not depend on their
// order, and a weapon with several skills is loaded once for each.
TEST_F(ShippedLaunchingSkills, EachSitsOnItsWeaponWithItsTuningPayloadAndPicture) {
    struct Case {
        const char* weapon;
        const char* type;
        bool normalAttack;
    };
    const Case cases[] = {
        {"FlameFruit", "FlameAutoAttack", true},      {"FlameFruit", "BurningBlastSkill", false},
        {"SandFruit", "SandAutoAttack", true},        {"SandFruit", "SandTornadoSkill", false},
        {"SmokeFruit", "SmokeAutoAttack", true},      {"SmokeFruit", "SmokeBlastSkill", false},
        {"RumbleFruit", "RumbleAutoAttack", true},    {"RumbleFruit", "RumbleDragonSkill", false},
        {"BombFruit", "BombAutoAttack", true},        {"BombFruit", "TargetedBombSkill", false},
        {"IceFruit", "IceBirdSkill", false},          {"Cutlass", "AirSlashSkill", false},
        {"DualKatana", "WhirlwindSkill", false},      {"DarkSword", "SmokeBarrageSkill", false},
        {"SharkSaw", "SkyCycloneSkill", false},       {"WaterKungFu", "DeadlyShowerSkill", false},
        {"FlameFruit", "FireBulletsSkill", false},    {"FlameFruit", "FireColumnSkill", false},
        {"FlameFruit", "FlameDestroyerSkill", false}, {"IceFruit", "IceSpearsSkill", false},
        {"IceFruit", "IceSurgeSkill", false},         {"IceFruit", "GlacialEpochSkill", false},
        {"DarkFruit", "DarkRocksSkill", false},       {"DarkFruit", "DarkBlackSpiralSkill", false},
        {"DarkFruit", "DarkBombSkill", false},        {"DarkFruit", "DarkBlackHoleSkill", false},
        {"SandFruit", "DesertSwordSkill", false},     {"SandFruit", "DesertFuneralSkill", false},
        {"SandFruit", "HeavySandSkill", false},       {"RumbleFruit", "SkyBeamSkill", false},
        {"RumbleFruit", "SkyThunderSkill", false},    {"RumbleFruit", "ThunderBombSkill", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + c.type);
        // Cleared before the load, so that errors and warnings raised while loading count against
        // this row.
        log.Clear();
        Weapon* weapon = Load(c.weapon);
        ASSERT_NE(weapon, nullptr);
        const std::vector<BaseSkill*> skills = weapon->SkillsList();
        const BaseSkill* skill = nullptr;
        for (size_t i = 0; i < skills.size(); ++i) {
            // The whole list is checked, not just the skill sought, because casting picks a skill
            // by its id: an id that differs from its position would start the wrong one.
            EXPECT_EQ(skills[i]->skillId, static_cast<int32_t>(i)) << "ids are positions";
            if (skills[i]->TypeName() == c.type) skill = skills[i];
        }
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->isNormalAttack, c.normalAttack);
        // Ties the two facts together both ways: a normal attack has to be first, and any other
        // skill must not be.
        EXPECT_EQ(skill->skillId == 0, c.normalAttack);
        const SkillConfig* config = skill->skillConfig.Get();
        ASSERT_NE(config, nullptr);
        EXPECT_GT(config->percentDamage, 0);
        // Strictly more than 3, for the attacks as well as the other skills.
        EXPECT_GT(config->castRange, 3);
        if (c.normalAttack) {
            EXPECT_EQ(config->manaCost, 0);
            // Zero or below is accepted: the attack has no cooldown of its own to wait for, while
            // the other skills need a positive one.
            EXPECT_LE(config->coolDown, 0);
            EXPECT_TRUE(config->requireTarget) << "the attack walks the player to a far target";
        } else {
            EXPECT_GT(config->manaCost, 0);
            EXPECT_GT(config->coolDown, 0);
            EXPECT_GE(config->levelUnlock, 1);
            // Measured against the first skill of the same weapon, so weapons of different
            // strength need no common threshold.
            EXPECT_GT(config->percentDamage, skills[0]->skillConfig->percentDamage)
                << "harder than the attack";
            EXPECT_NE(skill->castAudio, nullptr);
        }
        EXPECT_NE(skill->impactAudio, nullptr);
        EXPECT_NE(skill->startCastAudio, nullptr);
        EXPECT_TRUE(Launches(skill));
        // Launches has no branch of its own for this kind and accepts it through a base, so its
        // cast effect is checked separately.
        if (auto* dragon = dynamic_cast<const RumbleDragonSkill*>(skill)) {
            EXPECT_NE(dragon->castEffect.Get(), nullptr);
        }
        EXPECT_NE(UIIngame::SkillIcon(skill), nullptr);
        // Read after the icon lookup, so a picture that loads with an error or a warning fails the
        // row too.
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
        // The copy is removed at once, so weapons do not pile up from row to row.
        eng::DestroyImmediate(weapon->gameObject());
    }
}

class ShootingFruitsOnTheIsland : public ShippedIslandTest {};

// One monster serves all five fruits, while each fruit gets a new player. A fruit passes as soon
// as the monster has lost any health within the frames allowed.
TEST_F(ShootingFruitsOnTheIsland, TheAttackButtonOfEachShootingFruitHurtsAMonster) {
    LoadIsland("Island1");
    Frames(2);
    Monster* monster = eng::FindObjectOfType<Monster>();
    ASSERT_NE(monster, nullptr);
    for (const char* fruit : {"Flame Fruit", "Sand Fruit", "Smoke Fruit", "Rumble Fruit", "Bomb Fruit"}) {
        SCOPED_TRACE(fruit);
        // The player is put 3.5 behind the monster along z and half a unit up, the same offset
        // that the loop below restores.
        Player* player = SpawnPlayerTemplate(monster->position() + glm::vec3(0, 0.5f, -3.5f), 5000);
        ASSERT_NE(player, nullptr);
        Frames(2);
        player->inventory->Add(GameDatabase::Instance()->GetItemDataByName(fruit), 1);
        // The item is looked up again after Add because Equip takes the inventory's own entry.
        player->equipment->Equip(player->inventory->HasItem(fruit), false);
        const Weapon* weapon = player->equipment->weaponInUse();
        ASSERT_NE(weapon, nullptr);
        ASSERT_FALSE(weapon->skills.empty());
        // Refilled for each fruit, so the damage done by the one before cannot count for this one.
        monster->health->SetCurrent(monster->health->max());
        const int full = monster->health->current();
        bool hurt = false;
        // At most 256 frames, four seconds at 64 frames a second, so a fruit that does no harm
        // ends in a failed check and not in an endless loop.
        for (int frame = 0; frame < 4 * 64 && !hurt; ++frame) {
            // Kept within reach of the monster as it moves.
            player->transform()->SetPosition(monster->position() + glm::vec3(0, 0.5f, -3.5f));
            player->SetTarget(monster);
            // Asked for again in each frame, like a button held down, so a request refused in one
            // frame is simply repeated in the next.
            player->equipment->CastSkill(0);
            Frame();
            hurt = monster->health->current() < full;
        }
        EXPECT_TRUE(hurt);
        // The player goes before the next one is spawned, so that two never attack the same
        // monster.
        eng::DestroyImmediate(player->gameObject());
        Frames(2);
    }
}

// For each fruit one player casts skills 1 to 4 in turn at a monster that is healed after each
// frame. When the player is gone and time has passed, nothing may be left outside the payload pool
// and no error may stand in the log.
TEST_F(ShootingFruitsOnTheIsland, EveryFruitSkillCastOnMonstersEndsCleanAndBackInThePool) {
    LoadIsland("Island1");
    Frames(2);
    Monster* monster = eng::FindObjectOfType<Monster>();
    ASSERT_NE(monster, nullptr);
    for (const char* fruit : {"Flame Fruit", "Ice Fruit", "Dark Fruit", "Sand Fruit", "Rumble Fruit"}) {
        SCOPED_TRACE(fruit);
        log.Clear();
        Player* player = SpawnPlayerTemplate(monster->position() + glm::vec3(0, 0.5f, -3.5f), 5000);
        ASSERT_NE(player, nullptr);
        Frames(2);
        player->inventory->Add(GameDatabase::Instance()->GetItemDataByName(fruit), 1);
        player->inventory->HasItem(fruit)->item->masteryLevel = 50;  // every skill unlocked
        player->equipment->Equip(player->inventory->HasItem(fruit), false);
        Weapon* weapon = player->equipment->weaponInUse();
        ASSERT_NE(weapon, nullptr);
        // Id 0 is the normal attack, so five skills leave ids 1 to 4 for the loop below.
        ASSERT_EQ(weapon->skills.size(), 5u);
        for (int id = 1; id < 5; ++id) {
            SCOPED_TRACE(id);
            // Health, mana, place and target are restored before each skill, so that none fails
            // because of what the one before it used up or moved.
            monster->health->SetCurrent(monster->health->max());
            player->mana->SetCurrent(player->mana->max());
            player->transform()->SetPosition(monster->position() + glm::vec3(0, 0.5f, -3.5f));
            player->SetTarget(monster);
            // Kept as a pointer, because the phases below tell by identity whether this very skill
            // is being cast or another one.
            const BaseSkill* skill = weapon->skills[static_cast<size_t>(id)].Get();
            // Asked between two normal attacks, it starts when the one under way
            // ends (up to a second, and the landing of the player put down above the ground).
            player->equipment->CastSkill(id);
            // The monster is kept alive to take every skill.
            bool hurt = false;
            auto step = [&] {
                Frame();
                // The loss is remembered before the refill on the next line, which would otherwise
                // wipe out the only trace of it. Once true, the flag stays true for the rest of
                // this skill.
                hurt = hurt || monster->health->current() < monster->health->max();
                monster->health->SetCurrent(monster->health->max());
            };
            // Three bounded phases follow: up to 128 frames for the cast to start, up to 256 for
            // it to end and up to 192 more for the damage. At 64 frames a second that is 2, 4 and
            // 3 seconds.
            int frame = 0;
            for (; frame < 2 * 64 && player->equipment->castingSkill.Get() != skill; ++frame) step();
            ASSERT_EQ(player->equipment->castingSkill.Get(), skill)
                << "ready " << skill->IsReady() << ", mastery " << weapon->masteryLevel->current;
            for (frame = 0; frame < 4 * 64 && player->equipment->castingSkill.Get() == skill; ++frame) step();
            EXPECT_NE(player->equipment->castingSkill.Get(), skill) << "the cast ends";
            // A payload can land after its cast is over, so the wait goes on, but only while
            // nothing has hurt the monster yet.
            for (frame = 0; frame < 3 * 64 && !hurt; ++frame) step();
            EXPECT_TRUE(hurt) << "each skill hurts the monster";
        }
        eng::DestroyImmediate(player->gameObject());
        // Runs on without the caster, so payloads still in flight have to finish and return even
        // though their owner is gone.
        rt->RunFor(6, 1.0 / 64);
        int out = 0;
        // Walks over every object in the runtime, whichever skill made it, so one forgotten effect
        // is enough to fail the fruit.
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && PayloadPool::Get()->IsSpawned(go.get())) ++out;
        EXPECT_EQ(out, 0) << "every payload and effect back in the pool";
        // The message after the check is evaluated only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << log.Lines(eng::LogLevel::Error).front();
    }
}

TEST_F(ShootingFruitsOnTheIsland, TheDarkPassiveStaysOnItsWielderWithTheFruitsSkills) {
    LoadIsland("Island1");
    Frames(2);
    Player* player = SpawnPlayerTemplate({0, 1, 0}, 5000);
    ASSERT_NE(player, nullptr);
    Frames(2);
    player->inventory->Add(GameDatabase::Instance()->GetItemDataByName("Dark Fruit"), 1);
    player->equipment->Equip(player->inventory->HasItem("Dark Fruit"), false);
    ASSERT_NE(player->equipment->weaponInUse(), nullptr);
    EXPECT_EQ(player->equipment->weaponInUse()->skills.size(), 5u);
    // Gives the newly equipped fruit a few frames to put its passive on the player before the
    // first count.
    Frames(3);
    auto passives = [&] {
        int n = 0;
        // The passive is recognised by its resource path, as the test holds no pointer to the
        // shipped data. Entries without data are skipped before the path is read.
        for (const StatusEffect& e : player->statusEffectHandler->statusEffects)
            n += e.data && e.data->ResourcePath() == "Resources/StatusEffects/DarkFruitPassive";
        return n;
    };
    EXPECT_EQ(passives(), 1) << "from the start";
    // The death is given two frames before the revival, and the revival two more before the count.
    // Expecting exactly one shows both that the passive came back and that it was not added twice.
    player->health->SetCurrent(0);
    Frames(2);
    player->Revive(1, 1, true);
    Frames(2);
    EXPECT_EQ(passives(), 1) << "again after the revival";
}

}  // namespace
