// Upper-casing of shown text for labels set to capitals: ASCII, the accented
// Latin letters of the game's languages (Vietnamese included), Greek and Cyrillic.
#pragma once

#include <string>

namespace eng {

class TextCase {
public:
    static char32_t ToUpper(char32_t c);
    static std::u32string ToUpper(std::u32string text);
};

}  // namespace eng
