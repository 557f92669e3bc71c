/*
 * Derives every metric by arithmetic from the pixel size and code point, ignoring family and
 * weight, so no font needs to be installed.
 */
#include "engine/ui/FixedAdvanceGlyphs.h"

namespace eng {

namespace {

// East Asian wide ranges: CJK, kana, Hangul and full-width forms.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

GlyphMetrics FixedAdvanceGlyphs::Glyph(const std::string&, char32_t codePoint, float pixelSize, bool) {
    GlyphMetrics g;
    g.present = !missing.contains(codePoint);
    // At 20 pixels with the default advanceEm, a Latin letter advances 10 and a kana 20; a missing
    // code point still advances.
    g.advance = pixelSize * (IsWide(codePoint) ? 1.0f : advanceEm);
    return g;
}

LineMetrics FixedAdvanceGlyphs::Line(const std::string&, float pixelSize) {
    return {pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * lineHeightEm};
}

}  // namespace eng
