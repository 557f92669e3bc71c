// The shipped bomb, Buddha and Leopard fruits: each skill sits on its fruit's
// template at its place, with its tuning, effects, sounds and picture loading
// cleanly; on a shipped island the Leopard fruit turns its wielder into the
// leopard and claws a monster, and the Buddha's palm strikes one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/kit/Body.h"
#include "game/GameApp.h"
#include "game/entities/monsters/Monster.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/Weapon.h"
#include "game/skills/fruits/BombGrabSkill.h"
#include "game/skills/fruits/BuddhaTransfromSkill.h"
#include "game/skills/fruits/LandMineBomb.h"
#include "game/skills/fruits/LandMinesSkill.h"
#include "game/skills/fruits/LeopardAutoAttack.h"
#include "game/skills/fruits/LeopardSpiralingKickSkill.h"
#include "game/skills/fruits/LeopardSprialingKickObject.h"
#include "game/skills/payloads/Explode.h"
#include "game/ui/hud/UIIngame.h"
#include "support/PlayerSpawn.h"
#include "support/ShippedIsland.h"

namespace {

// Checks fruit data at two levels. The first fixture loads each weapon template from the game's
// own asset folders and walks its skills, comparing types and order with a table and following the
// references to payload templates. The second puts a player beside a monster on a loaded island,
// equips a fruit through inventory and equipment, and casts its first skill until the monster
// loses health. Null references are met with ASSERT before they are followed, so a broken asset
// ends the test with a message and not a crash.
class ShippedFruitForms : public EngineTest {
public:
    void SetUp() override {
        // The base set-up runs first because the runtime whose asset folders are set next belongs
        // to that fixture.
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    }
    Weapon* Load(const std::string& file) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/items/" + file);
        // Gives a fresh copy, so nothing done to it touches the loaded template. The result is
        // null both when the asset does not load and when its root carries no Weapon; the caller
        // owns the copy and destroys it.
        return tpl != nullptr ? eng::Instantiate(tpl)->GetComponent<Weapon>() : nullptr;
    }
};

