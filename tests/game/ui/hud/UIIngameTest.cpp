// The HUD's controls on a fighter built as the scene wires one: the stick's
// dead zone, skill slots that cast their index, the fifth-frame refresh of
// the cooldown fill, locks and highlight, the weapon buttons and the refused
// switch during a cast, the hidden cheat, and the health and mana panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/entities/Equipment.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/Health.h"
#include "game/entities/Mana.h"
#include "game/framework/BuildSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Item.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/skills/RecordingSkill.h"
#include "game/ui/hud/IngameNotification.h"
#include "game/ui/hud/UIHealthMana.h"
#include "game/ui/hud/UIIngame.h"

namespace {

// Drives the HUD of a fighter and checks what its widgets show. SetUp makes the player, gives it
// an input and builds a HUD wired by hand; tests then add recording skills to the weapon and call
// Ready, which loads the skills, binds the input and stops on a frame whose count divides by five,
// where the HUD refreshes. From there a test presses buttons through onClick or changes the
// fighter's state, runs to the next fifth frame when the value is polled, and reads the widgets.
// Skills must be added before Ready, since that is where the weapon loads them.
class HudTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        // The static pointer is emptied before the new component exists, so an instance from an
        // earlier test cannot stay in it.
        IngameNotification::Instance = nullptr;
        notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
        hero = Make<Player>("Hero");
        input = hero.entity->gameObject()->AddComponent<PlayerInput>();
        // Make<Player> built this entity, which is what makes the unchecked downcast to Player
        // valid.
        static_cast<Player*>(hero.entity)->input = input;
        BuildHud();
    }
    void TearDown() override {
        // The order matters: the static still holds its instance while rt is released. The skill
        // configs are members of the fixture, so they are freed later still, after TearDown has
        // returned.
        rt.reset();
        IngameNotification::Instance = nullptr;
        FighterTest::TearDown();
    }

    static eng::GameObject* Under(eng::GameObject* parent, const std::string& name, bool active = true) {
        eng::GameObject* go = Child(parent, name);
        go->SetActive(active);
        return go;
    }
    void BuildHud() {
        eng::GameObject* root = eng::GameObject::Create("Hud");
        // The root stays inactive until the last line of the method, when the widgets are
        // assigned. The camera pad is left unset here; the test that needs one adds it before
        // Ready.
        root->SetActive(false);
        hud = root->AddComponent<UIIngame>();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* go = Under(root, "Skill" + std::to_string(i));
            auto* slot = go->AddComponent<UISkillSlot>();
            slot->button = go->AddComponent<eng::Button>();
            slot->skillIcon = Under(go, "Icon")->AddComponent<eng::Image>();
            slot->cooldownCircle = Under(go, "Cooldown", false)->AddComponent<eng::Image>();
            slot->caching = Under(go, "Caching", false);
            slot->lockIcon = Under(go, "Lock", false);
            slot->lockByLevelIcon = Under(go, "LevelLock", false);
            slot->levelUnlockTxt = Under(go, "Level")->AddComponent<eng::Label>();
            // The position in this list is the index of the skill that the slot casts, so the
            // order of creation is part of the set-up.
            hud->skillSlots.emplace_back(slot);
        }
        // This order fixes the indexes that the tests pass to WeaponButton: 0 is fighting, 1 is
        // sword, 2 is fruit.
        for (ItemType type : {ItemType::FIGHTING, ItemType::SWORD, ItemType::FRUIT}) {
            eng::GameObject* go = Under(root, "Weapon" + std::to_string(static_cast<int>(type)));
            auto* slot = go->AddComponent<UIWeaponSlot>();
            slot->itemType = type;
            slot->slotBtn = go->AddComponent<eng::Button>();
            slot->iconImg = Under(go, "Icon")->AddComponent<eng::Image>();
            slot->focusImg = Under(go, "Focus", false);
            slot->levelTxt = Under(go, "Level")->AddComponent<eng::Label>();
            hud->weaponsSlots.emplace_back(slot);
        }
        hud->jumpBtn = Under(root, "Jump")->AddComponent<eng::Button>();
        hud->weaponExperienceBar = Under(root, "MasteryBar")->AddComponent<eng::Image>();
        hud->weaponMasteryLevel = Under(root, "Mastery")->AddComponent<eng::Label>();
        hud->leaderBoardBtn = Under(root, "LeaderBoard")->AddComponent<eng::Button>();
        root->SetActive(true);
    }
    RecordingSkill* AddSkill(int32_t id, float coolDown = 0, int32_t levelUnlock = 0) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = 50;
        config->coolDown = coolDown;
        config->levelUnlock = levelUnlock;
        auto* skill = hero.weapon->gameObject()->AddComponent<RecordingSkill>();
        skill->skillId = id;
        // The skill gets a raw pointer and the configs list keeps ownership. Moving the unique_ptr
        // does not move the config itself, so the pointer stays valid even when the list grows.
        skill->skillConfig = config.get();
        // The cast lasts 1 with its damage at 0.5, so a skill started by a click is still being
        // cast when a test acts right after it.
        skill->castTime = 1;
        skill->releaseDamageTime = 0.5f;
        skill->autoAttack = false;
        configs.push_back(std::move(config));
        return skill;
    }
    // Skills added, loaded for the player, the HUD bound, frames run to a fifth one.
    void Ready() {
        hero.weapon->LoadSkill(hero.entity);
        Frame();
        hud->SetUpController(input);
        ToFifthFrame();
    }
    // Runs at least one frame even when the count already divides by five, so a change made on
    // such a frame still gets its refresh: from 10 it runs to 15, and from 12 also to 15.
    void ToFifthFrame() {
        do Frame();
        while (eng::Time::frameCount() % 5 != 0);
    }
    // The index is not checked: 0 to 3 are valid here, and 0 to 2 for the weapon buttons.
    UISkillSlot* Slot(int i) const { return hud->skillSlots[static_cast<size_t>(i)].Get(); }
    UIWeaponSlot* WeaponButton(int i) const { return hud->weaponsSlots[static_cast<size_t>(i)].Get(); }

    Parts hero;
    PlayerInput* input = nullptr;
    UIIngame* hud = nullptr;
    IngameNotification* notices = nullptr;
    std::vector<std::unique_ptr<SkillConfig>> configs;
};

