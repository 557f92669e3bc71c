/*
 * Chooses the game's language at start and serves its texts and font. A saved choice wins, then
 * the device's language, then the settings' default; SelectLanguage copies the matching entry of
 * the pack into currentLanguageData, which the lookups read. A change in the dropdown goes through
 * OnChangeLanguage, which selects the new entry, tells the listeners and saves. Dropdown
 * positions, labels, codes and the device language switch share one numbering, so they have to
 * change together.
 */
#include "game/services/LanguageManager.h"

#include <cstddef>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/device/DeviceServices.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/GameSettings.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/GAManager.h"

namespace {

using Orvik::Firebase::Analytics::GAManager;

// Used when the settings name no language, when a dropdown index is out of range and when the pack
// lacks a code.
constexpr const char* kFallbackLanguage = "en";

// Position in the game's languages, or -1 for a code that is not one of them.
int IndexOfCode(const std::string& code) {
    const auto& codes = LanguageManager::LanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return -1;
}

// The index of a device language among the game's six; -1 for any other.
int IndexOfDeviceLanguage(eng::DeviceLanguage language) {
    // The numbers are positions in LanguageCodes and LanguageLabels: Korean gives 3, the fourth
    // label. Reordering either list without this switch would pick the wrong language.
    switch (language) {
        case eng::DeviceLanguage::English:
            return 0;
        case eng::DeviceLanguage::Spanish:
            return 1;
        case eng::DeviceLanguage::Japanese:
            return 2;
        case eng::DeviceLanguage::Korean:
            return 3;
        case eng::DeviceLanguage::Portuguese:
            return 4;
        case eng::DeviceLanguage::Vietnamese:
            return 5;
        case eng::DeviceLanguage::Other:
            break;
    }
    return -1;
}

std::string SettingsDefaultLanguage() {
    Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    if (settings == nullptr || settings->defaultLanguage.empty()) return kFallbackLanguage;
    return settings->defaultLanguage;
}

// Missing build settings count as not being a development build.
bool IsDevelopmentBuild() {
    Orvik::BuildSettings* build = Orvik::BuildSettings::Instance();
    return build != nullptr &&
           build->runtimeEnvironment == Orvik::BuildSettings::RuntimeEnvironment::Development;
}

}  // namespace

const std::vector<std::string>& LanguageManager::LanguageLabels() {
    static const std::vector<std::string> labels = {"English", "Española",  "日本人",
                                                    "한국어",  "Português", "Tiếng Việt"};
    return labels;
}

const std::vector<std::string>& LanguageManager::LanguageCodes() {
    return GameLanguageCodes();
}

LanguageManager* LanguageManager::Instance() {
    return _instance.Get();
}

