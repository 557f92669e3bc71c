// Metrics with one advance for every glyph (a fraction of the size; wide
// scripts take the full size), so line breaks and hit tests can be worked out
// by hand in tests. Code points can be marked missing.
#pragma once

#include <set>

#include "engine/ui/GlyphSource.h"

namespace eng {

class FixedAdvanceGlyphs final : public GlyphSource {
public:
    GlyphMetrics Glyph(const std::string& family, char32_t codePoint, float pixelSize, bool bold) override;
    LineMetrics Line(const std::string& family, float pixelSize) override;

    // Advance of a narrow glyph as a fraction of the pixel size.
    float advanceEm = 0.5f;
    float lineHeightEm = 1.25f;
    std::set<char32_t> missing;
};

}  // namespace eng
