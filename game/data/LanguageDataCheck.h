// Checks of a language pack file, run by the build (tools/langpack) and the
// tests: every game language has a font and a text for every text id, no
// unknown ids, no empty texts, and each text keeps the placeholders ({0},
// {1:D2}) and markup tags (<color=#FF8F00>, </color>, <b>, ...) of English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

struct LanguagePackFault {
    std::string file;
    std::string language;  // empty for a fault of the whole pack
    std::string id;        // empty for a fault of a whole language
    std::string message;

    // "file: language: id: message", leaving out the empty parts.
    std::string ToString() const;
};

class LanguageDataCheck {
public:
    // Sorted, repeats kept, so a dropped repeat counts too.
    static std::vector<std::string> Placeholders(std::string_view text);
    static std::vector<std::string> Tags(std::string_view text);

    // `pack` in the resource form {"type": "LanguageData", "fields": {...}} or
    // as the bare record. With `assetsDir` set, each font reference must name
    // a font asset there.
    static std::vector<LanguagePackFault> CheckPack(const eng::Json& pack, const std::string& file,
                                                    const std::string& assetsDir = {});
    // Reads and checks a pack file; an unreadable file is one fault.
    static std::vector<LanguagePackFault> CheckFile(const std::string& path,
                                                    const std::string& assetsDir = {});
};
