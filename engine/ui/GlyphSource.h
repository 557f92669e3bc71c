// Glyph metrics for laying out labels without a renderer. The renderer's
// font loader gives real ones; the fixed-advance metrics stand in until then
// and in tests.
#pragma once

#include <string>

namespace eng {

struct GlyphMetrics {
    float advance = 0;  // pixels at the size asked
    bool present = true;
};

struct LineMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;  // baseline to baseline
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual GlyphMetrics Glyph(const std::string& family, char32_t codePoint, float pixelSize, bool bold) = 0;
    virtual LineMetrics Line(const std::string& family, float pixelSize) = 0;
};

}  // namespace eng
