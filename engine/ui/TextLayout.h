// Where each shown character of a label goes: lines broken at the width
// (after spaces, or between any two characters of wide scripts), aligned in
// the rectangle, from glyph metrics alone. Labels build one whenever their
// text or box changes; the renderer draws from it.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/GlyphSource.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

struct TextLayoutSettings {
    std::string family;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

struct LaidGlyph {
    char32_t codePoint = 0;
    int style = 0;
    int line = 0;
    float x = 0;  // left edge, in the label's own space
    float advance = 0;
    float size = 0;  // pixel size drawn at
};

struct TextLine {
    int first = 0;  // characters [first, first + count)
    int count = 0;
    float width = 0;
    float top = 0;  // in the label's own space
    float height = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // one per shown character
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int missingGlyphs = 0;

    static TextLayout Build(const ParsedText& text, const TextLayoutSettings& settings, Rect box,
                            GlyphSource& glyphs);
    // The character whose box holds `local`, or -1.
    int CharacterAt(glm::vec2 local) const;
};

}  // namespace eng