// The limit itself counts as rest: 0.1 gives zero, while -0.11 passes. What passes is not
// rescaled, so -0.11 stays -0.11 and does not shrink to the part beyond the dead zone.
TEST(HudStick, ADeflectionOfAtMostATenthPassesNoDirection) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 passed;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{0.1f, 0}, {0, 0}},
        {{0, -0.11f}, {0, -0.11f}},
        {{0.7f, 0.7f}, {0.7f, 0.7f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = UIIngame::StickDirection(c.stick);
        EXPECT_FLOAT_EQ(got.x, c.passed.x);
        EXPECT_FLOAT_EQ(got.y, c.passed.y);
    }
}

TEST_F(HudTest, ASkillSlotCastsTheSkillOfItsIndexAndJumpRaisesTheInputsJump) {
    AddSkill(0);
    RecordingSkill* second = AddSkill(1);
    Ready();
    int jumps = 0;
    input->jumpEvent.AddListener([&] { ++jumps; });
    Slot(1)->button->onClick.Invoke();
    EXPECT_EQ(second->calls.starts.size(), 1u);
    hud->jumpBtn->onClick.Invoke();
    EXPECT_EQ(jumps, 1);
}

TEST_F(HudTest, TheCameraPadTurnsTheBoundPlayersCameraUntilUnbound) {
    // Kept inactive: only its camera control is under test.
    eng::GameObject* legs = Child(hero.entity->gameObject(), "Legs");
    legs->SetActive(false);
    auto* movement = legs->AddComponent<PlayerMovement>();
    hero.entity->movement = movement;
    // The pad has to be in place before Ready, because SetUpController runs there and the handlers
    // are expected right after it.
    hud->cameraJoystick = Under(hud->gameObject(), "CameraPad")->AddComponent<InteractPad>();
    Ready();
    InteractPad* pad = hud->cameraJoystick.Get();
    // An assertion that ends the test, because the next lines call both handlers.
    ASSERT_TRUE(pad->onPointDown && pad->onDrag);
    movement->cameraYaw = 30;
    pad->onPointDown({100, 200});
    pad->onDrag({140, 260});
    // The drag goes from x 100 to 140, so the yaw gains 40 times the sensitivity on top of 30. The
    // 60 units along y must not leak into the yaw.
    EXPECT_FLOAT_EQ(movement->cameraYaw, 30 + 40 * movement->cameraSensitive);
    hud->DisableJoystick();
    // The or makes this fail if even one of the two handlers is left bound.
    EXPECT_FALSE(pad->onPointDown || pad->onDrag);
}

TEST_F(HudTest, LoadSkillShowsOneSlotPerSkill) {
    AddSkill(0);
    AddSkill(1);
    Ready();
    hud->LoadSkill(hero.weapon->skills);
    EXPECT_TRUE(Slot(1)->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(2)->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(3)->gameObject()->activeSelf());
}

