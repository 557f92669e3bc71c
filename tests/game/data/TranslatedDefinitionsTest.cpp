/*
 * Checks that monster names and weapon skill lines are looked up in the current language each time
 * they are asked for, not fixed when the definition is made. The fixture writes a pack of two
 * languages and joins a settings popup, a dropdown and a language manager. A test asks a
 * definition for its text, switches the dropdown and asks the same object again. Weapons come from
 * JSON templates whose skills may point to separate config assets holding the unlock level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Dropdown.h"
#include "game/data/MonsterStat.h"
#include "game/data/WeaponData.h"
#include "game/services/FirebaseManager.h"
#include "game/services/LanguageManager.h"
#include "game/skills/BaseSkill.h"
#include "game/ui/popups/UISettingPopup.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// Stands in for a concrete skill until the real ones exist.
class TestSkill : public BaseSkill {
    // Gives the class the type name that the weapon templates below use for their components.
    ENG_TYPE(TestSkill, BaseSkill)
};

// A language manager over a pack of English and Spanish, switched through the
// settings popup's dropdown as a player would.
class TranslatedDefinitions : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        // A fixed device description keeps the starting language from depending on the machine. It
        // is set globally, so TearDown clears it again.
        eng::DeviceServices::SetInfo(std::make_shared<eng::FixedDeviceInfo>());
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"countryLanguages": {
            "en": {"countryTmps": {"monkey": "Monkey", "level_unlock": "Unlock at level",
                                   "ground_smash": "Ground Smash", "quick_tackle": "Quick Tackle"}},
            "es": {"countryTmps": {"monkey": "Mono", "level_unlock": "Se desbloquea en el nivel",
                                   "ground_smash": "Golpe al suelo", "quick_tackle": "Placaje"}}}}})");
        // Set by hand, since the fixture does not start the service itself.
        Orvik::Firebase::FirebaseManager::Instance()->isInitialized = true;
        auto* popup = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        popup->languageDropdown = dropdown;
        manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        // The popup, dropdown and manager are linked before Frame() so that the manager finds them
        // on its first frame.
        manager->uiSetting = popup;
        Frame();
    }
    void TearDown() override {
        // The runtime goes first, while the device info and the data folder its components may use
        // are still in place.
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        UseFreshDataFolder(TempDir() / "data");
        EngineTest::TearDown();
    }
    void Spanish() {
        // The dropdown lists English at 0 and Spanish at 1. The ASSERT below leaves just this
        // helper when it fails; the calling test goes on.
        dropdown->SetValue(1);
        ASSERT_EQ(manager->currentLanguage, "es");
    }

    eng::Dropdown* dropdown = nullptr;
    LanguageManager* manager = nullptr;
};

TEST_F(TranslatedDefinitions, AMonstersNameFollowsTheLanguage) {
    MonsterStat monkey;
    monkey.monterName = "Monkey_1";
    monkey.localizationMonterName = LanguageantIndex::monkey;
    EXPECT_EQ(monkey.MonterName(), "Monkey");
    Spanish();
    EXPECT_EQ(monkey.MonterName(), "Mono");
    // Translation does not write to the definition: the stored name remains "Monkey_1" after both
    // lookups.
    EXPECT_EQ(monkey.monterName, "Monkey_1");
}

TEST_F(TranslatedDefinitions, AWeaponShowsEachSkillButTheNormalAttackWithItsUnlockLevel) {
    // The two levels differ, so a line that took the wrong skill's config would show the wrong
    // number.
    WriteAsset("Resources/Skills/Smash.json", R"({"type": "SkillConfig", "fields": {"levelUnlock": 5}})");
    WriteAsset("Resources/Skills/Tackle.json", R"({"type": "SkillConfig", "fields": {"levelUnlock": 12}})");
    // The normal attack has no config, and its text id is missing from the language pack. Neither
    // matters as long as the weapon leaves that skill out.
    WriteAsset("Resources/Weapons/Brawl.json", R"({"template": {"name": "Brawl", "components": [
        {"type": "TestSkill", "fields": {"skillId": 0, "isNormalAttack": true, "localizationSkillName": "attack"}},
        {"type": "TestSkill", "fields": {"skillId": 1, "localizationSkillName": "quick_tackle",
                                        "skillConfig": {"asset": "Resources/Skills/Tackle"}}},
        {"type": "TestSkill", "fields": {"skillId": 2, "localizationSkillName": "ground_smash",
                                        "skillConfig": {"asset": "Resources/Skills/Smash"}}}]}})");
    WeaponData weapon;
    weapon.itemType = ItemType::FIGHTING;
    weapon.modelItem = eng::Resources::Load<eng::GameObject>("Weapons/Brawl");
    ASSERT_TRUE(weapon.modelItem);
    // Confirms that all three skills were loaded, so the two lines expected below result from
    // skipping the normal attack and not from a component that failed to load.
    ASSERT_EQ(weapon.modelItem->GetComponents<BaseSkill>().size(), 3u);

    // Component order, not skill name order.
    EXPECT_EQ(weapon.GetAbilityInfos(), (std::vector<AbilityInfo>{{"Quick Tackle", "Unlock at level 12"},
                                                                  {"Ground Smash", "Unlock at level 5"}}));
    Spanish();
    // The same weapon is asked again without reloading. The level number is joined to the
    // translated phrase with a space, so "Unlock at level 12" becomes "Se desbloquea en el nivel
    // 12".
    EXPECT_EQ(weapon.GetAbilityInfos(),
              (std::vector<AbilityInfo>{{"Placaje", "Se desbloquea en el nivel 12"},
                                        {"Golpe al suelo", "Se desbloquea en el nivel 5"}}));
}

TEST_F(TranslatedDefinitions, AWeaponWithoutAModelOrWithOnlyItsNormalAttackShowsNoLines) {
    WriteAsset("Resources/Weapons/Plain.json", R"({"template": {"name": "Plain", "components": [
        {"type": "TestSkill", "fields": {"isNormalAttack": true, "localizationSkillName": "attack"}}]}})");
    WeaponData weapon;
    // No model is set yet, and the answer must be an empty list, not a failure.
    EXPECT_TRUE(weapon.GetAbilityInfos().empty());
    weapon.modelItem = eng::Resources::Load<eng::GameObject>("Weapons/Plain");
    ASSERT_TRUE(weapon.modelItem);
    // The model now loads but holds nothing except a normal attack, which again leaves no line to
    // show.
    EXPECT_TRUE(weapon.GetAbilityInfos().empty());
}

}  // namespace
