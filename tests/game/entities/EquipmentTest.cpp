// Equipping, weapon switching, the models on the body's points, the bonus
// sums and the skins, on a kit body with the game's own item and skin set
// over a fresh save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/kit/Body.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/StorageServices.h"
#include "game/GameApp.h"
#include "game/data/AccessoryData.h"
#include "game/data/WeaponData.h"
#include "game/entities/AnimatorHandler.h"
#include "game/entities/Entity.h"
#include "game/entities/Experience.h"
#include "game/entities/Health.h"
#include "game/entities/Level.h"
#include "game/entities/ModelBase.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemModel.h"
#include "game/items/Weapon.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/player/PlayerEquipment.h"
#include "game/player/PlayerSkin.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"
#include "game/skills/StatusEffectSkill.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/ui/panels/UIItemInfo.h"
#include "game/ui/popups/UIPopupNotification.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// A passive whose bonuses count while it is active, and which notes when its
// weapon is taken off.
class NotedPassive : public StatusEffectSkill {
    ENG_TYPE(NotedPassive, StatusEffectSkill)
public:
    // The test's own fields are left out of the visit on purpose of scope: only the base's fields
    // pass through, and the tests set and read the others directly.
    template <class V>
    void Visit(V& v) {
        StatusEffectSkill::Visit(v);
    }
    // Runs in the middle of an equip, so what it finds shows the order of the steps. It searches
    // the objects under the container instead of the equipment's slots, so a new weapon object
    // counts as soon as it hangs there, whether or not a slot points to it yet.
    void OnWeaponUnequip() override {
        ++unequips;
        // Without equipmentSeen set, the call is still counted and wornWeaponsThen keeps its -1.
        if (Equipment* e = equipmentSeen.Get())
            wornWeaponsThen = static_cast<int>(
                e->equipmentContainer->gameObject()->GetComponentsInChildren<Weapon>().size());
    }
    int unequips = 0;
    // -1 stands for "never looked", which keeps it apart from a search that found no weapon at
    // all.
    int wornWeaponsThen = -1;
    eng::Ref<Equipment> equipmentSeen;
};

// Mastery experience with a fixed requirement, instead of the level table's.
class FixedRequirement : public Experience {
    ENG_TYPE(FixedRequirement, Experience)
public:
    template <class V>
    void Visit(V& v) {
        Experience::Visit(v);
    }
    // With a round 100 the mastery test can be worked by hand: 40 + 5 + 5 + 60 = 110 is one
    // level-up with 10 left over.
    int64_t max() const override { return 100; }
};

// Base of the tests below: a fresh data folder and the game's item and skin database for each one.
// The player is not made in SetUp but by a call to MakePlayer in the test, because some tests must
// write a save first, choose other component types, or make a second player to stand for a
// restart.
class WornItems : public EngineTest {
public:
    // The order matters: the base sets up the runtime that rt points to, the assets folder must be
    // known before anything is loaded from it, and the database is needed by MakePlayer and Own.
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        UseFreshDataFolder(TempDir() / "data");
        auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
        ASSERT_NE(tpl, nullptr);
        // The database used is the component on an instance of the template, not the one on the
        // loaded template itself.
        db = eng::Instantiate(tpl)->GetComponent<GameDatabase>();
        ASSERT_NE(db, nullptr);
    }
    // The save and preference services are reached through static setters, so they are cleared
    // here, before the engine goes down, and do not carry this test's folder into the next test.
    void TearDown() override {
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    static eng::GameObject* Child(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* c = eng::GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }

    // The player as its template wires it: entity, inventory (saved on every
    // change), equipment, animator fan-out and skin over a kit body.
    template <class E = PlayerEquipment, class P = Entity>
    void MakePlayer() {
        // E chooses the equipment class and P the entity class: the defaults give a plain Entity
        // with PlayerEquipment, and the mastery test asks for a Player. A second call builds a
        // second player and points the fixture's fields at it; the first one is not removed.
        eng::GameObject* go = eng::GameObject::Create("Player");
        // Kept inactive while the components are added and wired to each other, so that when the
        // object is switched on below, the references set up to that point are in place.
        go->SetActive(false);
        entity = go->AddComponent<P>();
        entity->level = go->AddComponent<Level>();
        inventory = go->AddComponent<Inventory>();
        equipment = go->AddComponent<E>();
        animator = go->AddComponent<AnimatorHandler>();
        skin = go->AddComponent<PlayerSkin>();
        inventory->entity = entity;
        inventory->onChange.AddPersistentListener(inventory, "OnChangeInventory");
        equipment->entity = entity;
        equipment->equipmentContainer = Child(go, "Items")->transform();
        eng::GameObject* container = Child(go, "Model");
        eng::GameObject* bodyGo = Child(container, "Body");
        body = bodyGo->AddComponent<eng::Body>();
        body->plan = eng::Resources::LoadAsset<eng::BodyPlan>("anim/bodies/Humanoid");
        animator->animators = {bodyGo->AddComponent<eng::Animator>()};
        defaultBody = bodyGo->AddComponent<ModelBase>();
        entity->animator = animator;
        entity->equipment = equipment;
        entity->inventory = inventory;
        entity->modelContainer = container;
        entity->baseModel = bodyGo;
        skin->entity = entity;
        entity->skin = skin;
        skin->skinContainer = Child(go, "Skins")->transform();
        // Needs the database from SetUp. The default skin is also what an unknown saved name falls
        // back to.
        skin->defaultSkin = db->GetSkinByName("default");
        go->SetActive(true);
        // The body's renderers and parts are asked for only after activation, unlike the wiring
        // above. Moving these lines up would query a body that is still inactive.
        for (eng::MeshRenderer* r : body->Renderers("shirt")) skin->bodys.emplace_back(r);
        skin->head = body->Renderer("Head");
        skin->hair = body->Part("Hair")->gameObject();
        skin->skirt = body->Part("Skirt")->gameObject();
        skin->modelBase = defaultBody;
        // The skin and the equipment are given the same model, so both start from the default
        // body. Items hang from the points of this model until a skin with a body of its own takes
        // over.
        equipment->ChangeBaseModel(defaultBody);
    }

    // Adds one piece and hands back the last slot. That is the new item's slot when Add appends
    // one; for a stackable item already held, the last slot may be a different one, so use the
    // result only for items not owned yet. An unknown name is reported but does not stop the test.
    std::shared_ptr<InventorySlot> Own(const std::string& name) {
        ItemData* data = db->GetItemDataByName(name);
        EXPECT_NE(data, nullptr) << name;
        inventory->Add(data, 1);
        return inventory->slots.back();
    }
    // Uses find and not the index operator, since reading a missing kind with the latter would add
    // an empty entry and upset the tests that check the size of slots. Null means nothing of that
    // kind is worn.
    ItemEquipment* Worn(ItemType type) const {
        auto it = equipment->slots.find(type);
        return it == equipment->slots.end() ? nullptr : it->second.Get();
    }
    // Where the first model part of the worn item of `type` hangs, and whether it shows.
    eng::Transform* PointOf(ItemType type) const {
        // Null covers an item that is not worn, one without models and one whose model has been
        // destroyed, so a comparison with a real point fails with a message instead of crashing.
        ItemEquipment* item = Worn(type);
        if (item == nullptr || item->models.empty() || !item->models[0]) return nullptr;
        return item->models[0]->transform()->parent();
    }
    // Looks at the model's own switch and not at those of its parents. It is also false when
    // nothing of the kind is worn, so a test that expects false should make sure elsewhere that
    // the item is on.
    bool Shown(ItemType type) const {
        ItemEquipment* item = Worn(type);
        return item != nullptr && !item->models.empty() && item->models[0] &&
               item->models[0]->gameObject()->activeSelf();
    }

    // None of these pointers owns its object; the engine's scene does. SetUp fills db, and
    // MakePlayer the rest.
    GameDatabase* db = nullptr;
    Entity* entity = nullptr;
    Inventory* inventory = nullptr;
    Equipment* equipment = nullptr;
    AnimatorHandler* animator = nullptr;
    PlayerSkin* skin = nullptr;
    eng::Body* body = nullptr;
    ModelBase* defaultBody = nullptr;
};

