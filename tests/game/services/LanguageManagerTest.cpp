/*
 * Runs LanguageManager against a real data folder, written asset files and a recorded analytics
 * service, and checks which language it picks, shows, saves and logs. The fixture writes the
 * assets and device language first, because the manager reads them in the single frame that Launch
 * steps. A test then drives the dropdown and looks at the manager, the save store, the event
 * record and the log. Relaunch replaces the runtime and the stores but keeps the folder, so only
 * what reached the folder carries over to the next launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/data/GameConstant.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/FirebaseManager.h"
#include "game/services/LanguageManager.h"
#include "game/ui/popups/UISettingPopup.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Firebase::FirebaseManager;

// A pack of the six languages whose "loading" text names its language; the
// Japanese table lacks "loading" when asked.
std::string Pack(bool japaneseHasLoading = true) {
    auto entry = [](const std::string& code, const std::string& font, const std::string& loading) {
        // An empty text leaves the "loading" key out altogether, which is the missing-id case and
        // not the same as a key with empty text. "mastery" is written for each language, so a pack
        // without one text still has another to find.
        std::string tmps = "\"mastery\": \"mastery-" + code + "\"";
        if (!loading.empty()) tmps += ", \"loading\": \"" + loading + "\"";
        return "\"" + code + "\": {\"countryFont\": {\"asset\": \"Resources/Fonts/" + font +
               "\"}, \"countryTmps\": {" + tmps + "}}";
    };
    // The entries stand in the order of the dropdown indexes the tests use: en 0, es 1, jp 2, kr
    // 3, pt 4, vn 5. Moving one means changing the indexes in the cases and in the saved data
    // below. The key "vesion" is the spelling the loader reads, so it has to stay as it is.
    return R"({"type": "LanguageData", "fields": {"vesion": "test-3", "countryLanguages": {)" +
           entry("en", "NotoSans", "Loading") + ", " + entry("es", "NotoSans", "Cargando") + ", " +
           entry("jp", "NotoSansCJKJP", japaneseHasLoading ? "ロード中" : "") + ", " +
           entry("kr", "NotoSansCJKKR", "로딩 중") + ", " + entry("pt", "NotoSans", "Carregando") + ", " +
           entry("vn", "NotoSans", "Đang tải") + "}}}";
}

// A launch of the game with a language manager and the settings popup: a
// fresh data folder, recorded analytics with the service ready, a device
// language and the settings' default language set per test.
class Localisation : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        sent = std::make_shared<eng::RecordingAnalytics>();
        eng::DeviceServices::SetAnalytics(sent);
        device = std::make_shared<eng::FixedDeviceInfo>();
        eng::DeviceServices::SetInfo(device);
        WriteAsset("Resources/BuildSettings.json",
                   R"({"type": "Orvik.BuildSettings", "fields": {"runtimeEnvironment": "Development"}})");
        SetDefaultLanguage("en");
        // Written before any Launch, so a test that needs another pack or default language
        // overwrites the file first and then launches. A write after Launch would come too late
        // for the start of that manager.
        WriteAsset("Resources/LanguageData.json", Pack());
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
        WriteAsset("Resources/Fonts/NotoSansCJKJP.json",
                   R"({"type": "Font", "fields": {"family": "Noto Sans CJK JP"}})");
        WriteAsset("Resources/Fonts/NotoSansCJKKR.json",
                   R"({"type": "Font", "fields": {"family": "Noto Sans CJK KR"}})");
    }
    void TearDown() override {
        // The runtime goes before the services are cleared, so that objects torn down with it
        // still find the analytics and device information they were started with.
        rt.reset();
        eng::DeviceServices::SetAnalytics(nullptr);
        eng::DeviceServices::SetInfo(nullptr);
        ResetStore();
        EngineTest::TearDown();
    }

    // Drops the open stores. The next use opens them again over the data folder, so what is read
    // after this comes from the files and not from memory left by an earlier launch.
    static void ResetStore() {
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
    }
    // The code is pasted into the JSON as it is, so it must hold no quotes or backslashes. Each
    // call replaces the whole settings file.
    void SetDefaultLanguage(const std::string& code) {
        WriteAsset("Resources/GameSettings.json",
                   R"({"type": "Orvik.GameSettings", "fields": {"defaultLanguage": ")" + code + R"("}})");
    }

    // Creates the popup and the manager and runs the frame in which the manager starts.
    LanguageManager* Launch() {
        // Set before the frame below, because "language_default" is logged while the manager
        // starts and the tests expect that event to reach the recorded analytics.
        FirebaseManager::Instance()->isInitialized = true;
        eng::GameObject* popupObject = eng::GameObject::Create("UISettingPopup");
        popup = popupObject->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        popup->languageDropdown = dropdown;
        eng::GameObject* managerObject = eng::GameObject::Create("LanguageManager");
        manager = managerObject->AddComponent<LanguageManager>();
        // The manager finds the dropdown through the popup, so popup, dropdown and version label
        // are all wired up before the frame starts it.
        manager->uiSetting = popup;
        manager->languagePackVersion = eng::GameObject::Create("Version")->AddComponent<eng::Label>();
        // Counted from zero for each launch. The listener is in place before the frame, so a
        // change wrongly raised during start would be counted too.
        changes = 0;
        manager->onChangeLanguage.AddListener([this] { ++changes; });
        Frame();
        return manager;
    }
    // A new process over the same data folder.
    LanguageManager* Relaunch() {
        // The old runtime is destroyed before the new one is built; assigning over it directly
        // would have both alive for a moment. Pointers taken from the earlier launch dangle from
        // here on, and Launch sets popup, dropdown and manager anew. The new runtime has to be
        // told the assets folder again. Clearing the events leaves only those of the new launch.
        rt.reset();
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
        ResetStore();
        sent->Clear();
        return Launch();
    }

    // Gives the language codes of the matching events in the order sent. An event with a different
    // parameter name or with extra parameters is passed over, so it shows up in a test as missing.
    // A "language" value that is not a string makes std::get throw.
    std::vector<std::string> EventsNamed(const std::string& name) const {
        std::vector<std::string> languages;
        for (const auto& e : sent->Events())
            if (e.name == name && e.parameters.size() == 1 && e.parameters[0].name == "language")
                languages.push_back(std::get<std::string>(e.parameters[0].value));
        return languages;
    }
    // Looks only for the key, so it tells whether a choice was written, not which one.
    static bool ChoiceSaved() {
        return eng::StorageServices::Saves().Exists(GameConstant::LANGUAGE_DATA_KEY);
    }
    std::string Loading() const { return manager->GetTranslateString(LanguageantIndex::loading); }
    // A missing font gives an empty family, so a comparison fails with a readable message and no
    // null pointer is followed.
    std::string FontFamily() const {
        eng::Font* font = manager->GetTranslateFont().Get();
        return font != nullptr ? font->family : "";
    }

    std::shared_ptr<eng::RecordingAnalytics> sent;
    std::shared_ptr<eng::FixedDeviceInfo> device;
    // These three belong to the runtime's objects and are valid only until the next Relaunch or
    // TearDown.
    UISettingPopup* popup = nullptr;
    eng::Dropdown* dropdown = nullptr;
    LanguageManager* manager = nullptr;
    int changes = 0;
};

// One row of the first-launch table. The language in use and the logged code are separate fields
// because they can differ: a default of "fr" has no pack entry, so the game runs in "en" while the
// event still says "fr". PrintTo makes a failure show the row's name in place of its raw bytes.
struct FirstLaunchCase {
    const char* name;
    eng::DeviceLanguage device;
    const char* settingsDefault;
    const char* language;  // in use
    int index;             // on the dropdown
    const char* loading;
    const char* family;
    const char* logged;  // the code of "language_default"
    friend void PrintTo(const FirstLaunchCase& c, std::ostream* os) { *os << c.name; }
};

class FirstLaunch : public Localisation, public ::testing::WithParamInterface<FirstLaunchCase> {};

TEST_P(FirstLaunch, FollowsTheDeviceOrTheSettingsWithoutSaving) {
    const FirstLaunchCase& c = GetParam();
    // Both inputs are set before Launch. A device language with a pack entry wins, as Vietnamese
    // does over a default of "es"; DeviceLanguage::Other leaves the choice to the settings.
    device->language = c.device;
    SetDefaultLanguage(c.settingsDefault);
    Launch();

    EXPECT_EQ(manager->currentLanguage, c.language);
    EXPECT_EQ(Loading(), c.loading);
    EXPECT_EQ(FontFamily(), c.family);
    EXPECT_EQ(dropdown->value(), c.index);
    // Fatal on a wrong count, because the next line indexes the fourth option.
    ASSERT_EQ(dropdown->options.size(), 6u);
    EXPECT_EQ(dropdown->options[3].text, "한국어");
    EXPECT_EQ(EventsNamed("language_default"), std::vector<std::string>{c.logged});
    EXPECT_TRUE(log.Contains(std::string("Firebase log: language_default ") + c.logged));
    // Following the device or the settings is not a choice. Saving it here would stop a later
    // launch from following a changed device language.
    EXPECT_FALSE(ChoiceSaved());
    EXPECT_EQ(manager->languagePackVersion->text(), "language_pack_test-3");
    EXPECT_EQ(changes, 0);
}

// The names become the suffixes of the test names, so each must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Localisation, FirstLaunch,
    ::testing::Values(FirstLaunchCase{"GermanDeviceWithEnglishDefault", eng::DeviceLanguage::Other, "en",
                                      "en", 0, "Loading", "Noto Sans", "en"},
                      FirstLaunchCase{"KoreanDevice", eng::DeviceLanguage::Korean, "en", "kr", 3, "로딩 중",
                                      "Noto Sans CJK KR", "kr"},
                      FirstLaunchCase{"VietnameseDeviceWinsOverTheSettings", eng::DeviceLanguage::Vietnamese,
                                      "es", "vn", 5, "Đang tải", "Noto Sans", "vn"},
                      // The dropdown shows the language in use, so "English" stays a change.
                      FirstLaunchCase{"GermanDeviceWithPortugueseDefault", eng::DeviceLanguage::Other, "pt",
                                      "pt", 4, "Carregando", "Noto Sans", "pt"},
                      FirstLaunchCase{"DefaultWithoutAnEntryFallsBackToEnglish", eng::DeviceLanguage::Other,
                                      "fr", "en", 0, "Loading", "Noto Sans", "fr"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first launch saves nothing, so the second takes the same path and logs again. Relaunch
// clears the record in between, which is why a single "en" is expected and not two.
TEST_F(Localisation, DefaultIsLoggedAtEveryLaunchUntilAChoice) {
    device->language = eng::DeviceLanguage::Other;
    Launch();
    Relaunch();
    EXPECT_EQ(EventsNamed("language_default"), std::vector<std::string>{"en"});
    EXPECT_EQ(Loading(), "Loading");
    EXPECT_FALSE(ChoiceSaved());
}

TEST_F(Localisation, CodeWithoutAPackEntryUsesEnglishAndLogsAnError) {
    // Saved before Launch, as the manager reads it on starting. The record counts as a choice
    // although the pack has no "fr": the texts fall back to English, and no "language_default" is
    // sent.
    LanguageSaveData saved{"fr", 2, true};
    FileSaver::SaveLanguageData(&saved);
    Launch();
    EXPECT_EQ(manager->currentLanguage, "en");
    EXPECT_EQ(Loading(), "Loading");
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "LanguageManager: no \"fr\" in the language pack, using \"en\""));
    EXPECT_TRUE(EventsNamed("language_default").empty());
}

TEST_F(Localisation, ReChoosingTheSavedIndexDoesNothing) {
    LanguageSaveData saved{"kr", 3, true};
    FileSaver::SaveLanguageData(&saved);
    Launch();
    ASSERT_EQ(dropdown->value(), 3);
    // Sets the value without running the dropdown's listeners, so the direct call below is the
    // only run of the handler. Index 3 equals the saved one, and the handler must stop before it
    // saves, logs or tells its listeners.
    dropdown->SetValueWithoutNotify(3);
    manager->OnChangeLanguage();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sent->Events().empty());
    EXPECT_EQ(FileLoader::LoadLanguageData(), saved);
    EXPECT_EQ(Loading(), "로딩 중");
}

TEST_F(Localisation, FirstChangeSavesAndLogsOnceLaterChangesOnlySave) {
    Launch();
    // Removes the "language_default" of the launch, so the record holds only what the changes
    // below send.
    sent->Clear();

    dropdown->SetValue(4);  // "Português"
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Loading(), "Carregando");
    EXPECT_EQ(dropdown->value(), 4);
    // Still six after the rebuild: the options are replaced, not added to the old ones, which
    // would give twelve.
    EXPECT_EQ(dropdown->options.size(), 6u);
    EXPECT_FALSE(manager->justChange);
    EXPECT_EQ(FileLoader::LoadLanguageData(), (LanguageSaveData{"pt", 4, true}));
    EXPECT_EQ(EventsNamed("language_selected"), std::vector<std::string>{"pt"});
    EXPECT_TRUE(log.Contains("Firebase log: language_selected pt"));

    // The second change is saved as jp with index 2, but the event list keeps its single "pt",
    // since only the first choice is logged as selected.
    dropdown->SetValue(2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(FontFamily(), "Noto Sans CJK JP");
    EXPECT_EQ(FileLoader::LoadLanguageData(), (LanguageSaveData{"jp", 2, true}));
    EXPECT_EQ(EventsNamed("language_selected"), std::vector<std::string>{"pt"});

    // The saved choice alone restores the language and the index. No event at all is expected,
    // because a launch with a saved choice does not log a default.
    Relaunch();
    EXPECT_EQ(manager->currentLanguage, "jp");
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_TRUE(sent->Events().empty());
}

// The rebuild of the options resets the dropdown to 0 and back; the handler
// must not take either step for a choice.
TEST_F(Localisation, RebuildingTheDropdownDoesNotReenterTheChange) {
    Launch();
    // This listener runs in the middle of the change and requires the dropdown to be back on the
    // chosen index before listeners are told. If the rebuild's steps reached the handler, the
    // count below would pass 1 or the saved index would be wrong.
    manager->onChangeLanguage.AddListener([this] { EXPECT_EQ(dropdown->value(), 1); });
    dropdown->SetValue(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->currentLanguage, "es");
    EXPECT_EQ(FileLoader::LoadLanguageData().currentLanguageIndex, 1);
}

TEST_F(Localisation, MissingIdGivesEmptyTextAndNamesTheId) {
    WriteAsset("Resources/LanguageData.json", Pack(false));
    device->language = eng::DeviceLanguage::Japanese;
    Launch();
    EXPECT_EQ(Loading(), "");
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "loading Not Found"));
    EXPECT_EQ(manager->GetTranslateString(LanguageantIndex::mastery), "mastery-jp");
    // A value the enum has no name for is reported by its number, where a named id such as
    // "loading" is reported by name. Both give empty text.
    EXPECT_EQ(manager->GetTranslateString(static_cast<LanguageantIndex>(28)), "");
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, "28 Not Found"));
}

// A pack the game cannot read whole is reported; the manager still starts,
// with the English texts that read (none when the file does not).
TEST_F(Localisation, HostilePacksAreReportedAndTheManagerStillStarts) {
    const std::string file = "Resources/LanguageData.json: ";
    const std::string pack = Pack();
    // Replaces the first match only. "Loading" with a capital hits the English text and not the
    // key "loading". A pattern that is not in the pack makes replace throw, so a case cannot pass
    // unnoticed on an unchanged pack.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = pack;
        return text.replace(text.find(from), from.size(), to);
    };
    std::string deep = R"({"type": "LanguageData", "fields": {"countryLanguages": )";
    // Each round opens an object and a list, so the text is about 200,000 levels deep and nothing
    // is closed. The error must be about the depth, so the reader has to stop at its limit before
    // it reaches the missing ends.
    for (int i = 0; i < 100000; ++i) deep += R"({"en": [)";
    struct Case {
        const char* name;
        std::string text;
        std::string line;  // part of an error line
        const char* loading;
    };
    // The first six cases lose the whole language table and give no text; the last three spoil one
    // value and keep the rest. The huge string is 104,857,600 characters against a limit of
    // 33,554,432 bytes. The explicit length 5 keeps the zero byte and the two letters after it,
    // which a plain literal would cut off. The patterns that include the quotes put a bare number
    // where a string stood.
    const Case cases[] = {
        {"NestedDeep", deep, file + "the data is nested more than 256 deep", ""},
        {"Truncated", pack.substr(0, pack.size() / 2), file + "[json.exception.parse_error", ""},
        {"InvalidUtf8", with("Loading", "Lo\xff\xfe"), file + "[json.exception.parse_error", ""},
        {"NulBytes", with("Loading", std::string("Lo\0ad", 5)), file + "[json.exception.parse_error", ""},
        {"HugeString", with("Loading", std::string(100u << 20, 'x')), file + "the file is larger than 32 MiB",
         ""},
        {"LanguagesAList", R"({"type": "LanguageData", "fields": {"countryLanguages": [1, 2]}})",
         R"(field "countryLanguages" has a value of the wrong type)", ""},
        {"TextANumber", with(R"("Loading")", "1e300"),
         R"("loading" has a value of the wrong type; it is left out)", ""},
        {"VersionANumber", with(R"("test-3")", "1e300"), R"(field "vesion" has a value of the wrong type)",
         "Loading"},
        {"FontAList", with(R"({"asset": "Resources/Fonts/NotoSans"})", "[5]"),
         R"(LanguageData: field "countryFont": not a reference: a list)", "Loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("Resources/LanguageData.json", c.text);
        // Cleared before each launch, so an error line left by the case before cannot satisfy this
        // one.
        log.Clear();
        Relaunch();
        const std::vector<std::string> errors = log.Lines(eng::LogLevel::Error);
        // Other errors may follow from the same bad pack, so one line containing the expected part
        // is enough. The checks are not fatal, and a failing case does not hide the later ones.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(c.line) != std::string::npos; }))
            << c.line << " in " << ::testing::PrintToString(errors);
        EXPECT_EQ(manager->currentLanguage, "en");
        EXPECT_EQ(Loading(), c.loading);
    }
}

TEST_F(Localisation, LatestInstanceIsTheOneReached) {
    Launch();
    LanguageManager* first = manager;
    EXPECT_EQ(LanguageManager::Instance(), first);
    // No frame is stepped in between: adding the component is already enough to take over the
    // instance.
    auto* second = eng::GameObject::Create("Second")->AddComponent<LanguageManager>();
    EXPECT_EQ(LanguageManager::Instance(), second);
    eng::DestroyImmediate(second->gameObject());
    // Destroying the latest manager leaves no instance. The first one still exists, but it is not
    // put back.
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

}  // namespace
