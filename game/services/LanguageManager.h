// Every text of the game in the current language, looked up by text id, with
// that language's font. Follows the device's language until the player picks
// one in the settings popup's dropdown; the choice is saved. Callers reach the
// latest instance through Instance() and hear changes on onChangeLanguage.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageSaveData.h"
#include "game/data/LanguageantIndex.h"
#include "game/ui/popups/UISettingPopup.h"

class LanguageManager : public eng::Behaviour {
    ENG_TYPE(LanguageManager, eng::Behaviour)
public:
    // The latest instance created; null when there is none.
    static LanguageManager* Instance();

    // The pack; when the scene sets none, the resource "LanguageData" is used.
    eng::Ref<LanguageData> data;
    eng::Ref<UISettingPopup> uiSetting;
    eng::Ref<eng::Label> languagePackVersion;
    std::string defaultLanguage = "vn";
    std::string currentLanguage;
    CountryLanguage currentLanguageData;
    LanguageSaveData languageData;
    std::vector<std::string> dropOptions;
    bool justChange = false;
    eng::Event<> onChangeLanguage;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("data", data);
        v("uiSetting", uiSetting);
        v("languagePackVersion", languagePackVersion);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "" with the error "{0} Not Found" when the current language lacks the id.
    std::string GetTranslateString(LanguageantIndex id) const;
    // The latest manager's text of the id; the id's key while no manager runs
    // (definition records read their labels through it).
    static std::string Translate(LanguageantIndex id);
    eng::Ref<eng::Font> GetTranslateFont() const;

    // The dropdown's value-changed handler; reads the dropdown's value itself.
    void OnChangeLanguage();
    void LoadLanguageDropdown();

    // The dropdown's labels and the language codes, by index.
    static const std::vector<std::string>& LanguageLabels();
    static const std::vector<std::string>& LanguageCodes();

private:
    // The pack's entry of a code; a code the pack lacks falls back to "en".
    void SelectLanguage(const std::string& code);
    eng::Dropdown* LanguageDropdown() const;

    static inline eng::Ref<LanguageManager> _instance;
};
