/*
 * Converts between UTF-8 bytes and code points by testing and shifting bits. Decode takes a
 * sequence's length from its first byte and folds in six bits from each byte after it. A bad first
 * byte, a sequence cut short or a wrong following byte gives one U+FFFD and moves on a single
 * byte, so the bytes after it are read afresh.
 */
#include "engine/ui/Utf8.h"

namespace eng {

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // For longer sequences this asks whether the last byte lies past the end, before anything
        // is read there; a single byte always passes.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + 1 - (extra > 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps 5, 4 or 3 bits of the first byte. E2 82 AC gives 2, then 0x82, then
        // 0x20AC.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// U+00E9 takes the second branch and becomes C3 A9.
void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

int Utf8::Utf16Length(std::string_view text) {
    int n = 0;
    // A code point from U+10000 up counts as two, a replaced bad byte as one.
    for (char32_t c : Decode(text)) n += Utf16Units(c);
    return n;
}

}  // namespace eng
