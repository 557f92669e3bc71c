/*
 * Maps one code point to one through range tests, so text keeps its length and characters outside
 * the ranges come back unchanged.
 */
#include "engine/ui/TextCase.h"

namespace eng {

char32_t TextCase::ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;
    // The division sign U+00F7 sits among these lower-case letters and has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c == 0x17F ? 'S' : c;
        // Pairs start on an even code point except in 0x139..0x148 and 0x179..0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // U+013A is even in an odd-upper range and gives U+0139; U+0101 is odd elsewhere and gives
        // U+0100.
        bool lower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c == 0x1A1 || c == 0x1B0) return c - 1;  // ơ, ư
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return c % 2 == 1 ? c - 1 : c;
    // Final sigma shares sigma's capital; the subtraction below would give U+03A2, an unassigned
    // code point.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

std::u32string TextCase::ToUpper(std::u32string text) {
    for (char32_t& c : text) c = ToUpper(c);
    return text;
}

}  // namespace eng
