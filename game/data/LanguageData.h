// The language pack: per language code, the text font and the table from
// text-id name to text. Loaded from the resource "LanguageData"; the language
// manager reads it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Font.h"

// The codes of the game's six languages, in the order of the language dropdown.
inline const std::vector<std::string>& GameLanguageCodes() {
    static const std::vector<std::string> codes = {"en", "es", "jp", "kr", "pt", "vn"};
    return codes;
}

struct CountryLanguage {
    eng::Ref<eng::Font> countryFont;
    std::map<std::string, std::string> countryTmps;

    template <class V>
    void Visit(V& v) {
        v("countryFont", countryFont);
        v("countryTmps", countryTmps);
    }
};

class LanguageData : public eng::Asset {
    ENG_TYPE(LanguageData, eng::Asset)
public:
    // Spelled so in the pack files.
    std::string vesion;
    std::map<std::string, CountryLanguage> countryLanguages;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("vesion", vesion);
        v("countryLanguages", countryLanguages);
    }
};