TEST_F(ShippedFruitForms, EachFruitCarriesItsSkillsInOrderWithTheirTuningAndLooks) {
    struct Case {
        const char* weapon;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {"BombFruit",
         {"BombAutoAttack", "TargetedBombSkill", "LandMinesSkill", "BombGrabSkill", "SelfDestructSkill"}},
        {"BuddhaFruit",
         {"BuddhaNormalAttack", "BuddhaImpactSkill", "BuddhaLeapSkill", "BuddhaTransfromSkill"}},
        {"LeopardFruit",
         {"LeopardAutoAttack", "LeopardFingerRevolver", "LeopardAfterimageAssaultSkill",
          "LeopardBodyFlickerSkill", "LeopardSpiralingKickSkill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Emptied for each fruit, so the error and warning checks at the end of the pass speak of
        // this fruit alone.
        log.Clear();
        Weapon* weapon = Load(c.weapon);
        ASSERT_NE(weapon, nullptr);
        const std::vector<BaseSkill*> skills = weapon->SkillsList();
        // The counts must match before the loop, which uses one index for both lists.
        ASSERT_EQ(skills.size(), c.types.size());
        for (size_t i = 0; i < skills.size(); ++i) {
            const BaseSkill* skill = skills[i];
            SCOPED_TRACE(c.types[i]);
            EXPECT_EQ(skill->TypeName(), c.types[i]);
            // The id equals the place in the list, which is what lets a caller cast by slot, as
            // CastSkill(0) does in the island test.
            EXPECT_EQ(skill->skillId, static_cast<int32_t>(i));
            EXPECT_EQ(skill->isNormalAttack, i == 0);
            const SkillConfig* config = skill->skillConfig.Get();
            ASSERT_NE(config, nullptr);
            // The damage has to be released strictly before the cast is over.
            EXPECT_LT(skill->releaseDamageTime, skill->castTime);
            EXPECT_NE(skill->impactAudio, nullptr);
            EXPECT_NE(UIIngame::SkillIcon(skill), nullptr);
            // The normal attack is exempt from the mana, cooldown and unlock rules. Leaving here
            // also keeps skills[i - 1] below from reaching before the start of the list.
            if (i == 0) continue;
            EXPECT_GT(config->manaCost, 0);
            EXPECT_GT(config->coolDown, 0);
            EXPECT_GE(config->levelUnlock, 1);
            // Equal levels pass. The previous skill's config is followed without a check because
            // the pass before already asserted it.
            EXPECT_GE(config->levelUnlock, skills[i - 1]->skillConfig->levelUnlock)
                << "later skills unlock later";
            // The giant form deals nothing: it is a toggle of bonuses.
            if (dynamic_cast<const BuddhaTransfromSkill*>(skill) == nullptr) {
                EXPECT_GT(config->percentDamage, skills[0]->skillConfig->percentDamage)
                    << "harder than the attack";
            }
        }
        // GetComponent gives null on a weapon without this skill, so each block below runs just
        // for the fruit that carries it.
        if (auto* mines = weapon->gameObject()->GetComponent<LandMinesSkill>()) {
            ASSERT_NE(mines->landMineBombTemplate.Get(), nullptr);
            const auto* mine = mines->landMineBombTemplate->GetComponent<LandMineBomb>();
            ASSERT_NE(mine, nullptr);
            EXPECT_NE(mine->bombExplode.Get(), nullptr);
            EXPECT_NE(mine->bombRender.Get(), nullptr);
        }
        if (auto* grab = weapon->gameObject()->GetComponent<BombGrabSkill>()) {
            ASSERT_NE(grab->explodeTemplate.Get(), nullptr);
            EXPECT_NE(grab->explodeTemplate->GetComponent<Explode>(), nullptr);
        }
        if (auto* form = weapon->gameObject()->GetComponent<BuddhaTransfromSkill>()) {
            ASSERT_NE(form->data.Get(), nullptr);
            EXPECT_GT(form->data->defenseBonus, 0);
        }
        if (auto* attack = weapon->gameObject()->GetComponent<LeopardAutoAttack>()) {
            // One entry for each of the three hits of the claw attack.
            EXPECT_EQ(attack->hitTime.size(), 3u);
            ASSERT_NE(attack->modelTemplate.Get(), nullptr);
            const auto* model = attack->modelTemplate->GetComponent<LeopardChangeModel>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->animator.size(), 1u);
            EXPECT_NE(model->modelTail.Get(), nullptr);
            EXPECT_NE(attack->statusEffect.Get(), nullptr);
            EXPECT_NE(attack->transformEffectTemplate.Get(), nullptr);
        }
        if (auto* kick = weapon->gameObject()->GetComponent<LeopardSpiralingKickSkill>()) {
            ASSERT_NE(kick->kickObjectTemplate.Get(), nullptr);
            EXPECT_NE(kick->kickObjectTemplate->GetComponent<LeopardSprialingKickObject>(), nullptr);
        }
        // Read last, so that it covers the loading as well as the icon lookups and template checks
        // above.
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
        eng::DestroyImmediate(weapon->gameObject());
    }
}

class FruitFormsOnTheIsland : public ShippedIslandTest {};

TEST_F(FruitFormsOnTheIsland, TheLeopardAndTheBuddhaStrikeAMonster) {
    LoadIsland("Island1");
    Frames(2);
    Monster* monster = eng::FindObjectOfType<Monster>();
    ASSERT_NE(monster, nullptr);
    // These are item names for the database and have a space, unlike the template file names in
    // the other test.
    for (const char* fruit : {"Leopard Fruit", "Buddha Fruit"}) {
        SCOPED_TRACE(fruit);
        // Half a unit up and 1.5 units to the -z side of the monster, the same spot the loop below
        // returns to.
        Player* player = SpawnPlayerTemplate(monster->position() + glm::vec3(0, 0.5f, -1.5f), 5000);
        ASSERT_NE(player, nullptr);
        Frames(2);
        // The item has to be in the inventory first, since Equip is handed what HasItem finds
        // there.
        player->inventory->Add(GameDatabase::Instance()->GetItemDataByName(fruit), 1);
        player->equipment->Equip(player->inventory->HasItem(fruit), false);
        Frames(3);
        // The model swap is checked for the leopard alone. Wrapping the name in a string compares
        // the text; two char pointers would compare addresses.
        if (std::string(fruit) == "Leopard Fruit") {
            auto* attack = player->equipment->weaponInUse()->gameObject()->GetComponent<LeopardAutoAttack>();
            ASSERT_NE(attack, nullptr);
            ASSERT_NE(attack->newModel.Get(), nullptr) << "the leopard is made";
            EXPECT_TRUE(attack->newModel->model->gameObject()->activeInHierarchy());
            // The leopard replaces the player's own model, so exactly one of the two may show.
            EXPECT_FALSE(player->baseModel->activeSelf());
            EXPECT_NE(attack->newModel->model->GetComponent<eng::Body>(), nullptr);
        }
        // The monster is shared by both fruits, so the wounds from the first are healed before the
        // second is measured.
        monster->health->SetCurrent(monster->health->max());
        const int full = monster->health->current();
        bool hurt = false;
        // Gives up after 256 frames, so a fruit that never lands a blow fails the check below and
        // does not loop forever.
        for (int frame = 0; frame < 4 * 64 && !hurt; ++frame) {
            // Taken anew each frame, because the monster may move and the blow needs it in reach
            // and in front.
            const glm::vec3 at = monster->position() + glm::vec3(0, 0.5f, -1.5f);
            player->transform()->SetPosition(at);
            player->movement->LookAtY(monster->position());
            player->SetTarget(monster);
            // Asked for every frame, so the loop need not know when a cast may start or has ended.
            player->equipment->CastSkill(0);
            Frame();
            hurt = monster->health->current() < full;
        }
        EXPECT_TRUE(hurt);
        // Removes the player, and with it the equipped fruit, before the next one is spawned.
        eng::DestroyImmediate(player->gameObject());
        Frames(2);
    }
}

}  // namespace
