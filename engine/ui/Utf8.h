// UTF-8 to code points and back, and lengths in 16-bit units (the unit the
// game's text counts are in). Bad bytes read as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t c);
    static int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }
    static int Utf16Length(std::string_view text);
};

}  // namespace eng
