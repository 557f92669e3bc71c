// Quest definitions and their registry: the kill quest's texts rebuilt from
// the current language at each call, the registry that finds every
// definition of the resources by id and names a missing one, and refuses
// to resolve anything while two definitions share an asset name; and the
// tracker's lines following a language change.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Dropdown.h"
#include "game/data/UserQuestData.h"
#include "game/services/LanguageManager.h"
#include "game/ui/popups/UISettingPopup.h"
#include "game/world/quests/KillQuest.h"
#include "game/world/quests/Quest.h"
#include "game/world/quests/QuestTrackerFixture.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

// Quests over a monster "Bandit", with a pack of English and Spanish switched
// through the settings popup's dropdown as a player would.
class QuestDefinitions : public EngineTest {
public:
    // The dropdown is hung on the popup and the popup on the manager before the first Frame, so
    // whatever these components do in that frame finds the references set and the language assets
    // written.
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        eng::DeviceServices::SetInfo(std::make_shared<eng::FixedDeviceInfo>());
        WriteAsset("Resources/GameSettings.json", R"({"type": "Orvik.GameSettings", "fields": {}})");
        // Both languages hold the same six keys, so a text left in English after the switch wasn't
        // rebuilt. The digits in the keys are only part of their names: the kill count shown in a
        // text comes from the quest's targetKill.
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"countryLanguages": {
            "en": {"countryTmps": {"bandit": "Bandit", "defeat_2": "Defeat", "defeat_5_bandits": "Bandit Hunt",
                                   "quest": "Quest", "recommend_quest_des": "Head to", "starter_island": "Starter Island"}},
            "es": {"countryTmps": {"bandit": "Bandido", "defeat_2": "Derrota", "defeat_5_bandits": "Caza",
                                   "quest": "Mision", "recommend_quest_des": "Ve a", "starter_island": "Isla Inicial"}}}}})");
        auto* popup = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        popup->languageDropdown = dropdown;
        manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        manager->uiSetting = popup;
        // The raw name and the translation key differ in case, "Bandit" against "bandit", which
        // lets tests tell the raw name from a translated one.
        WriteAsset(
            "Resources/Monsters/Bandit.json",
            R"({"type": "MonsterStat", "fields": {"monterName": "Bandit", "localizationMonterName": "bandit"}})");
        WriteAsset("templates/monsters/Bandit.json", R"({"template": {"name": "Bandit", "components": [
            {"type": "Monster", "fields": {"monsterStat": {"asset": "Resources/Monsters/Bandit"}}}]}})");
        Frame();
    }
    // Drops rt first, then resets what isn't held by the fixture object: the device info and the
    // static QuestUI::questUI, which would otherwise carry over into the next test. The base class
    // is torn down last.
    void TearDown() override {
        rt.reset();
        eng::DeviceServices::SetInfo(nullptr);
        QuestUI::questUI = nullptr;
        UseFreshDataFolder(TempDir() / "data");
        EngineTest::TearDown();
    }
    // Option 1 of the dropdown is "es". The language is read back without a Frame in between, so
    // the switch must take effect inside SetValue. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void Spanish() {
        dropdown->SetValue(1);
        ASSERT_EQ(manager->currentLanguage, "es");
    }
    // The extra text is spliced in right after the monster field, so it must be empty or begin
    // with a comma and hold further JSON fields. Every quest written here shares one name key and
    // the Bandit template.
    void WriteKillQuest(const std::string& path, int id, const std::string& extra) {
        WriteAsset("Resources/" + path + ".json",
                   R"({"type": "KillQuest", "fields": {"questID": )" + std::to_string(id) +
                       R"(, "questType": "KillQuest", "localizationQuestName": "defeat_5_bandits",
                       "monster": {"asset": "templates/monsters/Bandit"})" +
                       extra + "}}");
    }

    eng::Dropdown* dropdown = nullptr;
    LanguageManager* manager = nullptr;
};