TEST_F(WornItems, AFirstLaunchWearsExactlyTheStartingStyleAtMasteryOne) {
    MakePlayer();
    // Nothing has been saved in the fresh folder, so this load has to come up with the starting
    // inventory by itself.
    FileLoader::LoadInventoryData(inventory);
    ASSERT_EQ(inventory->slots.size(), 1u);
    const auto& slot = inventory->slots[0];
    EXPECT_EQ(slot->item->data->itemName, "Combat");
    EXPECT_EQ(slot->item->masteryLevel, 1);
    EXPECT_TRUE(slot->equiping);
    ASSERT_NE(Worn(ItemType::FIGHTING), nullptr);
    // The worn item must refer to the very item the slot holds, so that later changes to it, such
    // as mastery, reach the inventory.
    EXPECT_EQ(Worn(ItemType::FIGHTING)->item, slot->item);
    EXPECT_EQ(PointOf(ItemType::FIGHTING), body->Anchor("RightHandItem"));
}

TEST_F(WornItems, ASwordFromThePanelWhileTheFruitIsInUseBecomesTheWeaponAndIsSaved) {
    MakePlayer();
    // The second argument decides about use: false puts the item on and makes a weapon the one in
    // use, while true, as in the next test, only puts it on.
    equipment->Equip(Own("Flame Fruit"), false);
    ASSERT_EQ(equipment->weaponTypeInUse, ItemType::FRUIT);
    const auto sword = Own("Cutlass");
    int changes = 0;
    // Starts at a kind this test never equips, so the check below cannot pass unless the listener
    // was called.
    ItemType changed = ItemType::HAT;
    equipment->onChange.AddListener([&](ItemType t) {
        ++changes;
        changed = t;
    });
    equipment->Equip(sword, false);
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::SWORD);
    EXPECT_TRUE(sword->equiping);
    EXPECT_EQ(changed, ItemType::SWORD);
    EXPECT_GE(changes, 2);  // the switch, then the equip
    // Reads the choice back from the save without any explicit save call in the test: equipping
    // alone has to write it.
    EXPECT_EQ(FileLoader::LoadWeaponInUsing(), ItemType::SWORD);
    auto* controller = eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/Humanoid.Sword");
    // Each weapon kind brings its own animator controller, and the fan-out must report the sword's
    // after the switch.
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
    // In the hand, and the fruit's models are put away.
    EXPECT_EQ(PointOf(ItemType::SWORD), body->Anchor("RightHandItem"));
    EXPECT_FALSE(Shown(ItemType::FRUIT));
}

TEST_F(WornItems, EquipOnlyWearsTheSwordInItsHolsterAndKeepsTheWeaponInUse) {
    MakePlayer();
    equipment->Equip(Own("Flame Fruit"), false);
    const auto sword = Own("Cutlass");
    equipment->Equip(sword, true);
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::FRUIT);
    EXPECT_TRUE(sword->equiping);
    EXPECT_EQ(PointOf(ItemType::SWORD), body->Anchor("BackHolster"));
    EXPECT_TRUE(Shown(ItemType::SWORD));
    // The save must name the fruit still in use, not the item put on last.
    EXPECT_EQ(FileLoader::LoadWeaponInUsing(), ItemType::FRUIT);
}

