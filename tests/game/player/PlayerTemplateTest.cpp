// The player template the game spawns: every part wired, the character
// capsule with a collider of its own beside it so triggers see the player,
// the body with its animator, and the hero standing on the ground after a
// few frames with its shadow under it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/kit/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/FollowCamera.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/ItemEquipment.h"
#include "game/items/Skin.h"
#include "game/persistence/FileLoader.h"
#include "game/player/PlayerEquipment.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerShadow.h"
#include "game/player/PlayerSkin.h"
#include "game/player/PlayerTransparentation.h"

namespace {

// Loads the real player template, unlike the tests that use the hand-built hero of PlayerTest, and
// checks the result both straight after spawning and after some frames. SetUp adds the generated
// sounds and then instantiates the item and skin database, which has to exist before a player is
// spawned because its first start dresses it from there. The island and data folder of the base
// fixture give it ground to stand on and a fresh save to read. Spawn returns null on failure, so a
// test asserts on it before going on.
class PlayerTemplateTest : public PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        // The attacks' synthesised sounds.
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        auto* tpl = eng::Resources::Load<eng::GameObject>("GameDatabase");
        ASSERT_NE(tpl, nullptr);
        db = eng::Instantiate(tpl)->GetComponent<GameDatabase>();
        ASSERT_NE(db, nullptr);
    }
    // Uses EXPECT and an early return because a gtest ASSERT cannot be used in a function that
    // returns a value. The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    Player* Spawn(glm::vec3 at) {
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/Player");
        EXPECT_NE(tpl, nullptr);
        if (tpl == nullptr) return nullptr;
        eng::GameObject* go = eng::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
        return go->GetComponent<Player>();
    }
    // Looks the slot up with find, which does not add an empty entry the way operator[] would. A
    // missing slot and an empty one both come back as null.
    static ItemEquipment* Worn(Player* p, ItemType type) {
        auto it = p->equipment->slots.find(type);
        return it == p->equipment->slots.end() ? nullptr : it->second.Get();
    }

    GameDatabase* db = nullptr;
};

TEST_F(PlayerTemplateTest, EveryPartIsWiredAndTheCapsuleHasItsOwnColliderBesideIt) {
    Player* p = Spawn({2, 0, 3});
    ASSERT_NE(p, nullptr);
    // Read before any frame has run, so this covers loading and instantiating alone.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{})
        << "the template loads without a fault";
    EXPECT_EQ(p->gameObject()->tag(), "Player");
    EXPECT_EQ(p->gameObject()->layer(), eng::LayerMask::NameToLayer("Player"));
    auto* movement = dynamic_cast<PlayerMovement*>(p->movement.Get());
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(p->autoMovement.Get(), nullptr);
    // The stick's movement and the automatic walk are two components. One wired into both fields
    // would pass the null checks above.
    EXPECT_NE(static_cast<Movement*>(p->autoMovement.Get()), p->movement.Get());
    EXPECT_NE(p->autoMovement->agent.Get(), nullptr);
    EXPECT_EQ(p->input->player.Get(), p);
    EXPECT_NE(p->trackArrow->lineRender.Get(), nullptr);
    EXPECT_NE(p->cameraRoot.Get(), nullptr);
    EXPECT_NE(p->targetMarkerTemplate.Get(), nullptr);
    EXPECT_NE(p->experience.Get(), nullptr);
    EXPECT_NE(p->GetComponent<PlayerTransparentation>(), nullptr);
    EXPECT_NE(p->GetComponent<PlayerInteraction>(), nullptr);
    EXPECT_FALSE(movement->groundChecker.empty());

    // The controller and the collider describe one body twice, so radius, height and centre must
    // agree. Otherwise triggers would meet the hero at a different place than walls do.
    const eng::CharacterController* cc = movement->characterController.Get();
    const eng::CapsuleCollider* body = p->col.Get();
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject(), p->gameObject());
    EXPECT_FLOAT_EQ(body->radius(), cc->radius());
    EXPECT_FLOAT_EQ(body->height(), cc->height());
    EXPECT_EQ(body->center(), cc->center());
    EXPECT_FALSE(body->isTrigger());
    // Queries see the hero through its own collider, the capsule is not one.
    const auto seen = eng::Physics::OverlapSphere(p->position() + glm::vec3(0, 1, 0), 0.2f,
                                                  eng::LayerMask::GetMask({"Player"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], body);
}

