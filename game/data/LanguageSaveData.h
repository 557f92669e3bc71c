// The chosen language, saved by the language manager on each change.
#pragma once

#include <cstdint>
#include <string>

struct LanguageSaveData {
    std::string currentLanguage;
    int32_t currentLanguageIndex = 0;
    bool logEventFirstTime = false;

    template <class V>
    void Visit(V& v) {
        v("currentLanguage", currentLanguage);
        v("currentLanguageIndex", currentLanguageIndex);
        v("logEventFirstTime", logEventFirstTime);
    }
    bool operator==(const LanguageSaveData&) const = default;
};