// Three weapons are worn and one is used. Each kind has its own resting rule: the sword stays
// visible in the back holster, while the style's and the fruit's models are hidden.
TEST_F(WornItems, SwitchingShowsTheWeaponInUseInTheHandsAndKeepsTheSwordInSight) {
    MakePlayer();
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    equipment->Equip(Own("Ice Fruit"), true);
    EXPECT_TRUE(Shown(ItemType::FIGHTING));
    EXPECT_FALSE(Shown(ItemType::FRUIT));
    equipment->ChangeWeapon(ItemType::FRUIT);
    EXPECT_FALSE(Shown(ItemType::FIGHTING));
    EXPECT_TRUE(Shown(ItemType::FRUIT));
    EXPECT_EQ(PointOf(ItemType::FRUIT), body->Anchor("LeftHandItem"));
    EXPECT_TRUE(Shown(ItemType::SWORD));
    EXPECT_EQ(PointOf(ItemType::SWORD), body->Anchor("BackHolster"));
    // A kind with nothing worn changes nothing.
    equipment->ChangeWeapon(ItemType::HAT);
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::FRUIT);
}

TEST_F(WornItems, TheWeaponInUseIsTheFirstThingInTheRightHandWhateverIsKeptThere) {
    MakePlayer();
    // The style's hand wraps stay on the hand, hidden, while the hooks are in use.
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Twin Hooks"), false);
    // Asks the equipment itself for the point, so the test follows the same path to the hand that
    // the equipment uses for placing items.
    eng::Transform* hand = equipment->GetItemEquipTransform(EquipmentPosition::RIGHT_HAND);
    ASSERT_NE(hand, nullptr);
    // Both weapons' models must hang here. With a single child, the checks on which one comes
    // first would pass whatever the order.
    ASSERT_GE(hand->childCount(), 2);
    // Child order is the rule under test: the weapon in use is moved to index 0 at each switch, so
    // code that takes the hand's first child gets the right model even with hidden ones beside it.
    EXPECT_EQ(hand->GetChild(0), Worn(ItemType::SWORD)->models[0]->transform());
    equipment->ChangeWeapon(ItemType::FIGHTING);
    EXPECT_EQ(hand->GetChild(0), Worn(ItemType::FIGHTING)->models[0]->transform());
    equipment->ChangeWeapon(ItemType::SWORD);
    EXPECT_EQ(hand->GetChild(0), Worn(ItemType::SWORD)->models[0]->transform());
    EXPECT_TRUE(hand->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(WornItems, ASecondHatReplacesTheFirstAndUnmarksItsSlot) {
    MakePlayer();
    const auto first = Own("Straw Hat");
    equipment->Equip(first, false);
    ItemEquipment* firstWorn = Worn(ItemType::HAT);
    ASSERT_NE(firstWorn, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the hat has gone,
    // where a plain pointer could not.
    const eng::Ref<eng::GameObject> firstModel = firstWorn->models[0]->gameObject();
    EXPECT_EQ(PointOf(ItemType::HAT), body->Anchor("HatAnchor"));
    const auto second = Own("Top Hat");
    equipment->Equip(second, false);
    EXPECT_FALSE(first->equiping);
    EXPECT_TRUE(second->equiping);
    EXPECT_EQ(Worn(ItemType::HAT)->item, second->item);
    // The old model is only checked after a frame step, which gives a pending destruction the time
    // to take effect.
    Frame();
    EXPECT_FALSE(firstModel) << "the first hat's model is gone";
    // Equipping a worn slot again does nothing.
    ItemEquipment* worn = Worn(ItemType::HAT);
    equipment->Equip(second, false);
    // The same pointer shows that the worn item was kept, and not destroyed and made anew with
    // equal contents.
    EXPECT_EQ(Worn(ItemType::HAT), worn);
}

TEST_F(WornItems, AStyleBonusOfTheAccessoryCountsOnlyWhileTheStyleIsInUse) {
    MakePlayer();
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    // A hat of the test's own, worn with the shipped straw hat's look.
    auto* hat = dynamic_cast<AccessoryData*>(eng::Resources::Load<ItemData>("ItemData/Hat/StrawHat"));
    ASSERT_NE(hat, nullptr);
    // The test owns this data and passes on a raw pointer, so it is held in a local for as long as
    // the item is used.
    auto custom = std::make_unique<AccessoryData>();
    custom->itemName = "Test Hat";
    custom->itemType = ItemType::HAT;
    custom->modelItem = hat->modelItem;
    custom->meleeDamageBonus = 0.1f;
    custom->damageBonus = 0.05f;
    custom->healthMaxBonus = 40;
    inventory->Add(custom.get(), 1);
    equipment->Equip(inventory->slots.back(), false);
    // With the style in use both bonuses count: 0.05 + 0.1 = 0.15. After the switch to the sword
    // the melee part drops out and 0.05 is left, while the health bonus does not depend on the
    // weapon.
    EXPECT_FLOAT_EQ(equipment->GetDamageBonus(), 0.15f);
    EXPECT_EQ(equipment->GetHealthBonus(100), 40);
    equipment->ChangeWeapon(ItemType::SWORD);
    EXPECT_FLOAT_EQ(equipment->GetDamageBonus(), 0.05f);
    EXPECT_EQ(equipment->GetHealthBonus(100), 40);
}

// Each field of a hat and of a coat goes to its own sum, the by-kind ones
// only while that kind is in use. Every field has a value of its own, so a
// field read for another, or for another kind, changes a sum.
TEST_F(WornItems, AHatAndACoatAddEachFieldToItsOwnSumAndTheByKindOnesForTheWeaponInUse) {
    // All three weapon kinds are worn from the start, so the loop below only has to switch between
    // them and the accessories stay the same.
    MakePlayer();
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    equipment->Equip(Own("Flame Fruit"), true);
    // Builds an accessory, owns and wears it, and returns the data. The caller must keep the
    // result, since the inventory was given only a raw pointer to it.
    auto accessory = [&](const char* name, ItemType type, const char* look, float scale) {
        auto* shipped = dynamic_cast<AccessoryData*>(eng::Resources::Load<ItemData>(look));
        EXPECT_NE(shipped, nullptr) << look;
        auto a = std::make_unique<AccessoryData>();
        a->itemName = name;
        a->itemType = type;
        a->modelItem = shipped != nullptr ? shipped->modelItem : nullptr;
        // The values are distinct primes in thousandths. For the sword the expected damage is 11 *
        // (0.002 + 0.005) = 0.077; reading the fruit field by mistake would give 11 * 0.009 =
        // 0.099 and fail.
        a->damageBonus = 0.002f * scale;
        a->meleeDamageBonus = 0.003f * scale;
        a->swordDamageBonus = 0.005f * scale;
        a->fruitDamageBonus = 0.007f * scale;
        a->defenseAgainstAttack = 0.011f * scale;
        a->defenseAgainstMeleeAttack = 0.013f * scale;
        a->defenseAgainstSwordAttack = 0.017f * scale;
        a->defenseAgainstFruitAttack = 0.019f * scale;
        a->reduceAttackCooldown = 0.023f * scale;
        a->reduceMeleeCoolDown = 0.029f * scale;
        a->reduceSwordCoolDown = 0.031f * scale;
        a->reduceFruitCoolDown = 0.037f * scale;
        a->movementSpeedBonus = 0.041f * scale;
        a->healthMaxBonus = static_cast<int32_t>(43 * scale);
        a->manaMaxBonus = static_cast<int32_t>(47 * scale);
        inventory->Add(a.get(), 1);
        equipment->Equip(inventory->slots.back(), false);
        return a;
    };
    const auto hat = accessory("Test Hat", ItemType::HAT, "ItemData/Hat/StrawHat", 1);
    // The tenfold scale tells the two items apart: the hat alone would give 1 times the value, the
    // coat alone 10 times, and only both together 11 times.
    const auto coat = accessory("Test Coat", ItemType::COAT, "ItemData/Coat/PinkCoat", 10);
    ASSERT_NE(Worn(ItemType::HAT), nullptr);
    ASSERT_NE(Worn(ItemType::COAT), nullptr);
    // Hat and coat together: 11 x the hat's value.
    struct Case {
        ItemType inUse;
        float damage, defense, cooldown;
    };
    const Case cases[] = {
        {ItemType::FIGHTING, 11 * (0.002f + 0.003f), 11 * (0.011f + 0.013f), 11 * (0.023f + 0.029f)},
        {ItemType::SWORD, 11 * (0.002f + 0.005f), 11 * (0.011f + 0.017f), 11 * (0.023f + 0.031f)},
        {ItemType::FRUIT, 11 * (0.002f + 0.007f), 11 * (0.011f + 0.019f), 11 * (0.023f + 0.037f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::EnumName(c.inUse)));
        equipment->ChangeWeapon(c.inUse);
        ASSERT_EQ(equipment->weaponTypeInUse, c.inUse);
        // Compared with a tolerance because the sums are built from several floats, whose rounding
        // depends on the order of adding.
        EXPECT_NEAR(equipment->GetDamageBonus(), c.damage, 1e-5);
        EXPECT_NEAR(equipment->GetDefenseBonus(), c.defense, 1e-5);
        EXPECT_NEAR(equipment->GetCoolDownReduceBonus(), c.cooldown, 1e-5);
        EXPECT_NEAR(equipment->GetSpeedBonus(), 11 * 0.041f, 1e-5);
        EXPECT_EQ(equipment->GetHealthBonus(100), 43 + 430);
        EXPECT_EQ(equipment->GetManaBonus(100), 47 + 470);
        // None of the fields set above feeds the recovery sums, so they must stay at zero in every
        // round.
        EXPECT_EQ(equipment->GetHealthRecoveryBonus(), 0);
        EXPECT_EQ(equipment->GetManaRecoveryBonus(), 0);
    }
}

TEST_F(WornItems, EveryEquipIsSavedAndComesBackAfterARestart) {
    MakePlayer();
    FileLoader::LoadInventoryData(inventory);
    // No test code saves after this or after the additions below; the inventory's change listener
    // and the equip itself must have written everything the second player loads.
    equipment->Equip(Own("Straw Hat"), false);
    Own("Cutlass_frag");
    Own("Cutlass_frag");
    // A new process over the same folder.
    eng::StorageServices::SetSaves(nullptr);
    eng::StorageServices::SetPrefs(nullptr);
    // From here the fixture's fields mean the second player, whose inventory is empty until the
    // load.
    MakePlayer();
    FileLoader::LoadInventoryData(inventory);
    // Three slots and not four: the starting style, the hat and one stack for the two fragments.
    // Their order is kept by the save, which is why the indexes below work.
    ASSERT_EQ(inventory->slots.size(), 3u);
    EXPECT_TRUE(inventory->slots[1]->equiping);
    EXPECT_EQ(inventory->slots[2]->amount, 2);
    ASSERT_NE(Worn(ItemType::HAT), nullptr);
    EXPECT_EQ(Worn(ItemType::HAT)->item->data->itemName, "Straw Hat");
}

TEST_F(WornItems, AFighterWithAnEmptyInventorySetsUpNothingAndSaysSo) {
    // Uses the base Equipment class in place of the player's, as this behaviour belongs to
    // fighters in general.
    MakePlayer<Equipment>();
    equipment->SetUpWeapon();
    EXPECT_TRUE(equipment->slots.empty());
    EXPECT_FALSE(log.Lines(eng::LogLevel::Warning).empty());
    // With a weapon in the first slot (a monster's), it is worn and in use.
    inventory->Add(db->GetItemDataByName("Iron Mace"), 1);
    // The second call finds the mace in slot 0 and wears it, so an earlier call on an empty
    // inventory must leave nothing behind that blocks this one.
    equipment->SetUpWeapon();
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::SWORD);
    EXPECT_EQ(PointOf(ItemType::SWORD), body->Anchor("RightHandItem"));
    equipment->SetUpWeapon();  // the entity sets its parts up twice
    // A repeated setup must find the weapon already worn and add nothing.
    EXPECT_EQ(equipment->slots.size(), 1u);
}

TEST_F(WornItems, TheSavedSkinIsWornAtStartAndAnUnknownNameGivesTheDefault) {
    // Written before the player is made, because InitComponent below takes the skin to wear from
    // the save.
    FileSaver::SaveEquipingSkin("mac");
    MakePlayer();
    skin->InitComponent(true);
    ASSERT_NE(skin->equipingData.Get(), nullptr);
    EXPECT_EQ(skin->equipingData->skinName, "mac");
    EXPECT_EQ(skin->GetSwordStatBonus(), db->GetSkinByName("mac")->swordBonus);
    ASSERT_NE(skin->equipingSkin.Get(), nullptr);

    FileSaver::SaveEquipingSkin("nobody");
    // A new player is made for the second round, so that the skin worn in the first cannot be
    // mistaken for the fallback.
    MakePlayer();
    skin->InitComponent(true);
    EXPECT_EQ(skin->equipingData.Get(), db->GetSkinByName("default"));
    EXPECT_EQ(skin->GetMeleeStatBonus(), 0);
}

TEST_F(WornItems, UnlockingASkinAnnouncesOnlyANewOneAndAlwaysSavesIt) {
    // These three saves prepare one reason each for staying silent: a skin that is worn, one that
    // is unlocked, and one whose progress equals its price without being marked as unlocked.
    FileSaver::SaveEquipingSkin("mac");
    FileSaver::SaveSkinUnlock("Selka");
    FileSaver::SaveSkinUnlockProgress("Brask", db->GetSkinByName("Brask")->Price());
    MakePlayer();
    int announced = 0;
    skin->onReceiveNewSkin.AddListener([&] { ++announced; });
    struct Case {
        const char* skin;
        bool announced;
        const char* why;
    };
    for (const Case& c :
         {Case{"Selka", false, "unlocked already"}, Case{"default", false, "free"},
          Case{"mac", false, "worn"}, Case{"Brask", false, "its progress has reached its price"},
          Case{"Volkar", true, "new"}}) {
        SCOPED_TRACE(std::string(c.skin) + ": " + c.why);
        SkinData* data = db->GetSkinByName(c.skin);
        ASSERT_NE(data, nullptr);
        // Reset in each round, so the count is this skin's alone and a double announcement would
        // show as 2.
        announced = 0;
        skin->UnlockSkin(data);
        EXPECT_EQ(announced, c.announced ? 1 : 0);
        // Checked for the silent cases too: whatever was saved before, afterwards the skin is
        // marked unlocked and its progress equals its full price.
        EXPECT_TRUE(FileLoader::LoadSkinUnlock(c.skin));
        EXPECT_EQ(FileLoader::LoadSkinUnlockProgress(c.skin), data->Price());
    }
}

TEST_F(WornItems, ReEquippingTheWornSkinChangesNothing) {
    MakePlayer();
    skin->Equip(db->GetSkinByName("Selka"));
    Skin* parts = skin->equipingSkin.Get();
    ASSERT_NE(parts, nullptr);
    // Remembered before it is cleared, so the check further down can prove that the first equip
    // had really set a material and that clearing it was a change.
    eng::Material* shirt = skin->bodys[0]->sharedMaterial();
    skin->bodys[0]->SetSharedMaterial(nullptr);  // a change the second equip must not undo
    skin->Equip(db->GetSkinByName("Selka"));
    EXPECT_EQ(skin->equipingSkin.Get(), parts);
    EXPECT_EQ(skin->bodys[0]->sharedMaterial(), nullptr);
    EXPECT_NE(shirt, nullptr);
    // Selka has a skirt and hair; Brask has no hair and no skirt.
    EXPECT_TRUE(skin->skirt->activeSelf());
    skin->Equip(db->GetSkinByName("Brask"));
    EXPECT_FALSE(skin->hair->activeSelf());
    EXPECT_FALSE(skin->skirt->activeSelf());
    // Neither skin used here brings a body of its own, so the model must still be the default one
    // after both changes.
    EXPECT_EQ(skin->modelBase.Get(), defaultBody);
}

TEST_F(WornItems, AVipSkinMovesEveryWornItemOntoItsBodyAndBack) {
    MakePlayer();
    skin->Equip(db->GetSkinByName("default"));
    // The style is in use and the sword only worn, which gives one item in the hand and one at
    // rest; with the hat and the cape, four different points are covered.
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    equipment->Equip(Own("Straw Hat"), false);
    equipment->Equip(Own("Black Cape"), false);
    skin->Equip(db->GetSkinByName("Marrowgan"));
    ModelBase* vip = skin->modelBase.Get();
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(vip, defaultBody);
    // The default body is switched off and not destroyed, since a later skin without its own body
    // needs it again.
    EXPECT_FALSE(defaultBody->gameObject()->activeSelf());
    EXPECT_EQ(PointOf(ItemType::HAT), vip->hatTransfrom.Get());
    EXPECT_EQ(PointOf(ItemType::COAT), vip->coatTransfrom.Get());
    EXPECT_EQ(PointOf(ItemType::SWORD), vip->offRightWeapon.Get());
    EXPECT_EQ(PointOf(ItemType::FIGHTING), vip->rightHandWeapon.Get());
    // The animator and the entity must follow the new body as well, or they would go on working
    // with the hidden one.
    EXPECT_EQ(animator->avatar(), vip->animAvatar.Get());
    EXPECT_EQ(entity->baseModel.Get(), vip->gameObject());
    const eng::Ref<eng::GameObject> vipObject = vip->gameObject();
    // Gives pending destructions time to happen. An item left under an object that is being
    // removed would lose its model here.
    Frames(2);
    ASSERT_NE(Worn(ItemType::HAT), nullptr);
    EXPECT_TRUE(Worn(ItemType::HAT)->models[0]);

    // Back to a default-body skin: the VIP body goes, the items come home.
    skin->Equip(db->GetSkinByName("ken"));
    EXPECT_TRUE(defaultBody->gameObject()->activeSelf());
    EXPECT_EQ(PointOf(ItemType::HAT), body->Anchor("HatAnchor"));
    Frames(2);
    // The VIP body is really destroyed, so the items must have been moved off it first; the two
    // checks below fail if one was still its child.
    EXPECT_FALSE(vipObject);
    EXPECT_TRUE(Worn(ItemType::HAT)->models[0]);
    EXPECT_TRUE(Worn(ItemType::SWORD)->models[0]);
}

TEST_F(WornItems, APassiveCountsWhileActiveAndItsRegenerationOnlyForTheWeaponInUse) {
    MakePlayer();
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    // The two data sets fill different fields, so each sum can be traced to one weapon. Both are
    // owned by the test and must outlive the passives' use of them.
    auto styleData = std::make_unique<StatusEffectData>();
    styleData->healthMaxBonus = 100;
    styleData->healthPercentPerSecondBonus = 0.02f;
    styleData->damageBonus = 0.1f;
    auto swordData = std::make_unique<StatusEffectData>();
    swordData->manaMaxBonus = 50;
    swordData->manaPercentPerSecondBonus = 0.03f;
    swordData->moveSpeedBonus = 0.2f;
    auto* style = Worn(ItemType::FIGHTING)->gameObject()->AddComponent<NotedPassive>();
    style->data = styleData.get();
    style->isActive = true;
    auto* sword = Worn(ItemType::SWORD)->gameObject()->AddComponent<NotedPassive>();
    sword->data = swordData.get();
    sword->isActive = true;
    struct Expect {
        ItemType inUse;
        int health, mana;
        float healthRegen, manaRegen, damage, speed;
    };
    // Only the regeneration follows the weapon in use: 0.02 health with the style and 0 with the
    // sword, 0.03 mana the other way round. Maximum health and mana, damage and speed count from
    // both weapons in both rounds.
    for (const Expect& e : {Expect{ItemType::FIGHTING, 100, 50, 0.02f, 0, 0.1f, 0.2f},
                            Expect{ItemType::SWORD, 100, 50, 0, 0.03f, 0.1f, 0.2f}}) {
        SCOPED_TRACE(static_cast<int>(e.inUse));
        // The sums are stored and not worked out on each read, so this call has to pick up the
        // passives added above, also in the first round, where the style is already in use.
        equipment->ChangeWeapon(e.inUse);
        EXPECT_EQ(equipment->GetHealthBonus(0), e.health);
        EXPECT_EQ(equipment->GetManaBonus(0), e.mana);
        EXPECT_FLOAT_EQ(equipment->GetHealthRecoveryBonus(), e.healthRegen);
        EXPECT_FLOAT_EQ(equipment->GetManaRecoveryBonus(), e.manaRegen);
        EXPECT_FLOAT_EQ(equipment->GetDamageBonus(), e.damage);
        EXPECT_FLOAT_EQ(equipment->GetSpeedBonus(), e.speed);
    }
    // Switched off, it counts after the next recomputation only.
    style->isActive = false;
    EXPECT_EQ(equipment->GetHealthBonus(0), 100);
    equipment->UpdateBonusStat();
    // Only the sword's passive is left now. It sets neither maximum health nor damage, so both
    // fall to zero.
    EXPECT_EQ(equipment->GetHealthBonus(0), 0);
    EXPECT_FLOAT_EQ(equipment->GetDamageBonus(), 0);
}

TEST_F(WornItems, ReplacingAFruitTellsItsPassivesBeforeTheNewOneIsMade) {
    MakePlayer();
    equipment->Equip(Own("Ice Fruit"), false);
    auto* passive = Worn(ItemType::FRUIT)->gameObject()->AddComponent<NotedPassive>();
    passive->equipmentSeen = equipment;
    auto* weapon = dynamic_cast<Weapon*>(Worn(ItemType::FRUIT));
    ASSERT_NE(weapon, nullptr);
    // The passive was added after the equip, so the skills are loaded once more to make the weapon
    // aware of it before it is replaced.
    weapon->LoadSkill(entity);
    equipment->Equip(Own("Flame Fruit"), false);
    // The passive sits on the replaced fruit's object and is held by a plain pointer, so it is
    // read here before any frame step can remove it.
    EXPECT_EQ(passive->unequips, 1);
    EXPECT_EQ(passive->wornWeaponsThen, 1) << "only the old fruit existed when it was told";
    EXPECT_EQ(Worn(ItemType::FRUIT)->item->data->itemName, "Flame Fruit");
}

TEST_F(WornItems, SwitchingAndEquippingLoadTheSkillsOfTheWeaponInUseByPosition) {
    MakePlayer();
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), true);
    auto* sword = dynamic_cast<Weapon*>(Worn(ItemType::SWORD));
    ASSERT_NE(sword, nullptr);
    // Skills are loaded when a weapon comes into use and not when it is put on, so code must not
    // expect them on a weapon that is merely worn.
    EXPECT_TRUE(sword->skills.empty()) << "worn only, not in use";
    equipment->ChangeWeapon(ItemType::SWORD);
    ASSERT_FALSE(sword->skills.empty());
    EXPECT_EQ(sword->GetSkillById(0), sword->skills[0].Get());
    EXPECT_TRUE(sword->skills[0]->isNormalAttack);
    EXPECT_EQ(sword->skills[0]->caster.Get(), entity);
    EXPECT_EQ(equipment->weaponInUse(), sword);
    // An id outside the list gives null, so callers can ask for a position without checking the
    // number of skills first.
    EXPECT_EQ(sword->GetSkillById(99), nullptr);
}

