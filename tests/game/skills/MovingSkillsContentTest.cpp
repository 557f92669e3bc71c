// The shipped skills that carry their caster, on the shipped weapons: each
// loads cleanly, hurts a target when the player, a monster or a rival fighter
// casts it, and a while after many casts nothing of theirs is left out of the
// effect pool and no tween of theirs runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/GameApp.h"
#include "game/items/Weapon.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/ui/hud/UIIngame.h"

namespace {

// Uses the flat floor and still fighters of the moving-skill fixture, but takes the skills from
// the item templates instead of configuring them, so the shipped numbers and effects are what is
// tested.
class MovingSkillsContent : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    // The weapon made from its item template, worn and in use, at full mastery.
    Weapon* Hold(const Walker& w, const std::string& file, ItemType type) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/" + file);
        // A missing template comes back as null, which the test asserts on with the weapon's name
        // in the trace.
        if (tpl == nullptr) return nullptr;
        Weapon* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(w.p.entity->transform(), false);
        weapon->masteryLevel->current = weapon->masteryLevel->max;
        w.p.equipment->Wear(type, weapon);
        // Wearing fills the slot and this puts that slot in use. Both are needed, since casts go
        // to the weapon in use.
        w.p.equipment->ChangeWeapon(type);
        return weapon;
    }
};

// Twelve skills, three kinds of caster and two rounds make 72 casts. Each must hurt its target,
// while the leftovers are counted once at the end, over everything the whole run put out.
TEST_F(MovingSkillsContent, EverySkillHurtsItsTargetForEveryKindOfCasterAndLeavesNothingOut) {
    struct Held {
        const char* file;
        ItemType type;
        std::vector<const char*> skills;
    };
    const Held weapons[] = {
        {"Combat", ItemType::FIGHTING, {"QuickTackleSkill"}},
        {"DarkStep", ItemType::FIGHTING, {"FlyingKickSkill"}},
        {"Electric", ItemType::FIGHTING, {"ElectricTackleSkill", "ElectricStomeSkill"}},
        {"Superhuman", ItemType::FIGHTING, {"ConquerorGunSkill", "BeastOwlPounceSkill"}},
        {"WaterKungFu", ItemType::FIGHTING, {"HeavyWaterPunchSkill"}},
        {"Jitte", ItemType::SWORD, {"ProficientImpaleSkill", "QuietRushSkill"}},
        {"DarkSword", ItemType::SWORD, {"SmokeApparitionSkill"}},
        {"TwinHooks", ItemType::SWORD, {"TwinHooksSkill", "ShamingSlashSkill"}},
    };
    int casts = 0;
    for (const Held& held : weapons) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(held.file) + " in the hands of a " + Name(kind));
            Walker w = MakeCaster(kind);
            // A pool this deep keeps the repeated casts from being refused for want of mana.
            w.p.mana->baseMana = {100000, 0};
            Parts target = MakeVictim(kind, "Target", {0, 0, 3});
            Settle();
            // Cleared after the fighters have settled, so the log checks below cover only the
            // weapon's loading and its casts.
            log.Clear();
            Weapon* weapon = Hold(w, held.file, held.type);
            ASSERT_NE(weapon, nullptr);
            for (const char* type : held.skills) {
                BaseSkill* skill = nullptr;
                for (BaseSkill* s : weapon->SkillsList())
                    if (s->TypeName() == type) skill = s;
                ASSERT_NE(skill, nullptr) << type;
                EXPECT_NE(skill->skillConfig.Get(), nullptr) << type;
                // The release has to fall strictly before the end of the cast, or the cast could
                // be over before its blow.
                EXPECT_GT(skill->castTime, skill->releaseDamageTime) << type;
                EXPECT_NE(UIIngame::SkillIcon(skill), nullptr) << type;
                for (int round = 0; round < 2; ++round) {
                    SCOPED_TRACE(type);
                    // The last cast may have carried the caster away and moved the target, so each
                    // round starts again from the same places: caster at the origin facing +z,
                    // target three units ahead.
                    w.movement->Warp({0, 0, 0});
                    w.p.entity->transform()->SetRotation(glm::quat(1, 0, 0, 0));
                    target.entity->transform()->SetPosition({0, 0, 3});
                    w.p.entity->SetTarget(target.entity);
                    // Without this the second round would meet the cooldown left by the first.
                    skill->coolDownEnd = 0;
                    Frame();
                    const int before = target.health->current();
                    if (kind == Kind::Player) {
                        w.p.equipment->CastSkill(skill->skillId);
                    } else {
                        // Subtracting the start of the list turns the found entry into its index,
                        // so the third skill gives 2, whatever its skillId is.
                        w.p.equipment->currentSkill = static_cast<int32_t>(
                            std::find_if(weapon->skills.begin(), weapon->skills.end(),
                                         [skill](const eng::Ref<BaseSkill>& r) { return r.Get() == skill; }) -
                            weapon->skills.begin());
                        w.p.equipment->CastSkill();
                    }
                    ASSERT_EQ(w.p.equipment->castingSkill.Get(), skill);
                    ++casts;
                    // The player's automatic attack stays out of the reckoning.
                    auto* player = dynamic_cast<Player*>(w.p.entity);
                    // Limited to 256 frames, so a cast that never ends fails the check below
                    // instead of hanging the test.
                    for (int i = 0; i < 4 * 64 && Casting(w); ++i) {
                        if (player != nullptr) player->autoAttack = false;
                        Frame();
                    }
                    for (int i = 0; i < 40; ++i) {  // a hook's second hit, a landing
                        if (player != nullptr) player->autoAttack = false;
                        Frame();
                    }
                    EXPECT_FALSE(Casting(w));
                    // Health is compared over the whole cast and the 40 frames after it, so it
                    // does not matter when the blow lands or how many there are.
                    EXPECT_GT(before - target.health->current(), 0) << "the target is hurt";
                }
            }
            EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
            EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
            eng::DestroyImmediate(w.p.entity->gameObject());
            eng::DestroyImmediate(target.entity->gameObject());
        }
    }
    // A floor under the 72 expected casts, so that a table cut short cannot pass by testing
    // little.
    EXPECT_GE(casts, 50);
    Frames(10 * 64);
    int out = 0;
    // Goes through each object of the runtime because the fixture's own count covers only
    // templates made by the test, and these effects come from the shipped assets.
    for (const auto& go : rt->objects)
        if (go && !go->IsDestroyed() && pool->IsSpawned(go.get())) {
            ++out;
            ADD_FAILURE() << go->name() << " is still out of the pool";
        }
    EXPECT_EQ(out, 0);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0);
}

}  // namespace