TEST_F(QuestDefinitions, AKillQuestsTextsAreRebuiltInTheCurrentLanguageAtEachCall) {
    WriteKillQuest("Quests/Bandits", 1, R"(, "targetKill": 5, "rewardGold": 120, "rewardExperience": 45)");
    auto* quest = eng::Resources::Load<KillQuest>("Quests/Bandits");
    ASSERT_NE(quest, nullptr);
    struct Case {
        const char* toolTip;
        const char* english;
        const char* spanish;
    };
    // Placeholders match by exact case, so {name} stays as written while {NAME} is replaced. The
    // last row repeats two of them to show that each occurrence is filled in, not just the first:
    // gold 120 appears on both sides of experience 45.
    const Case cases[] = {
        {"No placeholders here {name}", "No placeholders here {name}", "No placeholders here {name}"},
        {"{NAME}: {KILLAMOUNT} {KILLTARGET}", "Bandit Hunt: 5 Bandit", "Caza: 5 Bandido"},
        {"{KILLTARGET}{KILLTARGET} {REWARDGOLD}/{REWARDEXPERIENCE}/{REWARDGOLD}", "BanditBandit 120/45/120",
         "BandidoBandido 120/45/120"},
    };
    for (const Case& c : cases) {
        quest->toolTip = c.toolTip;
        EXPECT_EQ(quest->ToolTip(), c.english) << c.toolTip;
    }
    // Made of the defeat_2 text, the targetKill of 5 and the monster's translated name; after the
    // switch the same parts give "Derrota 5 Bandido".
    EXPECT_EQ(quest->QuestDescription(), "Defeat 5 Bandit");
    EXPECT_EQ(quest->LocalizationQuestName(), "Bandit Hunt");
    Spanish();
    // The same quest object is asked again without a reload, so a text stored when the asset was
    // loaded would still be English here.
    for (const Case& c : cases) {
        quest->toolTip = c.toolTip;
        EXPECT_EQ(quest->ToolTip(), c.spanish) << c.toolTip;
    }
    EXPECT_EQ(quest->QuestDescription(), "Derrota 5 Bandido");
    EXPECT_EQ(quest->QuestTarget(), "5");
    EXPECT_EQ(quest->QuestTargetName(), "Bandit") << "the raw name, untranslated";
    // Reaching targetKill is enough: 5 of 5 fulfils the quest, 4 doesn't.
    EXPECT_TRUE(quest->IsFulfilledKillQuest(5));
    EXPECT_FALSE(quest->IsFulfilledKillQuest(4));

    // A monster without a raw name matches no monster area.
    KillQuest nameless;
    MonsterStat blank;
    Monster* m = eng::GameObject::Create("Blank")->AddComponent<Monster>();
    m->monsterStat = &blank;
    nameless.monster = m;
    EXPECT_EQ(nameless.QuestTargetName(), "");
    // A quest that was given no monster at all answers with an empty name as well.
    EXPECT_EQ(KillQuest().QuestTargetName(), "");
}

TEST_F(QuestDefinitions, TheRegistryFindsEveryDefinitionByIdAndNamesAMissingOne) {
    WriteKillQuest("Quests/Island1/Bandits", 7, R"(, "targetKill": 3, "requiredLevel": 2, "rewardGold": 9,
                   "rewardExperience": 10)");
    // A definition of the base kind, whose predecessor is a reference to the asset of quest 7.
    WriteAsset("Resources/Quests/Island2/Later.json", R"({"type": "ScriptableQuest", "fields": {"questID": 8,
        "predecessor": {"asset": "Resources/Quests/Island1/Bandits"}}})");
    WriteAsset("Resources/Elsewhere/Stray.json", R"({"type": "KillQuest", "fields": {"questID": 9}})");
    // Lies among the quests but has no type, so it must not count: the three definitions are 7, 8
    // and the stray 9.
    WriteAsset("Resources/Quests/Table.json", R"({"Items": []})");

    const auto& all = ScriptableQuest::All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at(9)->AssetName(), "Stray") << "found anywhere in the resources";
    // Built from the id alone; the values read from it below are those of the definition with
    // questID 7.
    const Quest bandits(7);
    EXPECT_EQ(bandits.id(), 7);
    EXPECT_EQ(bandits.type(), QuestType::KillQuest);
    EXPECT_EQ(bandits.name(), "Bandit Hunt");
    EXPECT_EQ(bandits.requiredLevel(), 2);
    EXPECT_EQ(bandits.rewardGold(), 9);
    EXPECT_EQ(bandits.rewardExperience(), 10);
    EXPECT_EQ(bandits.QuestTarget(), "3");
    EXPECT_EQ(bandits.QuestTargetName(), "Bandit");
    EXPECT_EQ(bandits.predecessor(), "");
    // The predecessor is given by asset name, not by id, and is an empty string where there is
    // none, as for quest 7.
    EXPECT_EQ(Quest(8).predecessor(), "Bandits");
    EXPECT_EQ(Quest(8).QuestTargetName(), "") << "the base kind has no target";
    EXPECT_FALSE(Quest(8).IsFulfilledKillQuest(100));

    // One id below and one above those in use; both must throw, with the id asked for in the
    // message.
    for (int missing : {-1, 12}) {
        try {
            (void)Quest(missing).data();
            ADD_FAILURE() << missing << " resolved";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(
                std::string(e.what()),
                "There is no ScriptableQuest with ID=" + std::to_string(missing) +
                    ". Make sure that all ScriptableQuests are in the Resources folder so they are loaded "
                    "properly.");
        }
    }
    // A missing id is reported by the exception alone, and the untyped table leaves no error
    // either.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