TEST_F(WornItems, MasteryGainsSaveAtMostEvery30SecondsALevelUpAtOnceAndPauseAndQuitAlways) {
    MakePlayer<PlayerEquipment, Player>();
    // The player loads the saved inventory when it starts; the item is owned
    // after that, as in play (owned before, it would be loaded a second time).
    Frame();
    auto* notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
    const auto slot = Own("Cutlass");
    // Set on the owned item before the equip, as the weapon copies its starting level and
    // experience from there.
    slot->item->masteryLevel = 3;
    slot->item->masteryExperience = 40;
    equipment->Equip(slot, false);
    auto* weapon = dynamic_cast<Weapon*>(Worn(ItemType::SWORD));
    ASSERT_NE(weapon, nullptr);
    auto* experience = weapon->gameObject()->AddComponent<FixedRequirement>();
    // The replacement experience must share the weapon's level object; otherwise a level-up would
    // raise a level that the weapon does not read.
    experience->level = weapon->masteryLevel;
    weapon->experience = experience;
    Frames(64);  // the weapon starts with the owned item's mastery
    EXPECT_EQ(weapon->masteryLevel->current, 3);
    EXPECT_EQ(experience->current(), 40);
    // Loads the save into a new inventory on each call, so the result is what is on disk and not
    // what the player holds in memory. A pair of -1 means that no such item was saved.
    auto saved = [&] {
        auto* reader = eng::GameObject::Create("Reader")->AddComponent<Inventory>();
        FileLoader::LoadInventoryData(reader);
        for (const auto& s : reader->slots)
            if (s->item->data->itemName == "Cutlass")
                return std::pair<int32_t, int64_t>(s->item->masteryLevel, s->item->masteryExperience);
        return std::pair<int32_t, int64_t>(-1, -1);
    };
    // The start's own change took the save of its 30 s; wait it out.
    while (!(eng::Time::time() > weapon->saveExperienceCooldownEnd)) Frame();
    // Taken just before the first saving gain, so it marks the start of the 30 seconds that the
    // last step waits for.
    const double start = eng::Time::time();
    experience->GetExperience(5);
    EXPECT_EQ(saved(), std::make_pair(3, int64_t{45})) << "the first gain saves";
    // 640 frames make 10 seconds, so one frame is 1/64 of a second. The same rate makes the 64
    // frames above one second.
    Frames(640);  // 10 s later
    experience->GetExperience(5);
    EXPECT_EQ(saved().second, 45) << "within 30 s of the last save";
    EXPECT_EQ(slot->item->masteryExperience, 50) << "the owned item follows every gain";
    // The item stands at 50, so 60 more gives 110 against a requirement of 100: level 4 with 10
    // left. The save must happen although the 30 seconds have not passed.
    experience->GetExperience(60);
    Frames(32);  // the bar fills, then the level-up
    EXPECT_EQ(saved(), std::make_pair(4, int64_t{10})) << "a level-up saves at once";
    EXPECT_EQ(notices->ShownTexts().size(), 1u);
    experience->GetExperience(5);
    EXPECT_EQ(saved().second, 10);
    rt->SendApplicationPause(true);
    EXPECT_EQ(saved().second, 15) << "a pause saves what the throttle held back";
    experience->GetExperience(5);
    // This only sends the quit message. The runtime goes on afterwards, which lets the test check
    // the save and continue.
    rt->SendApplicationQuit();
    EXPECT_EQ(saved().second, 20);
    while (eng::Time::time() < start + Weapon::kSaveCooldownSeconds + 1) Frame();
    // The wait ended 31 seconds after the first gain. The saves for the level-up, the pause and
    // the quit came later than that gain, so had they restarted the 30 seconds, this gain would
    // still be held back and 20 would be read.
    experience->GetExperience(1);
    EXPECT_EQ(saved().second, 21) << "30 s after the last throttled save";
}

