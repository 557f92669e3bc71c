/*
 * Lays text out in passes: measure each character, cut the characters into lines, size the lines,
 * then place lines and glyphs in the box. Glyphs stay index for index with the parsed characters,
 * and lines refer to them by range, so line breaks and spaces keep their entries. CharacterAt
 * reads the finished positions back to find the character under a point.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsNewLine(char32_t c) {
    return c == '\n';
}

// Scripts written without spaces break between any two characters.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

TextLayout TextLayout::Build(const ParsedText& text, const TextLayoutSettings& s, Rect box,
                             GlyphSource& source) {
    TextLayout out;
    const std::u32string& chars = text.chars;
    const int n = static_cast<int>(chars.size());
    out.glyphs.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TextStyle& style = text.styles[static_cast<size_t>(text.styleOf[static_cast<size_t>(i)])];
        LaidGlyph& g = out.glyphs[static_cast<size_t>(i)];
        g.codePoint = chars[static_cast<size_t>(i)];
        g.style = text.styleOf[static_cast<size_t>(i)];
        g.size = style.sizePixels > 0 ? style.sizePixels : s.fontSize * style.sizeScale;
        // Line breaks keep a glyph entry with zero advance, are never looked up and so never count
        // as missing.
        if (IsNewLine(g.codePoint) || g.codePoint == '\r') continue;
        GlyphMetrics m = source.Glyph(s.family, g.codePoint, g.size, style.bold);
        g.advance = m.advance;
        if (!m.present) ++out.missingGlyphs;
    }
    auto adv = [&](int i) { return out.glyphs[static_cast<size_t>(i)].advance; };
    // Tells whether a line may start at k; it reads k - 1, so k must be at least 1.
    auto canBreakAt = [&](int k) {
        char32_t before = chars[static_cast<size_t>(k - 1)];
        return IsSpace(before) || IsWide(before) || IsWide(chars[static_cast<size_t>(k)]);
    };
    auto push = [&](int first, int end) { out.lines.push_back(TextLine{first, end - first, 0, 0, 0}); };

    int start = 0;
    float running = 0;  // start .. i-1, trailing spaces included
    for (int i = 0; i < n; ++i) {
        char32_t c = chars[static_cast<size_t>(i)];
        if (IsNewLine(c)) {
            push(start, i + 1);
            start = i + 1;
            running = 0;
            continue;
        }
        // Spaces may overhang the edge instead of wrapping, and i > start leaves at least one
        // character on a line however narrow the box is.
        if (s.wrap && !IsSpace(c) && i > start && running + adv(i) > box.width + 1e-3f) {
            int cut = i;
            // Searches back for the latest break, or splits the word at i if there is none. With
            // advances of 10 and a width of 40, "aa bb" overflows at index 4 and is cut at 3,
            // after the space.
            for (int k = i; k > start; --k)
                if (canBreakAt(k)) {
                    cut = k;
                    break;
                }
            push(start, cut);
            start = cut;
            running = 0;
            // Characters from the cut up to i move to the new line, so their width is counted
            // again.
            for (int k = cut; k < i; ++k) running += adv(k);
        }
        running += adv(i);
    }
    // Text ending in a line break gets an empty last line; empty text gets no lines.
    if (start < n || (n > 0 && IsNewLine(chars[static_cast<size_t>(n - 1)]))) push(start, n);

    float total = 0;
    for (TextLine& line : out.lines) {
        int end = line.first + line.count;
        float tallest = 0;
        for (int k = line.first; k < end; ++k)
            tallest =
                std::max(tallest, source.Line(s.family, out.glyphs[static_cast<size_t>(k)].size).lineHeight);
        // An empty line has no glyph to measure, so it takes the height of the base font size.
        if (line.count == 0 || tallest == 0) tallest = source.Line(s.family, s.fontSize).lineHeight;
        line.height = tallest * s.lineSpacing;
        int visibleEnd = end;
        // Trailing spaces and line breaks are left out of the width, so they don't shift centred
        // or right-aligned text.
        while (visibleEnd > line.first && (IsSpace(chars[static_cast<size_t>(visibleEnd - 1)]) ||
                                           IsNewLine(chars[static_cast<size_t>(visibleEnd - 1)])))
            --visibleEnd;
        for (int k = line.first; k < visibleEnd; ++k) line.width += adv(k);
        total += line.height;
        out.width = std::max(out.width, line.width);
    }
    out.height = total;

    glm::vec2 align = AnchorFactors(s.alignment);
    // Y points up, so lines go down from the top edge. In a box 100 high, 40 of middle-aligned
    // text starts 30 below the top.
    float top = box.y + box.height - (box.height - total) * align.y;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        line.top = top;
        float x = box.x + (box.width - line.width) * align.x;
        for (int k = line.first; k < line.first + line.count; ++k) {
            LaidGlyph& g = out.glyphs[static_cast<size_t>(k)];
            g.line = static_cast<int>(li);
            g.x = x;
            x += g.advance;
        }
        top -= line.height;
    }
    return out;
}

int TextLayout::CharacterAt(glm::vec2 local) const {
    for (const TextLine& line : lines) {
        if (local.y > line.top || local.y < line.top - line.height) continue;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const LaidGlyph& g = glyphs[static_cast<size_t>(k)];
            // Edges are inclusive, so a point shared by two characters goes to the earlier one;
            // zero-advance entries are never hit.
            if (local.x >= g.x && local.x <= g.x + g.advance && g.advance > 0) return k;
        }
    }
    return -1;
}

}  // namespace eng