// While two definitions share an asset name, each access logs it again and
// the registry stays empty, so nothing resolves.
TEST_F(QuestDefinitions, DuplicateAssetNamesAreLoggedOnEveryAccessAndResolveNothing) {
    // The first two share an asset name across folders though their ids differ. The third is sound
    // by itself, which makes it the one to ask for below: it must fail too.
    WriteKillQuest("Quests/Warrior/BeginnerQuest", 1, "");
    WriteKillQuest("Quests/Archer/BeginnerQuest", 2, "");
    WriteKillQuest("Quests/Archer/Other", 3, "");
    const std::string line =
        "Resources folder contains multiple ScriptableQuests with the name BeginnerQuest. If you are using "
        "subfolders like 'Warrior/BeginnerQuest' and 'Archer/BeginnerQuest', then rename them to "
        "'Warrior/(Warrior)BeginnerQuest' and 'Archer/(Archer)BeginnerQuest' instead.";
    EXPECT_TRUE(ScriptableQuest::All().empty());
    EXPECT_THROW((void)Quest(3).data(), std::out_of_range);
    // One line from All() and one from the lookup of quest 3. Keeping the empty result after the
    // first access would leave a single line.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), (std::vector<std::string>{line, line}));
}

TEST_F(QuestDefinitions, TheTrackerRewritesItsQuestAndIslandLinesInTheNewLanguage) {
    WriteKillQuest("Quests/Bandits", 1, R"(, "targetKill": 5, "rewardGold": 120, "rewardExperience": 45)");
    QuestTracker tracker = QuestTracker::Make();
    Frame();
    tracker.ui->ShowRecommentQuestUI(LanguageantIndex::starter_island);
    // The 2 returns as the kills done in "2/5"; the 5 is the quest's targetKill.
    tracker.ui->ShowUI(1, UserQuestData{1, 2});
    EXPECT_EQ(tracker.ui->questName->text(), "Quest: Bandit Hunt");
    EXPECT_EQ(tracker.ui->questInfo->text(), "Defeat 5 Bandit");
    EXPECT_EQ(tracker.ui->questProgress->text(), "(<color=red>2/5</color>)");
    EXPECT_EQ(tracker.ui->npcPosition->text(), "Head to Starter Island");
    // Neither Show call is repeated and no Frame runs before the checks, so the language change
    // itself has to rewrite the labels.
    Spanish();
    EXPECT_EQ(tracker.ui->questName->text(), "Mision: Caza");
    EXPECT_EQ(tracker.ui->questInfo->text(), "Derrota 5 Bandido");
    EXPECT_EQ(tracker.ui->npcPosition->text(), "Ve a Isla Inicial");
    // This field holds the translated island name, so it has to be renewed along with the label.
    EXPECT_EQ(tracker.ui->currentRecommendQuest, "Isla Inicial");
    EXPECT_EQ(tracker.ui->moneyReward->text(), "120");
}

}  // namespace