TEST_F(WornItems, ARivalsOrMonstersMasteryIsNeverSaved) {
    MakePlayer();  // a fighter that is not the player
    const auto slot = Own("Cutlass");
    equipment->Equip(slot, false);
    auto* weapon = dynamic_cast<Weapon*>(Worn(ItemType::SWORD));
    auto* experience = weapon->gameObject()->AddComponent<FixedRequirement>();
    experience->level = weapon->masteryLevel;
    weapon->experience = experience;
    Frames(64);
    // Read after the weapon has started, so that whatever the start does to the item is not
    // counted as a result of the gain.
    const int64_t before = slot->item->masteryExperience;
    experience->GetExperience(5);
    // For the player a quit writes all mastery held back; here it must leave even the owned item
    // in memory unchanged.
    rt->SendApplicationQuit();
    EXPECT_EQ(slot->item->masteryExperience, before);
}

TEST_F(WornItems, ASwordSwingShowsTheBladesTrailOnlyForTheStrokeAndNeverPastItsCast) {
    MakePlayer();
    auto* health = entity->gameObject()->AddComponent<Health>();
    entity->health = health;
    health->SetCurrent(100);
    // The style is worn as well, so that the last part has another weapon to switch to in the
    // middle of a swing.
    equipment->Equip(Own("Combat"), false);
    equipment->Equip(Own("Cutlass"), false);
    auto* sword = dynamic_cast<Weapon*>(Worn(ItemType::SWORD));
    ASSERT_NE(sword, nullptr);
    ASSERT_EQ(sword->trails.size(), 1u);
    eng::GameObject* trail = sword->trails[0].Get();
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(trail->GetComponent<eng::TrailRenderer>(), nullptr);
    EXPECT_TRUE(trail->transform()->IsChildOf(sword->models[0]->transform())) << "it follows the blade";
    Frames(2);
    EXPECT_FALSE(trail->activeSelf()) << "hidden until a swing";
    BaseSkill* attack = sword->GetSkillById(0);
    ASSERT_NE(attack, nullptr);

    // Casts the normal attack and steps until the trail shows (or the cast ends).
    auto swingUntilShown = [&] {
        Frames(64);  // past the cooldown of the swing before
        equipment->CastSkill(0);
        EXPECT_NE(equipment->castingSkill.Get(), nullptr);
        int frames = 0;
        // Stops at whichever comes first: the trail, the end of the cast, or 200 frames, about 3
        // seconds, so a trail that never shows cannot hang the test. The caller must check that
        // the trail is active to know which one it was.
        while (equipment->castingSkill && !trail->activeSelf() && frames < 200) {
            Frame();
            ++frames;
        }
        return frames;
    };

    {
        SCOPED_TRACE("a whole swing");
        const int woundUp = swingUntilShown();
        EXPECT_GT(woundUp, 4) << "the wind-up has no trail";
        ASSERT_TRUE(trail->activeSelf());
        int shown = 0;
        // Ends when the trail is hidden or the cast is over. The check after it that a cast is
        // still running tells that the trail went first.
        while (equipment->castingSkill && trail->activeSelf()) {
            Frame();
            ++shown;
        }
        EXPECT_TRUE(equipment->castingSkill) << "the clip hides it before the cast ends";
        EXPECT_GT(shown, 8);
        Frames(64);
        EXPECT_FALSE(trail->activeSelf());
    }
    {
        SCOPED_TRACE("a swing cut short");
        swingUntilShown();
        ASSERT_TRUE(trail->activeSelf());
        equipment->CancelCast(false);
        // Checked without a frame step in between: the cancel itself must hide the trail and not
        // leave it to the clip, which no longer reaches its off event.
        EXPECT_FALSE(trail->activeSelf()) << "at once";
    }
    {
        SCOPED_TRACE("a cast that ends before its clip hides the trail");
        // This changes the sword's own attack, so the slow clip also applies to the part after
        // this one.
        attack->animTime = 0.3f;  // the clip plays slowly, its off event comes after the cast's end
        swingUntilShown();
        ASSERT_TRUE(trail->activeSelf());
        while (equipment->castingSkill) Frame();
        EXPECT_FALSE(trail->activeSelf());
    }
    {
        SCOPED_TRACE("switching away in a swing");
        swingUntilShown();
        ASSERT_TRUE(trail->activeSelf());
        equipment->ChangeWeapon(ItemType::FIGHTING);
        EXPECT_FALSE(trail->activeSelf());
    }
}