TEST_F(HudTest, TheCooldownFillFallsOnTheFifthFramesOnly) {
    AddSkill(0);
    AddSkill(1, 4);
    Ready();
    eng::Image* circle = Slot(1)->cooldownCircle.Get();
    EXPECT_FALSE(circle->gameObject()->activeSelf()) << "ready: no circle";
    Slot(1)->button->onClick.Invoke();
    // The click changes the skill at once but the circle is polled, so a refresh frame has to pass
    // before it is read.
    ToFifthFrame();
    ASSERT_TRUE(circle->gameObject()->activeSelf());
    float last = circle->fillAmount();
    EXPECT_GT(last, 0.9f);
    // The loop starts on a fifth frame, so four steps must leave the fill as it was and the next
    // must lower it; 60 frames give twelve drops.
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (eng::Time::frameCount() % 5 != 0) {
            EXPECT_FLOAT_EQ(circle->fillAmount(), last) << "frame " << eng::Time::frameCount();
        } else {
            EXPECT_LT(circle->fillAmount(), last);
            last = circle->fillAmount();
        }
    }
}

TEST_F(HudTest, TheLevelLockWinsOverThePlainLockAndTheHighlightFollowsCacheOrEffect) {
    AddSkill(0);
    RecordingSkill* locked = AddSkill(1, 0, 9);  // mastery is 7
    RecordingSkill* held = AddSkill(2);
    RecordingSkill* running = AddSkill(3);
    // Both skills carry the plain lock, but the first also needs level 9 against a mastery of 7.
    // That overlap is what shows which of the two icons wins.
    locked->isLocking = true;
    held->isLocking = true;
    running->isActive = true;
    Ready();
    // Set after Ready, so another refresh is needed before the highlight can follow it.
    hero.equipment->cacheSkill = 2;
    ToFifthFrame();
    EXPECT_TRUE(Slot(1)->lockByLevelIcon->activeSelf());
    EXPECT_FALSE(Slot(1)->lockIcon->activeSelf());
    EXPECT_EQ(Slot(1)->levelUnlockTxt->text(), "Lv9");
    EXPECT_TRUE(Slot(1)->cooldownCircle->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Slot(1)->cooldownCircle->fillAmount(), 0) << "locked, not cooling down";
    EXPECT_FALSE(Slot(2)->lockByLevelIcon->activeSelf());
    EXPECT_TRUE(Slot(2)->lockIcon->activeSelf());
    // The label is written even while the level lock is hidden, here with the default unlock level
    // of 0.
    EXPECT_EQ(Slot(2)->levelUnlockTxt->text(), "Lv0");
    EXPECT_TRUE(Slot(2)->caching->activeSelf()) << "cached";
    EXPECT_TRUE(Slot(3)->caching->activeSelf()) << "its effect runs";
    EXPECT_FALSE(Slot(0)->caching->activeSelf());
}

TEST_F(HudTest, WeaponButtonsShowTheWornKindsAndTheOneInUse) {
    // Both kinds point to the same weapon, since this test looks at the keys of the map and the
    // kind in use.
    std::map<ItemType, eng::Ref<ItemEquipment>> worn{{ItemType::FIGHTING, hero.weapon},
                                                     {ItemType::SWORD, hero.weapon}};
    hud->LoadWeapon(worn, ItemType::SWORD);
    EXPECT_TRUE(WeaponButton(0)->gameObject()->activeSelf());
    EXPECT_TRUE(WeaponButton(1)->gameObject()->activeSelf());
    EXPECT_FALSE(WeaponButton(2)->gameObject()->activeSelf()) << "no fruit worn";
    EXPECT_FALSE(WeaponButton(0)->focusImg->activeSelf());
    EXPECT_TRUE(WeaponButton(1)->focusImg->activeSelf());
}

TEST_F(HudTest, TheButtonOfTheWeaponInUseShowsTheLiveMasteryAndTheLabelItsName) {
    AddSkill(0);
    auto data = std::make_unique<ItemData>();
    data->itemName = "Combat";
    // The item is built with the same 7 as the mastery. Raising the mastery alone to 8 below then
    // shows that the button reads the live value and not the item's.
    hero.weapon->item = std::make_shared<Item>(data.get(), 7, 0);
    std::map<ItemType, eng::Ref<ItemEquipment>> worn{{ItemType::FIGHTING, hero.weapon}};
    hud->LoadWeapon(worn, ItemType::FIGHTING);
    Ready();
    EXPECT_EQ(WeaponButton(0)->levelTxt->text(), "Lv.7");
    hero.weapon->masteryLevel->current = 8;
    ToFifthFrame();
    EXPECT_EQ(WeaponButton(0)->levelTxt->text(), "Lv.8");
    EXPECT_EQ(hud->weaponMasteryLevel->text(), "Combat <color=#EED13B>Lv8</color>");
}