// The rig takes its first place in the frame the player is made, before the
// movement has run once: the camera root already looks down at the pitch of
// play, so the first picture is the one of play and not a look along the ground.
TEST_F(PlayerTemplateTest, TheCameraLooksDownAtThePitchOfPlayFromItsFirstPlace) {
    Player* p = Spawn({2, 0, 3});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->cameraRoot.Get(), nullptr);
    auto* rig = eng::GameObject::Create("Rig")->AddComponent<eng::FollowCamera>();
    rig->SetTarget(p->cameraRoot.Get());
    // Puts the rig at its target at once, with no frame in between, so the angle measured next is
    // the one stored in the template.
    rig->Snap();
    // The forward vector has length 1, so its downward part is the sine of the pitch: a y of -0.5
    // means 30 degrees down.
    const float down = glm::degrees(std::asin(-rig->transform()->forward().y));
    EXPECT_NEAR(down, PlayerMovement::kCameraPitch, 0.5f);
    Frames(30);
    // By now the movement has been setting the camera root for 30 frames. The angle must match the
    // first one, or the picture would jump at the start of play.
    EXPECT_NEAR(glm::degrees(std::asin(-rig->transform()->forward().y)), down, 0.5f);
}

TEST_F(PlayerTemplateTest, TheHeroStandsOnTheGroundWithItsBodyAndShadow) {
    // Spawned 1.5 above the floor, so that standing at height 0 is the result of a fall and not of
    // the spawn position.
    Player* p = Spawn({2, 1.5f, 3});
    ASSERT_NE(p, nullptr);
    Frames(90);
    EXPECT_NEAR(p->position().y, 0, 0.25f);
    EXPECT_TRUE(p->movement->grounded);
    EXPECT_LT(p->altitude, 0.25f);
    auto* body = p->modelContainer->GetComponentInChildren<eng::Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->Renderers().empty());
    auto* shadow = p->GetComponentInChildren<PlayerShadow>();
    ASSERT_NE(shadow, nullptr);
    // A scale this close to 1 goes with a hero on the ground, as the altitude check above
    // confirms.
    EXPECT_GT(shadow->view->transform()->localScale().x, 0.95f);
}

TEST_F(PlayerTemplateTest, BothBarsRegenerateOutOfAFight) {
    Player* p = Spawn({2, 0, 3});
    ASSERT_NE(p, nullptr);
    Frames(2);
    Health* health = p->health.Get();
    Mana* mana = p->mana.Get();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(mana, nullptr);
    // Both bars start well below their maximum, so that the cap cannot cut the regeneration short.
    // Multiplying before dividing keeps the integer result exact: a maximum of 105 gives 84, while
    // 105 / 10 * 8 would give 80.
    health->SetCurrent(health->max() * 8 / 10);
    mana->SetCurrent(mana->max() / 2);
    const int32_t healthBefore = health->current(), manaBefore = mana->current();
    // Five and a half seconds hold five full one-second steps, with half a second to spare for
    // when the first one falls. At 1 or more a step, that is at least 5.
    Frames(static_cast<int>(5.5 / kFrame));
    // One hundredth of each bar a second, at least 1.
    EXPECT_GE(health->current(), healthBefore + 5);
    EXPECT_GE(mana->current(), manaBefore + 5);
}

TEST_F(PlayerTemplateTest, AFirstStartWearsTheStartingStyleInHandAndTheDefaultSkin) {
    Player* p = Spawn({2, 0, 3});
    ASSERT_NE(p, nullptr);
    Frames(2);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    ASSERT_NE(dynamic_cast<PlayerEquipment*>(p->equipment.Get()), nullptr);
    // The body's animation events reach the player's object.
    auto* animator = p->baseModel->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->eventReceiver(), p->gameObject());
    auto* skin = dynamic_cast<PlayerSkin*>(p->skin.Get());
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->equipingData.Get(), nullptr);
    EXPECT_EQ(skin->equipingData->skinName, "default");
    EXPECT_FALSE(skin->bodys.empty());
    EXPECT_NE(skin->head.Get(), nullptr);
    // The fresh save's style is worn, in use, on the body's right hand.
    ASSERT_EQ(p->inventory->slots.size(), 1u);
    ItemEquipment* style = Worn(p, ItemType::FIGHTING);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(static_cast<ItemEquipment*>(p->equipment->weaponInUse()), style);
    auto* body = p->modelContainer->GetComponentInChildren<eng::Body>();
    ASSERT_FALSE(style->models.empty());
    // A parent check shows that the model follows the hand, which comparing positions in a single
    // pose would not.
    EXPECT_EQ(style->models[0]->transform()->parent(), body->Anchor("RightHandItem"));
    // Every change of the owned items is saved.
    p->inventory->Add(db->GetItemDataByName("Cutlass"), 1);
    // A second, empty inventory is filled from the saved file. Finding 2 slots, the style and the
    // Cutlass, shows that Add itself led to a save, since the test calls none.
    auto* reader = eng::GameObject::Create("Reader")->AddComponent<Inventory>();
    FileLoader::LoadInventoryData(reader);
    EXPECT_EQ(reader->slots.size(), 2u);
}