// The item card's equip button during a cast: only the warning, nothing put on;
// once the cast is over the same tap equips and switches to the sword.
TEST_F(WornItems, TheItemCardRefusesAnEquipDuringACastWithTheWarning) {
    MakePlayer();
    auto* health = entity->gameObject()->AddComponent<Health>();
    entity->health = health;
    health->SetCurrent(100);
    equipment->Equip(Own("Combat"), false);
    eng::GameObject* root = eng::GameObject::Create("Game");
    root->SetActive(false);  // the manager only holds the popup here; it never starts
    // The popup is reached through the static Instance, which is set by hand because the inactive
    // manager does not start.
    GameManager* game = root->AddComponent<GameManager>();
    eng::GameObject* warning = Child(root, "Warning");
    auto* popup = warning->AddComponent<UIPopupNotification>();
    popup->content = Child(warning, "Content")->transform();
    popup->messageTxt = Child(warning, "Text")->AddComponent<eng::Label>();
    warning->SetActive(false);
    game->popupNotification = popup;
    // A static pointer that outlives the scene, so it is put back to null at the end of the test.
    GameManager::Instance = game;
    auto* card = eng::GameObject::Create("Card")->AddComponent<UIItemInfo>();
    card->playerEquipment = equipment;
    card->slot = Own("Cutlass");

    Frames(2);
    // Position 0 is the normal attack of the style in use. The check after it matters, since
    // without a running cast the card would simply equip the sword.
    equipment->CastSkill(0);
    ASSERT_TRUE(equipment->castingSkill);
    card->Equip();
    // The popup's own switch is read, because its root is inactive and the popup can therefore
    // never be active in the scene.
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(popup->messageTxt->text(),
              "<color=white>" + LanguageManager::Translate(LanguageantIndex::cant_equip_item) + "</color>");
    // Three traces of an equip are checked, namely the worn item, the slot's mark and the weapon
    // in use, so that a refusal that comes halfway through would be noticed.
    EXPECT_EQ(Worn(ItemType::SWORD), nullptr);
    EXPECT_FALSE(card->slot->equiping);
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::FIGHTING);

    // The limit of 300 frames, a little under 5 seconds, turns a cast that never ends into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 300 && equipment->castingSkill; ++i) Frame();
    ASSERT_FALSE(equipment->castingSkill);
    card->Equip();
    EXPECT_NE(Worn(ItemType::SWORD), nullptr);
    EXPECT_TRUE(card->slot->equiping);
    EXPECT_EQ(equipment->weaponTypeInUse, ItemType::SWORD);

    // An entry no longer held (sold since it was shown) is left alone.
    card->slot = Own("Straw Hat");
    // The card's shared pointer keeps the slot object alive after it has left the inventory, so
    // the card must look at whether the inventory still holds it, not at whether it exists.
    inventory->Remove(card->slot);
    card->Equip();
    EXPECT_EQ(Worn(ItemType::HAT), nullptr);
    GameManager::Instance = nullptr;
}

}  // namespace