TEST_F(HudTest, SwitchingWeaponDuringACastIsRefusedWithOneNotice) {
    AddSkill(0);
    RecordingSkill* slow = AddSkill(1);
    Ready();
    Slot(1)->button->onClick.Invoke();
    ASSERT_EQ(hero.equipment->castingSkill.Get(), slow);
    // The refusal has to work with no game manager present.
    GameManager::Instance = nullptr;
    // No frame runs between the click and these calls, so the cast is still on. The second call
    // shows that a repeat adds no further notice.
    hud->SelectWeapon(WeaponButton(1));
    hud->SelectWeapon(WeaponButton(1));
    EXPECT_EQ(notices->ShownTexts(), std::vector<std::string>{"<color=white>cant_change_weapon</color>"});
    EXPECT_EQ(hero.equipment->weaponTypeInUse, ItemType::FIGHTING);
    EXPECT_FALSE(WeaponButton(1)->focusImg->activeSelf()) << "the markers stay";
}

TEST_F(HudTest, TheHiddenCheatRaisesLevelAndMasteryOnlyInDevelopmentBuilds) {
    AddSkill(0);
    Ready();
    EXPECT_FALSE(hud->leaderBoardBtn->gameObject()->activeSelf()) << "hidden";
    Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    // The settings object is reached through a static accessor, so its value is kept and put back
    // at the end for later tests. The checks in between are EXPECTs, which do not leave the test
    // early on a failure.
    const auto shipped = build->runtimeEnvironment;
    build->runtimeEnvironment = Orvik::BuildSettings::RuntimeEnvironment::Production;
    // Called directly, since the button that would open it is hidden.
    hud->OpenLeaderBoard();
    EXPECT_EQ(hero.level->current, 1);
    EXPECT_EQ(hero.weapon->masteryLevel->current, 7);
    build->runtimeEnvironment = Orvik::BuildSettings::RuntimeEnvironment::Development;
    hud->OpenLeaderBoard();
    EXPECT_EQ(hero.level->current, 2);
    EXPECT_EQ(hero.weapon->masteryLevel->current, 8);
    build->runtimeEnvironment = shipped;
}

TEST_F(HudTest, TheHealthPanelShowsCappedBarsAndTheLevel) {
    Frame();
    eng::GameObject* root = eng::GameObject::Create("Status");
    auto* view = root->AddComponent<UIHealthMana>();
    view->panel = Under(root, "Panel", false);
    view->healthSlider = Under(root, "Health")->AddComponent<eng::Slider>();
    view->manaSlider = Under(root, "Mana")->AddComponent<eng::Slider>();
    view->healthStatus = Under(root, "HealthText")->AddComponent<eng::Label>();
    view->manaStatus = Under(root, "ManaText")->AddComponent<eng::Label>();
    view->levelTxt = Under(root, "Level")->AddComponent<eng::Label>();
    Player::localPlayer = nullptr;
    Frame();
    EXPECT_FALSE(view->panel->activeSelf()) << "waits for a player";
    Player::localPlayer = static_cast<Player*>(hero.entity);
    ToFifthFrame();
    EXPECT_TRUE(view->panel->activeSelf());
    EXPECT_EQ(view->levelTxt->text(), "1");
    const int32_t most = hero.health->max();
    // Writes the field itself to get past the maximum: with a maximum of 100 it holds 150, and the
    // panel must still show a full bar and 100 / 100.
    hero.health->_current = most + 50;
    hero.mana->_current = hero.mana->max() / 2;
    ToFifthFrame();
    EXPECT_FLOAT_EQ(view->healthSlider->value(), 1);
    EXPECT_EQ(view->healthStatus->text(), std::to_string(most) + " / " + std::to_string(most));
    // The tolerance allows for halving an odd maximum: 50 of 101 is about 0.495.
    EXPECT_NEAR(view->manaSlider->value(), 0.5, 0.02);
    hero.level->LevelUp();
    // No frame runs after LevelUp, so the level label must change at once and not wait for the
    // next refresh.
    EXPECT_EQ(view->levelTxt->text(), "2");
}

}  // namespace