TEST_F(PlayerTemplateTest, AFreezeTurnsTheSkinsOwnPartsToIceAndBack) {
    Player* p = Spawn({2, 0, 3});
    ASSERT_NE(p, nullptr);
    Frames(2);
    SkinData* dressed = nullptr;
    // Takes the first of these skins that has a model of its own, because a skin without one has
    // no parts to freeze.
    for (const char* name : {"Brask", "Brenn", "Corvel"})
        if (SkinData* s = db->GetSkinByName(name); s != nullptr && s->skinModelTemplate) {
            dressed = s;
            break;
        }
    ASSERT_NE(dressed, nullptr);
    p->skin->Equip(dressed);
    Frames(2);
    Skin* parts = p->skin->equipingSkin.Get();
    ASSERT_NE(parts, nullptr);
    // Remembers each part's material before the freeze, so the thaw is checked against the
    // original and not just against being different from ice.
    std::vector<std::pair<eng::Drawable*, eng::Material*>> own;
    for (const eng::Ref<SkinModel>& m : parts->models)
        if (eng::Drawable* r = m ? m->Renderer() : nullptr) own.emplace_back(r, r->sharedMaterial());
    // With an empty list the two loops below would pass without checking anything.
    ASSERT_FALSE(own.empty());
    p->Freeze(1, 1);
    for (const auto& [r, mat] : own) EXPECT_EQ(r->sharedMaterial(), effects->freezeMat.Get());
    // No frame runs after Freeze, so its one second cannot expire by itself: the materials come
    // back through this call.
    p->UnFreeze();
    for (const auto& [r, mat] : own) EXPECT_EQ(r->sharedMaterial(), mat);
}

TEST_F(PlayerTemplateTest, TheCapsuleIsStoppedBySceneryButRunsThroughTheMonstersQueryColliders) {
    Player* p = Spawn({0, 0, 0});
    ASSERT_NE(p, nullptr);
    // The stick works relative to the main camera, and this fixture makes one only in MakeHero,
    // which is not used here. Looking along +z, it turns stick up into a run at the three boxes.
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform()->SetPosition({0, 3, -8});
    cam->transform()->SetForward({0, -0.2f, 1});
    // The boxes are 3 wide and 2 high and stand across the hero's straight path, so the hero meets
    // them head on. They differ in their layer, which is what decides whether the capsule is
    // stopped.
    Box("Goblin", {0, 1, 4}, {3, 2, 0.5f}, "Monster");
    Box("Selector", {0, 1, 7}, {3, 2, 0.5f}, "TargetSelector");
    Box("Wall", {0, 1, 12}, {3, 2, 0.5f}, "Default");
    Frames(10);
    for (int i = 0; i < 180; ++i) {
        p->input->SetInputDirection({0, 1});
        Frame();
    }
    // Where the capsule's centre stops: the wall's centre at 12, less half its depth of 0.5, less
    // the capsule's radius.
    const float front = 12 - 0.25f - p->col->radius();
    // The selector box ends at 7 + 0.25 = 7.25, so beyond 7.5 the centre has passed both query
    // colliders.
    EXPECT_GT(p->position().z, 7.5f) << "the monster's colliders do not block the hero";
    EXPECT_LT(p->position().z, front + 0.05f) << "the wall does";
    // The lower bound shows that the hero got as far as the wall, so it was the wall that stopped
    // it and not something earlier.
    EXPECT_GT(p->position().z, front - 0.3f);
}

}  // namespace