void LanguageManager::Awake() {
    // A newer manager replaces an older one here.
    _instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void LanguageManager::OnDestroy() {
    // An older manager destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (_instance.Get() == this) _instance = nullptr;
}

void LanguageManager::Start() {
    if (!data) data = eng::Resources::Load<LanguageData>("LanguageData");
    // Start goes on without a pack: SelectLanguage then leaves an empty entry, and lookups return
    // empty text.
    if (!data) eng::Log::Error("LanguageManager: the language pack \"LanguageData\" is missing");

    int deviceIndex = IndexOfDeviceLanguage(eng::DeviceServices::Info().Language());
    if (deviceIndex >= 0) {
        defaultLanguage = LanguageCodes()[static_cast<size_t>(deviceIndex)];
    } else {
        defaultLanguage = SettingsDefaultLanguage();
        // The dropdown shows the settings' language; one outside the six reads as English.
        deviceIndex = IndexOfCode(defaultLanguage);
        if (deviceIndex < 0) deviceIndex = 0;
    }

    languageData = FileLoader::LoadLanguageData();
    currentLanguage = languageData.currentLanguage;
    // Empty means no choice has been saved. The default is not saved here either, so a later start
    // can follow a changed device language.
    if (currentLanguage.empty()) {
        currentLanguage = defaultLanguage;
        // Kept in step with the default, because the dropdown is set from this index.
        languageData.currentLanguageIndex = deviceIndex;
        GAManager::LogEvent("language_default", "language", currentLanguage);
        eng::Log::Info("Firebase log: language_default " + currentLanguage);
    }
    SelectLanguage(currentLanguage);

    if (LanguageDropdown() == nullptr)
        eng::Log::Warning("LanguageManager: no settings popup with a language dropdown");
    // Filled before the listener is added, so setting the first value cannot reach
    // OnChangeLanguage.
    LoadLanguageDropdown();
    if (eng::Dropdown* dropdown = LanguageDropdown())
        dropdown->onValueChanged.AddListener([self = eng::Ref<LanguageManager>(this)](int) {
            if (LanguageManager* manager = self.Get()) manager->OnChangeLanguage();
        });

    if (IsDevelopmentBuild())
        if (eng::Label* label = languagePackVersion.Get())
            label->SetText("language_pack_" + (data ? data->vesion : std::string()));
}

void LanguageManager::LoadLanguageDropdown() {
    dropOptions = LanguageLabels();
    if (eng::Dropdown* dropdown = LanguageDropdown()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(dropOptions);
        dropdown->SetValue(languageData.currentLanguageIndex);
    }
    // Cleared last, so value changes raised while the options are refilled during a language
    // change are still ignored.
    justChange = false;
}

void LanguageManager::OnChangeLanguage() {
    eng::Dropdown* dropdown = LanguageDropdown();
    if (dropdown == nullptr) return;
    const int index = dropdown->value();
    // The first test drops a choice of the language already in use; justChange drops calls that
    // arrive while a change is still being carried out.
    if (index == languageData.currentLanguageIndex || justChange) return;
    justChange = true;

    const auto& codes = LanguageCodes();
    const std::string code = index >= 0 && index < static_cast<int>(codes.size())
                                 ? codes[static_cast<size_t>(index)]
                                 : kFallbackLanguage;
    currentLanguage = code;
    languageData.currentLanguage = code;
    languageData.currentLanguageIndex = index;
    // Selected before the event fires, so listeners that fetch their texts again get the new
    // language.
    SelectLanguage(code);

    onChangeLanguage.Invoke();
    LoadLanguageDropdown();

    // Logged for the first change only. The flag is part of the saved data, so it has to be set
    // before the save below.
    if (!languageData.logEventFirstTime) {
        languageData.logEventFirstTime = true;
        GAManager::LogEvent("language_selected", "language", code);
        eng::Log::Info("Firebase log: language_selected " + code);
    }
    FileSaver::SaveLanguageData(&languageData);
}

std::string LanguageManager::GetTranslateString(LanguageantIndex id) const {
    // The enum's name is the key in the pack, so renaming an id without changing the pack breaks
    // its lookup.
    const std::string name = eng::EnumName(id);
    auto it = currentLanguageData.countryTmps.find(name);
    if (it != currentLanguageData.countryTmps.end()) return it->second;
    eng::Log::Error(eng::Format("{0} Not Found", name));
    return "";
}

std::string LanguageManager::Translate(LanguageantIndex id) {
    if (const LanguageManager* manager = Instance()) return manager->GetTranslateString(id);
    return eng::EnumName(id);
}

eng::Ref<eng::Font> LanguageManager::GetTranslateFont() const {
    return currentLanguageData.countryFont;
}

// Tries the requested code, then the fallback, then settles for an empty entry.
void LanguageManager::SelectLanguage(const std::string& code) {
    const LanguageData* pack = data.Get();
    if (pack != nullptr) {
        auto it = pack->countryLanguages.find(code);
        if (it != pack->countryLanguages.end()) {
            currentLanguageData = it->second;
            return;
        }
        eng::Log::Error(eng::Format("LanguageManager: no \"{0}\" in the language pack, using \"{1}\"", code,
                                    kFallbackLanguage));
        it = pack->countryLanguages.find(kFallbackLanguage);
        if (it != pack->countryLanguages.end()) {
            // Start passes currentLanguage itself as `code`, so this assignment changes `code`
            // too; the message that quotes it has to come first.
            currentLanguage = kFallbackLanguage;
            currentLanguageData = it->second;
            return;
        }
        eng::Log::Error(eng::Format("LanguageManager: no \"{0}\" in the language pack", kFallbackLanguage));
    }
    // Clears the previous language's texts instead of leaving them under a new code.
    currentLanguageData = CountryLanguage{};
}

// Null when either the popup or its dropdown is missing; callers check for it.
eng::Dropdown* LanguageManager::LanguageDropdown() const {
    UISettingPopup* popup = uiSetting.Get();
    return popup != nullptr ? popup->languageDropdown.Get() : nullptr;
}
