// The rubber and chop fruits as shipped: every skill and both normal attacks
// load cleanly and hurt a target when the player, a monster or a rival
// fighter casts them, and a while after many casts nothing of theirs is left
// out of the effect pool and no tween of theirs runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/kit/Body.h"
#include "engine/tween/Tweens.h"
#include "game/GameApp.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/ui/hud/UIIngame.h"

namespace {

class LimbSkillsContent : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    // The fruit worn as an owned item, so the fighter plays the fruit's own
    // clips: the rubber fists come at the attack clip's punch events.
    Weapon* Hold(const Walker& w, const std::string& file) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/" + file);
        auto* data = eng::Resources::LoadAsset<ItemData>("Resources/ItemData/Fruit/" + file);
        if (tpl == nullptr || data == nullptr) return nullptr;
        Weapon* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->item = std::make_shared<Item>(data, weapon->masteryLevel->max, 0);
        weapon->transform()->SetParent(w.p.entity->transform(), false);
        weapon->masteryLevel->current = weapon->masteryLevel->max;
        w.p.equipment->Wear(ItemType::FRUIT, weapon);
        w.p.equipment->ChangeWeapon(ItemType::FRUIT);
        return weapon;
    }
    // A model of the game's body plan, playing the fighter's clips: its
    // hands are where the fists stretch from and its foot swings the smash.
    static void GiveModel(const Walker& w) {
        auto* plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/Humanoid");
        ASSERT_NE(plan, nullptr);
        eng::Body* body = eng::Body::Create(plan, w.p.entity->modelContainer->transform(), "Kit");
        w.p.animator->animators = {body->GetComponent<eng::Animator>()};
        w.p.equipment->rightHandWeapon = body->Anchor("RightHandItem");
        w.p.equipment->leftHandWeapon = body->Anchor("LeftHandItem");
        w.p.equipment->leftFootTransfrom = body->Anchor("LeftFootAnchor");
    }
};

TEST_F(LimbSkillsContent, EverySkillHurtsItsTargetForEveryKindOfCasterAndLeavesNothingOut) {
    struct Aimed {
        const char* type;
        float distance;  // where the target stands ahead
        // Lands at random points around the caster: may miss in a round.
        bool scattered = false;
    };
    struct Held {
        const char* file;
        std::vector<Aimed> skills;
    };
    const Held fruits[] = {
        {"RubberFruit",
         {{"RubberAutoAttack", 2.5f},
          {"CannonSkill", 3},
          {"RushSkill", 2},
          {"SmashSkill", 2},
          {"RubberElepantGun", 3}}},
        {"ChopFruit",
         {{"ChopAutoAttack", 3}, {"ChopCallCanon", 3}, {"ChopFury", 6, true}, {"ChopTornado", 4}}},
    };
    int casts = 0;
    for (const Held& held : fruits) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(held.file) + " in the hands of a " + Name(kind));
            Walker w = MakeCaster(kind);
            GiveModel(w);
            w.p.mana->baseMana = {100000, 0};
            Parts target = MakeVictim(kind, "Target", {0, 0, 3});
            Settle();
            log.Clear();
            Weapon* weapon = Hold(w, held.file);
            ASSERT_NE(weapon, nullptr);
            for (const Aimed& aimed : held.skills) {
                BaseSkill* skill = nullptr;
                for (BaseSkill* s : weapon->SkillsList())
                    if (s->TypeName() == aimed.type) skill = s;
                ASSERT_NE(skill, nullptr) << aimed.type;
                EXPECT_NE(skill->skillConfig.Get(), nullptr) << aimed.type;
                EXPECT_NE(UIIngame::SkillIcon(skill), nullptr) << aimed.type;
                int hurt = 0;
                for (int round = 0; round < 3; ++round) {
                    SCOPED_TRACE(aimed.type);
                    w.movement->Warp({0, 0, 0});
                    w.p.entity->transform()->SetRotation(glm::quat(1, 0, 0, 0));
                    target.entity->transform()->SetPosition({0, 0, aimed.distance});
                    w.p.entity->SetTarget(target.entity);
                    skill->coolDownEnd = 0;
                    Frame();
                    const int before = target.health->current();
                    Cast(w, skill->skillId);
                    ASSERT_EQ(w.p.equipment->castingSkill.Get(), skill);
                    ++casts;
                    auto* player = dynamic_cast<Player*>(w.p.entity);
                    for (int i = 0; i < 4 * 64 && Casting(w); ++i) {
                        if (player != nullptr) player->autoAttack = false;
                        Frame();
                    }
                    // Shells, bombs and hands still on their way.
                    for (int i = 0; i < 3 * 64; ++i) {
                        if (player != nullptr) player->autoAttack = false;
                        Frame();
                    }
                    if (before > target.health->current()) ++hurt;
                }
                EXPECT_GE(hurt, aimed.scattered ? 1 : 3) << aimed.type << ": rounds that hurt";
            }
            EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
            EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty())
                << log.Lines(eng::LogLevel::Warning).front();
            eng::DestroyImmediate(w.p.entity->gameObject());
            eng::DestroyImmediate(target.entity->gameObject());
        }
    }
    EXPECT_GE(casts, 50);
    Frames(10 * 64);
    int out = 0;
    for (const auto& go : rt->objects)
        if (go && !go->IsDestroyed() && pool->IsSpawned(go.get())) {
            ++out;
            ADD_FAILURE() << go->name() << " is still out of the pool";
        }
    EXPECT_EQ(out, 0);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0);
}

}  // namespace
